// Payments, card data, taxes, totals, job costs, and the inventory and pricing queries.
#include <gtest/gtest.h>

#include <barrier>
#include <fstream>
#include <iterator>
#include <thread>

#include "order_interface/n_vesta_exports.h"
#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "suite/tenlor/receipt_tables.h"
#include "suite/tenlor/sealed_text.h"
#include "tests/order_interface/line_data_set.h"

namespace {

using fixture::OrderDataSet;
using Results = std::vector<std::pair<int, std::string>>;

using fixture::paymentCode;

// Reads the whole file through stream buffer iterators, which keep blanks and line breaks. A file
// that cannot be opened gives an empty text and no error.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// INV1 is stored four times, with the types blank, L, W and X, and INV2 only with type X. A row of
// type X is not found by the exports tested here: a payment to INV2 is refused, and INV1 has three
// totals, not four. Row 1 starts with a balance of 100, which the payments below reduce.
struct MoneySet {
  MoneySet() {
    using namespace fixture;
    auto first = invoice(1, "INV1");
    first.Balance = 100;
    first.Grand_Inv_Total = 100;
    addRows(set, HeaderDecl,
            std::vector{first, invoice(2, "INV1", "L"), invoice(3, "INV1", "W"), invoice(4, "INV1", "X"),
                        invoice(5, "INV2", "X")});
  }
  // The elements go into the request as they are, so a case can leave one out or give it a wrong
  // text. A code other than paymentCode tests the refusal of the caller.
  std::string pay(std::string_view payment, std::string_view code = paymentCode) {
    return n_vesta::MAKEPAYMENT(set.path(), "ann", code,
                                "<Payments><Payment>" + std::string(payment) + "</Payment></Payments>");
  }
  OrderDataSet set;
};

TEST(MakePayment, PostsAReceiptAndAnswersTheNewBalance) {
  MoneySet money;
  auto reply =
      OrderDataSet::payload(money.pay("<InvoiceNumber>INV1</InvoiceNumber><PaymentType>cash</PaymentType>"
                                      "<PaymentAmount>40.5</PaymentAmount>"
                                      "<ReceiptConfigNumber>2</ReceiptConfigNumber>"));
  // A pugixml node is a handle into its document, so xml is good only as long as the reply it was
  // taken from. Once reply is assigned again below, the checks start from reply and not from xml.
  pugi::xml_node xml = reply->child("XML");
  EXPECT_STREQ(xml.child("NewBalance").text().get(), "59.5");
  EXPECT_STREQ(xml.child("SystemRefNum").text().get(), "1");
  EXPECT_STREQ(xml.child("ReceiptConfigSeqNum").text().get(), "2");
  EXPECT_STREQ(xml.child("ReceiptNumber").text().get(), "1");
  // The request names no date, so the receipt takes the current day. The picture @D12 gives it in
  // the form Pay_Date is stored in, as in 20250102.
  std::string today = rt::format(rt::Value::number(rt::today()), "@D12");
  EXPECT_EQ(fixture::scalar(money.set, "SELECT Cash || '/' || CardAmt || '/' || Pay_Date FROM dbo.Receipt"),
            "40.5/0/" + today);

  // A card payment with its own date; the next receipt number of the configuration.
  reply = OrderDataSet::payload(money.pay(
      "<InvoiceNumber>INV1</InvoiceNumber><PaymentType>CC</PaymentType><PaymentAmount>9.5</PaymentAmount>"
      "<ApprovalCode>ABCDEFGH</ApprovalCode><LastFour>4242</LastFour><ReceiptConfigNumber>2</ReceiptConfigNumber>"
      "<PaymentDate_PLUV_Internal>20250102</PaymentDate_PLUV_Internal>"));
  // The second payment goes on from the first: 59.5 - 9.5 = 50. Both name configuration 2, so its
  // receipt number goes from 1 to 2.
  EXPECT_STREQ(reply->child("XML").child("NewBalance").text().get(), "50");
  EXPECT_STREQ(reply->child("XML").child("ReceiptNumber").text().get(), "2");
  // A CC payment puts its amount in CardAmt, where the cash payment left 0. Of the approval code
  // ABCDEFGH the first six characters are stored.
  EXPECT_EQ(fixture::scalar(money.set,
                            "SELECT CardAmt || '/' || ApprovalCode || '/' || Pay_Date FROM dbo.Receipt "
                            "WHERE ReceiptNumber = 2"),
            "9.5/ABCDEF/20250102");
}

TEST(MakePayment, RefusesWhatItCannotPostAndPostsNothing) {
  MoneySet money;
  // Each request has one thing wrong: a payment type that is not taken, an amount that is no
  // number, an invoice stored only with type X, and no receipt configuration. The rest is valid,
  // so the message can come only from that one thing.
  const std::pair<std::string, std::string> cases[] = {
      {"<InvoiceNumber>INV1</InvoiceNumber><PaymentType>VISA</PaymentType><PaymentAmount>5</PaymentAmount>"
       "<ReceiptConfigNumber>1</ReceiptConfigNumber>",
       "Invalid Payment"},
      {"<InvoiceNumber>INV1</InvoiceNumber><PaymentAmount>five</PaymentAmount>"
       "<ReceiptConfigNumber>1</ReceiptConfigNumber>",
       "Invalid Payment"},
      {"<InvoiceNumber>INV2</InvoiceNumber><PaymentAmount>5</PaymentAmount><ReceiptConfigNumber>1</"
       "ReceiptConfigNumber>",
       "Invoice Not Found"},
      {"<InvoiceNumber>INV1</InvoiceNumber><PaymentAmount>5</PaymentAmount>", "No Receipt Config Found"},
  };
  for (const auto& [payment, message] : cases) {
    // Starts as neither 0 nor 1, so the check for 0 also shows that a success value was read from
    // the answer.
    int success = -1;
    EXPECT_EQ(OrderDataSet::message(money.pay(payment), &success), message) << payment;
    EXPECT_EQ(success, 0);
  }
  // This payment would be posted with the right code; only the code is different.
  EXPECT_EQ(OrderDataSet::message(money.pay("<InvoiceNumber>INV1</InvoiceNumber><PaymentAmount>5</PaymentAmount>"
                                            "<ReceiptConfigNumber>1</ReceiptConfigNumber>",
                                            "C41F8E07-2B96-4D3A-8E5C-71A0F4B92D6F")),
            "Function Not available To User.");
  // Checked once after all the refusals: a single receipt posted by one of them, or a balance
  // changed without a receipt, would show here.
  EXPECT_EQ(fixture::scalar(money.set, "SELECT count(*) FROM dbo.Receipt"), "0");
  EXPECT_EQ(fixture::scalar(money.set, "SELECT Balance FROM dbo.Header WHERE SeqNum = 1"), "100");
}

TEST(MakePayment, PaymentsOfTwoConfigurationsAtOnceAreAllNumbered) {
  MoneySet money;
  fixture::addRows(money.set, HeaderDecl, std::vector{fixture::invoice(6, "INV3")});
  // The count must equal the number of host threads. With fewer threads than the barrier expects,
  // arrive_and_wait would not return and the joins below would hang.
  std::barrier<> start(2);
  std::vector<std::thread> hosts;
  for (int n = 1; n <= 2; ++n) {
    hosts.emplace_back([&, n] {
      // Host 1 pays INV1 with configuration 1 and host 2 pays INV3 with configuration 2 (2 * 2 - 1
      // = 3). INV2 is passed over because its only row is refused. Invoice and configuration
      // differ, so SystemRefNum is the number the two hosts compete for.
      std::string payment = "<InvoiceNumber>INV" + std::to_string(2 * n - 1) +
                            "</InvoiceNumber><PaymentAmount>1</PaymentAmount><ReceiptConfigNumber>" +
                            std::to_string(n) + "</ReceiptConfigNumber>";
      start.arrive_and_wait();
      for (int i = 0; i < 8; ++i) money.pay(payment);
      // Runs on the host thread itself, as its last step, after its eight payments.
      rt::closeSqlConnections();
    });
  }
  for (std::thread& host : hosts) host.join();
  // Two hosts with 8 payments each make 16. The answers are not looked at in the threads; a
  // refused payment and a number given twice would both bring this count below 16.
  EXPECT_EQ(fixture::scalar(money.set, "SELECT count(DISTINCT SystemRefNum) FROM dbo.Receipt"), "16");
}

TEST(CreditCardInfo, AnswersTheFiveFieldsAndLogsNoneOfThem) {
  OrderDataSet set;
  // Stores the fields sealed, as the export expects to find them; the plain texts in the answer
  // below show that it opens them again.
  auto sealed = [](std::string_view plain) { return sealText(plain, "5B18E0C7F294", recurArInfo); };
  RecurArHeadRecord row;
  row.SeqNum = 7;
  row.cc_Refno = sealed("4111111111111111");
  // The expiry date is sealed as the decimal text of the runtime's date number, not as a written
  // date. The export turns it back into year, month and day: 20270331.
  row.cc_ExpDate = sealed(std::to_string(rt::dateOf(3, 31, 2027)));
  row.cc_Cvv = sealed("123");
  row.cc_BillAddr1 = sealed("1 Dock Road");
  row.cc_Zip = sealed("90210");
  fixture::addRows(set, RecurArHeadDecl, std::vector{row});
  EXPECT_EQ(n_vesta::GETCREDITCARDINFOFROMRECURAR(set.path(), "ann", 7, "A4F27C91D03B"),
            "4111111111111111|20270331|123|1 Dock Road|90210");
  // No row has sequence number 8. The answer is then an empty text, not a result with a message,
  // unlike the refusal of a wrong code below.
  EXPECT_EQ(n_vesta::GETCREDITCARDINFOFROMRECURAR(set.path(), "ann", 8, "A4F27C91D03B"), "");
  EXPECT_EQ(OrderDataSet::message(n_vesta::GETCREDITCARDINFOFROMRECURAR(set.path(), "ann", 7, "A4F27C91D03C")),
            "Function Not available To User.");
  // The log is read after all three calls, and is searched for the first digits of the card
  // number.
  EXPECT_EQ(fileText(set.data.folder() / "APILog.txt").find("4111"), std::string::npos);
}

TEST(TaxAndTotals, TaxesFromTheRatesOfTheStore) {
  OrderDataSet set;
  TaxRateRecord rate;
  rate.Store = 1;
  rate.SalesRate = 5;
  rate.MiscRate = 1;
  rate.UseRate = 2;
  fixture::addRows(set, TaxRateDecl, std::vector{rate});
  auto tax = [&](std::uint8_t labor) {
    return OrderDataSet::payload(
        n_vesta::GETTAX(set.path(), "**UNKNOWN**", 1, "Harbour", "HB", "1", 100, 50, 10, labor));
  };
  auto without = tax(0);
  pugi::xml_node info = without->child("TaxInfo");
  // 5 percent of 100 + 10 gives 5.5: the second amount, 50, bears no sales tax. The misc tax is 1
  // percent of all three amounts, 160, which gives 1.6.
  EXPECT_STREQ(info.child("SalesTax").text().get(), "5.5");
  EXPECT_STREQ(info.child("MiscTax").text().get(), "1.6");
  EXPECT_STREQ(info.child("UseTax").text().get(), "0");
  EXPECT_STREQ(info.last_child().name(), "UseTax");
  auto with = tax(1);
  // With the last argument 1 the first amount moves from sales tax to use tax: 5 percent of 10 is
  // 0.5, and 2 percent of 100 is 2.
  EXPECT_STREQ(with->child("TaxInfo").child("SalesTax").text().get(), "0.5");
  EXPECT_STREQ(with->child("TaxInfo").child("UseTax").text().get(), "2");
}

TEST(TaxAndTotals, TotalsOfInvoiceTypesBlankLAndW) {
  MoneySet money;
  fixture::addRows(money.set, CustLineDecl, std::vector{fixture::line("INV1", 1, "200", 2)});
  // The queries the test runs itself need the owner of this data set chosen first; the UPDATE
  // below and the one for Grs_Cost depend on it.
  rt::useSqlOwner(money.set.data.owner());
  rt::SqlQuery("UPDATE dbo.CustLine SET Extension = 30").execute();
  auto totals = OrderDataSet::payload(n_vesta::FELDAMO_EXT(money.set.path(), "ann", "INV1"));
  std::vector<std::string> materials;
  for (pugi::xml_node total : totals->child("Wrapper").children("Total")) {
    EXPECT_STREQ(total.child("Inv_Num").text().get(), "INV1");
    materials.emplace_back(total.child("Mat_Only").text().get());
  }
  // One total for each of the types blank, L and W, and none for X. All three show the 30 of the
  // one stored line, which belongs to the invoice number and not to a type.
  EXPECT_EQ(materials, (std::vector<std::string>{"30", "30", "30"}));
  EXPECT_EQ(OrderDataSet::message(n_vesta::FELDAMO_EXT(money.set.path(), "ann", "INV2")), "Invoice Not Found");
  EXPECT_EQ(OrderDataSet::message(n_vesta::TOTALQUOTE_EXT(money.set.path(), "ann", "Q1")), "Quote Not Found");

  // Job costs as JSON in the message of one successful result.
  rt::SqlQuery("UPDATE dbo.CustLine SET Grs_Cost = 10").execute();
  int success = -1;
  std::string json = OrderDataSet::message(n_vesta::GETPREJOBCOSTVALUES(money.set.path(), "ann", "INV1", 0), &success);
  EXPECT_EQ(success, 1);
  // The line sells for 30 and costs 10 for each of its 2 units, 20 in all. The profit is 10, and
  // 10 / 30 is 33.3333333333333 percent. The test for position 0 also fixes the order of the first
  // fields.
  EXPECT_EQ(json.rfind("{\"Inv_Num\":\"INV1\",\"GP_Precent\":33.3333333333333,\"GrsProfit\":10,", 0), 0U) << json;
  EXPECT_NE(json.find("\"NetSale\":30,\"MatGrsCost\":20,"), std::string::npos) << json;
}

TEST(InventoryQueries, BarcodesFindStockAndBindTheirText) {
  OrderDataSet set;
  set.data.ini("MINTA.INI", "Store Access", "Inventory", "00000013");
  fixture::addRows(set, RollInventoryDecl, std::vector{fixture::roll(1, "R1", 12.345)});
  auto stocked = fixture::item(11, "I1", 3, 4.567);
  stocked.Unit_Price = 2.005;
  auto elsewhere = fixture::item(12, "I2", 1, 1);
  elsewhere.Store = 2;
  fixture::addRows(set, ItemInventoryDecl, std::vector{stocked, elsewhere});
  PluvBarCodeRecord code;
  // The same barcode leads to item 11 and to item 12, which differ in their store. The answer must
  // leave out item 12, so the barcode alone does not decide what is found.
  code.PLUVBarcode = "012345678905";
  code.SystemRefNum = 11;
  PluvBarCodeRecord other = code;
  other.SystemRefNum = 12;
  fixture::addRows(set, PLUVBarCodeDecl, std::vector{code, other});
  fixture::addRows(set, CustLineDecl, std::vector{fixture::line("INV1", 1, "200", 1)});

  auto rows = [&](std::string_view barcode) {
    return OrderDataSet::message(n_vesta::GETINVENTORYFROMBARCODE(set.path(), "ann", barcode));
  };
  std::string upc = rows("012345678905");  // only the item of an inventory store
  EXPECT_NE(upc.find("\"SysRefNum\":11,"), std::string::npos) << upc;
  EXPECT_EQ(upc.find("\"SysRefNum\":12,"), std::string::npos) << upc;
  EXPECT_NE(upc.find("\"Pr_code\":\"600\""), std::string::npos) << upc;
  // An item's 4.567 is answered rounded to two decimals, while the roll's 12.345 below keeps its
  // three.
  EXPECT_NE(upc.find("\"Avail\":4.57,"), std::string::npos) << upc;
  // A roll is asked for by product code and roll number, with PC: in front.
  std::string roll = rows("PC:200:R1");
  EXPECT_NE(roll.find("\"Units\":\"SY\""), std::string::npos) << roll;
  EXPECT_NE(roll.find("\"Avail\":12.345,"), std::string::npos) << roll;
  EXPECT_NE(roll.find("\"Grs_Cost\":8}"), std::string::npos) << roll;
  EXPECT_EQ(rows("I11").rfind("[{\"SysRefNum\":11,", 0), 0U);
  EXPECT_EQ(rows("no barcode"), "[]");
  // The whole text must be taken as a barcode. Were it run as part of the statement, the line
  // stored above would be gone and the count below would be 0.
  EXPECT_EQ(rows("I1; delete from dbo.CustLine"), "[]");
  EXPECT_EQ(fixture::scalar(set, "SELECT count(*) FROM dbo.CustLine"), "1");
}

TEST(InventoryQueries, OrderedStockReferralPricesAndRelatedQuotes) {
  OrderDataSet set;
  fixture::addRows(set, HeaderDecl, std::vector{fixture::invoice(1, "PO1")});
  PurOrderRecord order;
  order.PoNum = "PO1";
  order.Pr_Code = "20";
  order.AmtOrdered = 3;
  order.OrderDate = "20250105";
  // The same order but for its date, which lies after the range asked for, so one line is
  // expected.
  PurOrderRecord late = order;
  late.OrderDate = "20250301";
  fixture::addRows(set, PurOrderDecl, std::vector{order, late});
  auto ordered = OrderDataSet::payload(n_vesta::INVENTORYORDERED(set.path(), "ann", "20250101", "20250131"));
  std::vector<pugi::xml_node> lines(ordered->child("Inventory_Ordered").children("PO_Line_Info").begin(),
                                    ordered->child("Inventory_Ordered").children("PO_Line_Info").end());
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_STREQ(lines[0].child("Inv_Num").text().get(), "PO1");
  EXPECT_STREQ(lines[0].child("AmtOrdered").text().get(), "3");

  PricelistRecord special;
  special.SeqNum = 5;
  special.SpecialPrice = 9.999;
  PricelistRecord plain = special;
  plain.SeqNum = 6;
  plain.SpecialPrice = 0;
  fixture::addRows(set, PricelistDecl, std::vector{special, plain});
  // Entries are parted by bars and their fields by colons; the second field is the price list's
  // sequence number and the third the caller's price.
  auto prices = OrderDataSet::payload(n_vesta::GETREFERRALPRICING(set.path(), "ann", "1:5:20:2|1:6:7|1:6:7.5:2"));
  std::vector<std::string> found;
  for (pugi::xml_node price : prices->child("Prices").children("Price"))
    found.push_back(std::string(price.child("PriceListSeqNum").text().get()) + "=" +
                    price.child("PriceToUse").text().get());
  // Row 5 has a special price, 9.999, which is answered as 10 in place of the caller's 20. Row 6
  // has none (0), so the caller's 7.5 is used. The middle entry has only three fields and gives no
  // price.
  EXPECT_EQ(found, (std::vector<std::string>{"5=10", "6=7.5"}));

  auto quote = [](std::int32_t seqNum, std::string_view number, std::uint8_t sub) {
    InvoiceHeaderRecord row = fixture::invoice(seqNum, number);
    row.SubQuote = sub;
    return row;
  };
  fixture::addRows(set, EstimateDecl, std::vector{quote(1, "Q1", 0), quote(2, "Q2", 0), quote(3, "Q3", 1)});
  auto relate = [&](std::string_view child) {
    return fixture::results(n_vesta::RELATEQUOTES(set.path(), "ann", "Q1", child));
  };
  auto relation = [&](std::string_view quote) {
    return fixture::scalar(
        set, "SELECT OrigQuoteNum || '/' || SubQuote FROM dbo.Estimate WHERE Inv_Num = '" + std::string(quote) + "'");
  };
  // The byte FF cannot occur in UTF-8, so the step for the child fails. Q1 must then show no trace
  // of the relation, which the next check reads from its row.
  EXPECT_EQ(relate("Q2\xFF"), (Results{{0, "Update Child Failed"}}));
  EXPECT_EQ(relation("Q1"), "/0");  // rolled back
  EXPECT_EQ(relate("Q3"), (Results{{1, "Quotes Releated"}}));
  // The parent becomes its own original quote and is marked with SubQuote 1.
  EXPECT_EQ(relation("Q1"), "Q1/1");
  EXPECT_EQ(relation("Q3"), "/1");
}

}  // namespace

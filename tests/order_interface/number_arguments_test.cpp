// Amounts, quantities and other numbers the exports take as texts: a plain number (a sign,
// digits, one point, blanks, tabs and line breaks around) is taken as the number it is, an amount
// only below 9e13 and not finer than 1e-8; every other text is refused, and nothing is stored for
// it. An empty number element is 0 where it is not the amount to post. REAL arguments that are no
// number are refused too.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "order_interface/n_vesta_exports.h"
#include "tests/order_interface/line_data_set.h"

namespace {

using fixture::OrderDataSet;
using Results = std::vector<std::pair<int, std::string>>;

using fixture::paymentCode;

// A text and the number it is; empty for a text that is no plain number.
struct NumberText {
  // Goes unescaped into XML elements and into a list parted by colons and bars, so a new text must
  // hold none of the characters &, <, : and |.
  std::string text;
  // Must be written exactly as the server prints it, since some tests compare it as text. Empty
  // means that the text is refused as an amount.
  std::string stored;  // as the database shows the stored REAL
  // What an element of the text stores where an empty element means 0.
  std::string storedFromElement() const { return rt::isEmptyNumber(text) ? "0" : stored; }
};

// One table for posted payments, imported quantities and referral prices, so a row added here is
// tested in all three. The number of 400 zeros has the form of a plain number but is beyond what a
// double holds. The empty and the blank text are refused as a payment or a price, while an
// imported quantity takes them as 0.
std::vector<NumberText> numberTexts() {
  return {
      {"40.5", "40.5"},
      {"+7", "7"},
      {" -2.25 ", "-2.25"},
      {"12.", "12"},
      {".5", "0.5"},
      {"0", "0"},
      {"1e2", ""},
      {"2.5E+1", ""},
      {"0x10", ""},
      {"NaN", ""},
      {"nan", ""},
      {"Infinity", ""},
      {"-inf", ""},
      {"1e999", ""},
      {"1" + std::string(400, '0'), ""},
      {"", ""},
      {"   ", ""},
      {"1 2", ""},
      {"1.2.3", ""},
      {"--1", ""},
      {"\t12\n", "12"},
      {"\r\n 3 ", "3"},
      // Amounts: below 9e13 (2^53 / 100), where a REAL holds every cent; the server writes the
      // smallest with an exponent; a text that is not zero but reads as 0 is refused.
      {"89999999999999.5", "89999999999999.5"},
      {"90000000000000", ""},
      {"-90000000000000", ""},
      {"1000000000000000", ""},
      {"0.00001", "1e-05"},
      {"0.0000000001", ""},
      {"0.000", "0"},
  };
}

TEST(NumberArguments, PaymentAmountsArePostedAsTheNumberTheyAreOrRefused) {
  OrderDataSet set;
  auto invoice = fixture::invoice(1, "INV1");
  invoice.Balance = 1000;
  fixture::addRows(set, HeaderDecl, std::vector{invoice});
  // The amounts and the count of the payments expected to be posted so far. All texts are paid to
  // the same invoice, so each check also covers the ones before it.
  double paid = 0;
  int receipts = 0;
  for (const NumberText& amount : numberTexts()) {
    std::string reply =
        n_vesta::MAKEPAYMENT(set.path(), "ann", paymentCode,
                             "<Payments><Payment><InvoiceNumber>INV1</InvoiceNumber><PaymentAmount>" + amount.text +
                                 "</PaymentAmount><ReceiptConfigNumber>1</ReceiptConfigNumber>"
                                 "</Payment></Payments>");
    // Asks for stored and not for storedFromElement: the amount to post may not be empty, so the
    // empty and the blank text belong to the refused ones here.
    if (amount.stored.empty()) {
      EXPECT_EQ(OrderDataSet::message(reply), "Invalid Payment") << amount.text;
    } else {
      ++receipts;
      paid += std::stod(amount.stored);
      OrderDataSet::payload(reply);
      // The newest receipt is the one with the highest SystemRefNum. The request names no payment
      // type, and the amount is found in Cash.
      EXPECT_EQ(fixture::scalar(set, "SELECT Cash FROM dbo.Receipt ORDER BY SystemRefNum DESC LIMIT 1"), amount.stored)
          << amount.text;
    }
    // Checked after refused texts too, so that a receipt posted by mistake is reported with the
    // text that caused it.
    EXPECT_EQ(fixture::scalar(set, "SELECT count(*) FROM dbo.Receipt"), std::to_string(receipts)) << amount.text;
    // After 40.5 and 7 the balance is 952.5, and -2.25 raises it to 954.75. The expected value
    // subtracts one sum while the balance comes about payment by payment, so the last bits can
    // differ; EXPECT_DOUBLE_EQ allows four units in the last place. That matters after
    // 89999999999999.5, when neighbouring doubles are 1/64 apart.
    EXPECT_DOUBLE_EQ(std::stod(fixture::scalar(set, "SELECT Balance FROM dbo.Header")), 1000 - paid) << amount.text;
  }
}

TEST(NumberArguments, OtherPaymentNumbersMustBeWholeNumbers) {
  OrderDataSet set;
  fixture::addRows(set, HeaderDecl, std::vector{fixture::invoice(1, "INV1")});
  // A fraction, a hexadecimal number, an exponent, and a number above 2147483647, the largest of
  // 32 bits. 1e0 is refused although its value is 1: the form counts, not only the value.
  for (std::string_view element :
       {"<ReceiptConfigNumber>1.5</ReceiptConfigNumber>", "<ReceiptConfigNumber>0x1</ReceiptConfigNumber>",
        "<ReceiptConfigNumber>1e0</ReceiptConfigNumber>", "<ReceiptConfigNumber>9999999999</ReceiptConfigNumber>"}) {
    std::string reply =
        n_vesta::MAKEPAYMENT(set.path(), "ann", paymentCode,
                             "<Payments><Payment><InvoiceNumber>INV1</InvoiceNumber><PaymentAmount>5</PaymentAmount>" +
                                 std::string(element) + "</Payment></Payments>");
    EXPECT_EQ(OrderDataSet::message(reply), "Invalid Payment") << element;
  }
  EXPECT_EQ(fixture::scalar(set, "SELECT count(*) FROM dbo.Receipt"), "0");
  // Blanks around the number and a fraction of zero are allowed: " 2.0 " is configuration 2. This
  // is the first receipt the test posts.
  OrderDataSet::payload(n_vesta::MAKEPAYMENT(set.path(), "ann", paymentCode,
                                             "<Payments><Payment><InvoiceNumber>INV1</InvoiceNumber><PaymentAmount>5"
                                             "</PaymentAmount><ReceiptConfigNumber> 2.0 </ReceiptConfigNumber>"
                                             "<ReceiptFileToPost>1</ReceiptFileToPost></Payment></Payments>"));
  EXPECT_EQ(fixture::scalar(set, "SELECT ReceiptConfigSeqNum FROM dbo.Receipt"), "2");

  // An empty receipt configuration is 0, which no configuration is; the receipt file flag is
  // read and never used, so no text of it refuses the payment; an empty amount is refused.
  auto pay = [&](std::string_view elements) {
    return OrderDataSet::message(n_vesta::MAKEPAYMENT(
        set.path(), "ann", paymentCode,
        "<Payments><Payment><InvoiceNumber>INV1</InvoiceNumber>" + std::string(elements) + "</Payment></Payments>"));
  };
  // An empty element is read as a number and then finds no configuration, so the message is not
  // the "Invalid Payment" of the texts above.
  EXPECT_EQ(pay("<PaymentAmount>5</PaymentAmount><ReceiptConfigNumber/>"), "No Receipt Config Found");
  EXPECT_EQ(pay("<PaymentAmount/><ReceiptConfigNumber>1</ReceiptConfigNumber>"), "Invalid Payment");
  for (std::string_view flag : {"<ReceiptFileToPost/>", "<ReceiptFileToPost>yes</ReceiptFileToPost>",
                                "<ReceiptFileToPost>256</ReceiptFileToPost>"}) {
    // The message of a posted payment holds its XML, so the NewBalance element tells success from
    // a refusal.
    EXPECT_NE(pay("<PaymentAmount>5</PaymentAmount><ReceiptConfigNumber>1</ReceiptConfigNumber>" + std::string(flag))
                  .find("<NewBalance>"),
              std::string::npos)
        << flag;
  }
  // One receipt for configuration " 2.0 " and one for each of the three flags; the payments
  // refused in between added none.
  EXPECT_EQ(fixture::scalar(set, "SELECT count(*) FROM dbo.Receipt"), "4");
}

TEST(NumberArguments, ImportedQuantitiesAndPricesAreStoredAsTheNumberTheyAreOrRefused) {
  OrderDataSet set;
  int line = 0;
  for (const NumberText& quantity : numberTexts()) {
    // Counts refused texts too, so each text has a line number of its own by which its row, or the
    // lack of one, is looked up.
    ++line;
    std::string row = "<Line><DocNumber>O1</DocNumber><LineNumber>" + std::to_string(line) + "</LineNumber><Quantity>" +
                      quantity.text + "</Quantity><Price>2</Price></Line>";
    Results results = fixture::results(n_vesta::ADDORDERLINES(set.path(), "ann", "<Lines>" + row + "</Lines>"));
    std::string stored =
        fixture::scalar(set, "SELECT Quantity FROM dbo.OrderLines WHERE LineNumber = " + std::to_string(line));
    // Here an empty or blank element counts as 0 and is stored, so only the texts that are not
    // empty and no plain number are refused.
    if (quantity.storedFromElement().empty()) {
      EXPECT_EQ(results, (Results{{0, "OrderLines: Quantity: The amount must be a number."}})) << quantity.text;
      // No row has this line number, and scalar then gives an empty text.
      EXPECT_EQ(stored, "") << quantity.text;
    } else {
      EXPECT_EQ(results, (Results{{1, ""}})) << quantity.text;
      EXPECT_EQ(stored, quantity.storedFromElement()) << quantity.text;
    }
  }
  // Whole-number fields take whole numbers of their range only; a row's refusal keeps the others.
  Results results = fixture::results(n_vesta::ADDQUOTELINES(
      set.path(), "ann",
      "<Lines><Line><DocNumber>Q1</DocNumber><LineNumber>1.5</LineNumber></Line>"
      "<Line><DocNumber>Q1</DocNumber><LineNumber>3000000000</LineNumber></Line>"
      "<Line><DocNumber>Q1</DocNumber><LineNumber>2.0</LineNumber><Price>-1.25</Price></Line></Lines>"));
  EXPECT_EQ(results, (Results{{0, "QuoteLines: LineNumber: The amount must be a number."},
                              {0, "QuoteLines: LineNumber: The amount must be a number."},
                              {1, ""}}));
  // Reads without a WHERE, since the third row is the only one stored.
  EXPECT_EQ(fixture::scalar(set, "SELECT LineNumber || '/' || Price FROM dbo.QuoteLines"), "2/-1.25");

  // The stream is a temporary that ends with this statement, which writes out and closes the file
  // before the import below reads it.
  std::ofstream(set.data.folder() / "leads.xml")
      << "<Leads><Lead><SalesPerson>4</SalesPerson><Description>Tile</Description><Amount>1e3</Amount></Lead>"
         "<Lead><SalesPerson>5</SalesPerson><Description>Wood</Description><Amount>250.75</Amount></Lead></Leads>";
  EXPECT_EQ(fixture::results(n_vesta::IMPORTSALESLEAD(set.path(), "ann", "leads.xml")),
            (Results{{0, "CMUPS: Amount: The amount must be a number."}, {1, ""}}));
  // Joins all the rows of the table, so it would also show the lead refused for its 1e3. That
  // refusal does not keep the next lead out.
  EXPECT_EQ(fixture::scalar(set, "SELECT string_agg(SalesPerson || ':' || Amount, ' ') FROM dbo.CMUPS"), "5:250.75");
}

TEST(NumberArguments, ReferralPricesAndKeysMustBeNumbers) {
  OrderDataSet set;
  auto prices = [&](std::string_view list) { return n_vesta::GETREFERRALPRICING(set.path(), "ann", list); };
  for (const NumberText& price : numberTexts()) {
    // No price list row is stored in this test, so there is no special price and the caller's own
    // price must come back.
    std::string answer = prices("1:6:" + price.text + ":2");
    if (price.stored.empty()) {
      int success = -1;
      // Only the beginning of the message is compared. An empty price is refused here, unlike an
      // empty element of an import.
      EXPECT_EQ(OrderDataSet::message(answer, &success).rfind("The amount must be a number.", 0), 0U) << price.text;
      EXPECT_EQ(success, 0);
    } else {
      // Compared as numbers, since the answer may write a value such as 0.00001 in another form
      // than the server does.
      EXPECT_EQ(OrderDataSet::payload(answer)->child("Prices").child("Price").child("PriceToUse").text().as_double(),
                std::stod(price.stored))
          << price.text;
    }
  }
  // The other fields follow the same rule; each list has one bad text, in its first, second or
  // fourth field.
  for (std::string_view list : {"0x1:6:7:2", "1:6.5:7:2", "1:6:7:1e1"}) {
    int success = -1;
    OrderDataSet::message(prices(list), &success);
    EXPECT_EQ(success, 0) << list;
  }
}

TEST(NumberArguments, LineAndSequenceNumbersOfAnAssignmentMustBeWholeNumbers) {
  OrderDataSet set;
  fixture::addRows(set, HeaderDecl, std::vector{fixture::invoice(1, "INV1")});
  fixture::addRows(set, CustLineDecl, std::vector{fixture::line("INV1", 1, "200", 2)});
  fixture::addRows(set, RollInventoryDecl, std::vector{fixture::roll(1, "R1", 10)});
  auto assign = [&](std::string_view lineNumber, std::string_view itemSeqNum) {
    return fixture::results(n_vesta::ASSIGNINVENTORYTOLINES(
        set.path(), "ann",
        "<Request><Line><Inv_Num>INV1</Inv_Num><Line_Num>" + std::string(lineNumber) +
            "</Line_Num><Roll_Item_Num>R1</Roll_Item_Num><ItemSeqNum>" + std::string(itemSeqNum) +
            "</ItemSeqNum><Status>R</Status></Line></Request>"));
  };
  // A line number that is no number is answered as a line not found, with the text as it was sent.
  EXPECT_EQ(assign("1e0", "0"), (Results{{0, "Line 1e0 Not Found"}}));
  // "0x10" is no sequence number, not 0 (a roll line's "none").
  EXPECT_EQ(assign("1", "0x10"), (Results{{0, "Line 1: ItemSeqNum must be a whole number."}}));
  // Neither refusal has touched the line: its status is still empty, not the R of the request.
  EXPECT_EQ(fixture::scalar(set, "SELECT Status FROM dbo.CustLine"), "");
  // Blanks and a zero fraction are taken here too, and the message names the line by its number,
  // 1, not by the text sent.
  EXPECT_EQ(assign(" 1.0 ", "0"), (Results{{1, "Line 1: Assigned"}}));
}

// Hosts send number elements empty: each sets its field to 0. An element left out of an
// assignment's line keeps the previous line's value; an empty one is 0 (a roll line's "none").
TEST(NumberArguments, AnEmptyNumberElementIsZero) {
  OrderDataSet set;
  // O1 has its elements empty in both spellings, with an end tag and self-closed. O2 has line
  // breaks and tabs around its numbers, which are skipped, and a price of one blank, which counts
  // as empty.
  EXPECT_EQ(fixture::results(n_vesta::ADDORDERLINES(
                set.path(), "ann",
                "<Lines><Line><DocNumber>O1</DocNumber><LineNumber></LineNumber><Quantity/><Price></Price></Line>"
                "<Line><DocNumber>O2</DocNumber><LineNumber>\n  4\n</LineNumber><Quantity>\t2.5\t</Quantity>"
                "<Price> </Price></Line></Lines>")),
            (Results{{1, ""}, {1, ""}}));
  EXPECT_EQ(fixture::scalar(set,
                            "SELECT string_agg(DocNumber || ':' || LineNumber || ':' || Quantity || ':' || Price, "
                            "' ' ORDER BY DocNumber) FROM dbo.OrderLines"),
            "O1:0:0:0 O2:4:2.5:0");
  EXPECT_EQ(fixture::results(n_vesta::ADDORDERHEADER(set.path(), "ann",
                                                     "<Headers><Header><DocNumber>O1</DocNumber><Store/></Header>"
                                                     "</Headers>",
                                                     "")),
            (Results{{1, ""}}));
  EXPECT_EQ(fixture::scalar(set, "SELECT Store FROM dbo.OrderHeader"), "0");
  EXPECT_EQ(fixture::results(n_vesta::ADDPAYABLES(
                set.path(), "ann",
                "<Payables><Payable><VendorNumber>V1</VendorNumber><InvoiceNumber>A1</InvoiceNumber><Amount></Amount>"
                "</Payable></Payables>")),
            (Results{{1, ""}}));
  EXPECT_EQ(fixture::scalar(set, "SELECT Amount FROM dbo.ActsPay"), "0");

  fixture::addRows(set, HeaderDecl, std::vector{fixture::invoice(1, "INV1")});
  fixture::addRows(set, CustLineDecl,
                   std::vector{fixture::line("INV1", 1, "600", 1), fixture::line("INV1", 2, "200", 1)});
  fixture::addRows(set, RollInventoryDecl, std::vector{fixture::roll(1, "R1", 10)});
  fixture::addRows(set, ItemInventoryDecl, std::vector{fixture::item(11, "I1", 3, 10)});
  // The second line sends no ItemSeqNum and keeps the 3 of the first, which a roll line cannot
  // take. The third sends it empty, which makes it 0, and is assigned. It names no roll: R1 comes
  // from the line before, so even a refused line hands on its values. Inv_Num and Status come from
  // the first line.
  EXPECT_EQ(
      fixture::results(n_vesta::ASSIGNINVENTORYTOLINES(
          set.path(), "ann",
          "<Request><Line><Inv_Num>INV1</Inv_Num><Line_Num>1</Line_Num><Roll_Item_Num>I1</Roll_Item_Num>"
          "<ItemSeqNum>3</ItemSeqNum><Status>R</Status></Line>"
          "<Line><Line_Num>2</Line_Num><Roll_Item_Num>R1</Roll_Item_Num></Line>"
          "<Line><Line_Num>2</Line_Num><ItemSeqNum/></Line></Request>")),
      (Results{{1, "Line 1: Assigned"}, {0, "Cannot Assign Item: R1|3 To A Roll Line"}, {1, "Line 2: Assigned"}}));
}

TEST(NumberArguments, TaxAmountsThatAreNoNumberAreRefused) {
  OrderDataSet set;
  // NaN needs a case of its own: every comparison with it by < or > is false, so a check that only
  // looks for values outside a range lets it through.
  for (double amount :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    int success = -1;
    EXPECT_EQ(OrderDataSet::message(n_vesta::GETTAX(set.path(), "ann", 1, "", "", "1", amount, 0, 0, 1), &success),
              "The amount must be a number.");
    EXPECT_EQ(success, 0);
    // The same amounts in the last of the three places, and with the final argument 0, so the
    // refusal depends neither on the place nor on that argument.
    EXPECT_EQ(OrderDataSet::message(n_vesta::GETTAX(set.path(), "ann", 1, "", "", "1", 0, 0, amount, 0)),
              "The amount must be a number.");
  }
}

// A barcode of a system reference number whose rest is no whole number names no stock.
TEST(NumberArguments, ABarcodeOfNoSystemReferenceNumberFindsNoStock) {
  OrderDataSet set;
  // The item's number is 16 so that a looser reading would find it: 0x10 is 16 in hexadecimal, and
  // 16.5 cut to a whole number is 16.
  fixture::addRows(set, ItemInventoryDecl, std::vector{fixture::item(16, "I1", 3, 4)});
  for (std::string_view barcode : {"I0x10", "I1e1", "I16.5"}) {
    EXPECT_EQ(OrderDataSet::message(n_vesta::GETINVENTORYFROMBARCODE(set.path(), "ann", barcode)), "[]") << barcode;
  }
  // The plain number finds the item, which shows that the empty answers above came from the
  // barcodes and not from missing stock.
  EXPECT_EQ(
      OrderDataSet::message(n_vesta::GETINVENTORYFROMBARCODE(set.path(), "ann", "I16")).rfind("[{\"SysRefNum\":16,", 0),
      0U);
}

}  // namespace

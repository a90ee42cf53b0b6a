// Statements kept prepared on the library's connection: a transactional call after a table
// changed a column's type, and the login set-up, whose statements are made anew on every call.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>

#include "order_interface/n_vesta_exports.h"
#include "runtime/data/sql_server.h"
#include "tests/order_interface/line_data_set.h"

namespace {

using fixture::OrderDataSet;
using Results = std::vector<std::pair<int, std::string>>;

using fixture::paymentCode;
constexpr std::string_view setUpCode = "7B3E90C1A5D24F68B0E17C93A2F5D846";

std::string lineRequest(std::string_view status) {
  return "<Request><Line><Inv_Num>INV1</Inv_Num><Line_Num>1</Line_Num><Roll_Item_Num>R1</Roll_Item_Num><Status>" +
         std::string(status) + "</Status></Line></Request>";
}

// The assignment after the line's table changed the type of a column its statements answer: the
// line is posted once, as if nothing had changed.
TEST(KeptStatements, AnAssignmentAfterAColumnChangedItsTypeIsPostedOnce) {
  OrderDataSet set;
  fixture::addRows(set, HeaderDecl, std::vector{fixture::invoice(1, "INV1")});
  fixture::addRows(set, CustLineDecl, std::vector{fixture::line("INV1", 1, "200", 2)});
  fixture::addRows(set, RollInventoryDecl, std::vector{fixture::roll(1, "R1", 10)});
  auto assign = [&](std::string_view status) {
    return fixture::results(n_vesta::ASSIGNINVENTORYTOLINES(set.path(), "ann", lineRequest(status)));
  };
  ASSERT_EQ(assign("R"), (Results{{1, "Line 1: Assigned"}}));

  fixture::scalar(set, "ALTER TABLE dbo.CustLine ALTER COLUMN InventNum TYPE varchar COLLATE dbo.nocase");
  EXPECT_EQ(assign("C"), (Results{{1, "Line 1: Assigned"}}));
  EXPECT_EQ(fixture::scalar(set, "SELECT Status || '/' || InventNum FROM dbo.CustLine"), "C/R1");
  // Reserved once, then cut once: the attempt that met the change left nothing behind.
  EXPECT_EQ(fixture::scalar(set, "SELECT string_agg(Action, '' ORDER BY _id) FROM dbo.RollHst"), "RUC");
  EXPECT_EQ(fixture::scalar(set, "SELECT Resv || '/' || Used || '/' || Amt_Avail FROM dbo.RollInventory"), "0/2/8");
}

// A payment after the receipt table changed the type of its numbers: one receipt, numbered as if
// the first attempt never was.
TEST(KeptStatements, APaymentAfterAColumnChangedItsTypeIsPostedOnce) {
  OrderDataSet set;
  auto first = fixture::invoice(1, "INV1");
  first.Balance = 100;
  fixture::addRows(set, HeaderDecl, std::vector{first});
  auto pay = [&](std::string_view amount) {
    return n_vesta::MAKEPAYMENT(
        set.path(), "ann", paymentCode,
        "<Payments><Payment><InvoiceNumber>INV1</InvoiceNumber><PaymentAmount>" + std::string(amount) +
            "</PaymentAmount><ReceiptConfigNumber>1</ReceiptConfigNumber></Payment></Payments>");
  };
  ASSERT_STREQ(OrderDataSet::payload(pay("10"))->child("XML").child("NewBalance").text().get(), "90");

  fixture::scalar(set, "ALTER TABLE dbo.Receipt ALTER COLUMN SystemRefNum TYPE numeric");
  auto reply = OrderDataSet::payload(pay("5"));
  pugi::xml_node xml = reply->child("XML");
  EXPECT_STREQ(xml.child("NewBalance").text().get(), "85");
  EXPECT_STREQ(xml.child("SystemRefNum").text().get(), "2");
  EXPECT_STREQ(xml.child("ReceiptNumber").text().get(), "2");
  EXPECT_EQ(fixture::scalar(set,
                            "SELECT string_agg(SystemRefNum || ':' || Cash, ' ' ORDER BY SystemRefNum) "
                            "FROM dbo.Receipt"),
            "1:10 2:5");
  EXPECT_EQ(fixture::scalar(set, "SELECT Paid || '/' || Balance FROM dbo.Header"), "15/85");
}

std::int64_t heapInUse() { return static_cast<std::int64_t>(mallinfo2().uordblks); }

// Every call makes the login's statement anew (its verifier has a salt of its own): the server
// keeps no statement of it, and neither the server's nor the host's memory grows with the calls.
TEST(KeptStatements, TheLoginSetUpKeepsNoStatementOfItsOwnCall) {
  OrderDataSet set;
  std::filesystem::current_path(set.data.folder());  // KLSETUP's data set is the current folder
  n_vesta::SETSERVER_DB(fixture::sqlClusterFolder(), set.database.name());
  // The library's own connection: the statements it keeps and the memory of its server process.
  auto serverFigures = [] {
    return std::pair{
        rt::SqlQuery("SELECT count(*) FROM pg_prepared_statements").scalar(),
        std::atoll(rt::SqlQuery("SELECT sum(total_bytes) FROM pg_backend_memory_contexts").scalar().c_str())};
  };
  ASSERT_EQ(n_vesta::KLSETUP(setUpCode), 1);
  serverFigures();  // its own two statements are kept from now on
  for (int call = 1; call < 200; ++call) ASSERT_EQ(n_vesta::KLSETUP(setUpCode), 1);
  auto [keptBefore, serverBefore] = serverFigures();
  std::int64_t hostBefore = heapInUse();
  for (int call = 0; call < 1000; ++call) ASSERT_EQ(n_vesta::KLSETUP(setUpCode), 1);
  auto [keptAfter, serverAfter] = serverFigures();
  EXPECT_EQ(keptAfter, keptBefore);
  EXPECT_LT(std::atoi(keptAfter.c_str()), 20);
  // Without the fix the server grew about 6 kB and the host 0.4 kB a call: 6 MB and 400 kB here.
  EXPECT_LT(serverAfter - serverBefore, 2 << 20);
  EXPECT_LT(heapInUse() - hostBefore, 128 << 10);
}

}  // namespace

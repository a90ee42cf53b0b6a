// The parameters document, the name, telephone and city exports and the utility exports.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "order_interface/n_vesta_exports.h"
#include "runtime/data/sql_server.h"
#include "suite/tenlor/configuration.h"
#include "suite/tenlor/key_value_tables.h"
#include "suite/tenlor/mail_secret.h"
#include "suite/tenlor/utility.h"
#include "tests/order_interface/data_set_fixture.h"

namespace {

using fixture::OrderDataSet;

// City is fixed and InActive defaults to 0, so a test names just what it varies; passing 1 makes a
// store that the parameters document leaves out.
StoreRecord store(std::int32_t number, std::string_view name, std::uint8_t inactive = 0) {
  StoreRecord row;
  row.Store = number;
  row.StoreName = name;
  row.City = "Harbour";
  row.InActive = inactive;
  return row;
}

// Fills labels 1, 2, 3 and 12 and leaves the rest at the record's defaults. The prefix tells whose
// labels an answer carries: "Base" gives "Base1" to "Base12".
PriceLabelsRecord labels(std::int32_t store, std::string_view prefix) {
  PriceLabelsRecord row;
  row.Store = store;
  row.PriceLabel1 = std::string(prefix) + "1";
  row.PriceLabel2 = std::string(prefix) + "2";
  row.PriceLabel3 = std::string(prefix) + "3";
  row.PriceLabel12 = std::string(prefix) + "12";
  return row;
}

TEST(GetParameters, WritesStoresWithTheirRightsAndPriceLabels) {
  OrderDataSet set;
  // Each entry of a Store Access list takes eight characters: seven digits of store number, then
  // one for the right. "00000025" is store 2 with right 5, while a blank in the last place, as in
  // "0000001 ", is answered as right 1.
  set.data
      .rows(StoreDecl,
            std::span<const StoreRecord>(std::vector{store(1, "Main"), store(2, "Dock"), store(3, "Closed", 1)}))
      .rows(PriceLabelsDecl, std::span<const PriceLabelsRecord>(std::vector{labels(0, "Base"), labels(1, "Main")}))
      .ini("MINTA.INI", "Global Parameters", "PriceArray", "1Y1")
      .ini("MINTA.INI", "Global Parameters", "Default Price", "3")
      .ini("MINTA.INI", "Global Parameters", "Default Store", "2")
      // Store 1 for orders; the list ends at the zero group although store 2 follows.
      .ini("MINTA.INI", "Store Access", "Order", "0000001 0000000 0000002 ")
      .ini("MINTA.INI", "Store Access", "Inventory", "00000025")
      .parameter(PosConfigDecl, "10", "1")
      .parameter(RSysConfigDecl, "5", "Job No.");
  // The document must stay in scope for the whole test, because pugi nodes are handles into it and
  // own nothing.
  auto document = OrderDataSet::payload(n_vesta::GETPARAMETERS(set.path(), "ann"));
  pugi::xml_node parameters = document->child("Parameters");
  // UsePriceLevel comes from PosConfig parameter 10 and JobNumberPrompt from RSysConfig parameter
  // 5, both set above.
  EXPECT_STREQ(parameters.child("UsePriceLevel").text().get(), "1");
  EXPECT_STREQ(parameters.child("JobNumberPrompt").text().get(), "Job No.");
  EXPECT_STREQ(parameters.child("SampleDaysOut").text().get(), "2");
  EXPECT_STREQ(parameters.child("DisplayVendorInOE").text().get(), "Neither");
  // The order of the elements is part of the answer too: RollUnit opens the document and StoreList
  // closes it.
  EXPECT_STREQ(parameters.first_child().name(), "RollUnit");
  EXPECT_STREQ(parameters.last_child().name(), "StoreList");

  pugi::xml_node list = parameters.child("StoreList");
  EXPECT_STREQ(list.attribute("DefaultStore").value(), "2");
  std::vector<pugi::xml_node> stores(list.children("StoreInfo").begin(), list.children("StoreInfo").end());
  // ASSERT rather than EXPECT, since the lines below index both elements and must not run on a
  // shorter list.
  ASSERT_EQ(stores.size(), 2U);  // the inactive store is left out
  // The store number is padded with zeros to three digits for display, so 1 reads "001".
  EXPECT_STREQ(stores[0].child("STOREDISPLAY").text().get(), "001");
  EXPECT_STREQ(stores[0].child("USEDBYUSEROE").text().get(), "1");
  EXPECT_STREQ(stores[0].child("USEDBYUSERINV").text().get(), "0");
  // Store 2 stands in the Order list, but behind the zero group that ends it, so its right is 0.
  // The Inventory list has no such group before it, so there its right is 5.
  EXPECT_STREQ(stores[1].child("USEDBYUSEROE").text().get(), "0");
  EXPECT_STREQ(stores[1].child("USEDBYUSERINV").text().get(), "5");

  pugi::xml_node main = stores[0].child("PriceLabels");
  EXPECT_STREQ(main.attribute("DefaultLevel").value(), "3");
  EXPECT_STREQ(main.child("Price1").text().get(), "Main1");
  std::string visible;
  // Joins the twelve Visible flags into one text. A missing attribute would add nothing and
  // shorten the text, so the comparison also catches a level without its flag.
  for (int n = 1; n <= 12; ++n)
    visible += main.child(("Price" + std::to_string(n)).c_str()).attribute("Visible").value();
  // PriceArray "1Y1" is read by position: "1" shows level 1, "Y" does not show level 2, "1" shows
  // level 3, and levels 4 to 12, past the end of the text, are hidden.
  EXPECT_EQ(visible, "101000000000");
  // A store without labels of its own gets store 0's.
  EXPECT_STREQ(stores[1].child("PriceLabels").child("Price1").text().get(), "Base1");
  EXPECT_STREQ(stores[1].child("PriceLabels").child("Price12").text().get(), "Base12");
}

TEST(NameExports, FormatAndSplitNamesAndTelephones) {
  OrderDataSet set;
  // FORMATCUSTOMERNAME has no user check: even "**UNKNOWN**" gets its answer. The blanks around
  // the first name are trimmed before the parts are joined.
  auto name = OrderDataSet::payload(n_vesta::FORMATCUSTOMERNAME(set.path(), "**UNKNOWN**", " Ann ", "Lee"));
  EXPECT_STREQ(name->child("String").child("CustomerName").text().get(), "Lee, Ann");
  // The split is at the first comma, so a later one stays in the first name: "Lee, Ann, Jr" gives
  // "Lee" and "Ann, Jr".
  auto split = OrderDataSet::payload(n_vesta::UNFORMATCUSTOMERNAME(set.path(), "ann", "Lee, Ann, Jr"));
  EXPECT_STREQ(split->child("String").child("LastName").text().get(), "Lee");
  EXPECT_STREQ(split->child("String").child("FirstName").text().get(), "Ann, Jr");
  auto phone = OrderDataSet::payload(n_vesta::FORMATTELEPHONE(set.path(), "ann", "555-123-4567"));
  EXPECT_STREQ(phone->child("String").child("Telephone").text().get(), "(555) 123-4567");
}

TEST(NameExports, CityListInNameOrderCutToThirtyCharacters) {
  OrderDataSet set;
  // With no city stored the Cities element is still there, just without children, so a host can
  // tell an empty list from a failure.
  auto empty = OrderDataSet::payload(std::string(n_vesta::GETCITYLIST(set.path(), "ann")));
  EXPECT_TRUE(empty->child("Cities"));
  EXPECT_FALSE(empty->child("Cities").first_child());

  std::string longName = "Saint Marys of the Lake Village North";
  std::string cutInACharacter = std::string(29, 'M') + "\xC3\xA9tang";  // the 30th character takes 2 bytes
  // The rows go in out of name order, so the order checked below has to come from the export.
  set.data.rows(CountyDecl,
                std::span<const CountyRecord>(std::vector{
                    fixture::city("zeta", "ZZ", "Z", "9"), fixture::city(longName, "LL", "L", "5"),
                    fixture::city(cutInACharacter, "MM", "M", "3"), fixture::city("Alpha", "AA", "A", "1")}));
  auto cities = OrderDataSet::payload(std::string(n_vesta::GETCITYLIST(set.path(), "ann")));
  std::vector<std::string> names;
  for (pugi::xml_node info : cities->child("Cities").children("CityInfo"))
    names.emplace_back(info.child("JOB_CITY").text().get());
  // The cut is at 30 bytes and never inside a character. The two-byte character would fill bytes
  // 30 and 31, so it is dropped whole and 29 letters remain; the long name, all single bytes,
  // keeps 30 and ends in "Villag".
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", std::string(29, 'M'), longName.substr(0, 30), "zeta"}));
  pugi::xml_node first = cities->child("Cities").child("CityInfo");
  // The ZIP code still belongs to Alpha, so sorting moves whole rows and not names alone.
  EXPECT_STREQ(first.child("ZIPCODE").text().get(), "1");
}

TEST(UtilityExports, PolyAnswerTruncatesAndHoldsNaNAndRange) {
  OrderDataSet set;
  // The sign picks the root of the quadratic whose coefficients follow it. Here (29 + 29) / 20 is
  // 2.9, cut to 2; the next line's (-29 - 29) / 20 is -2.9, cut towards zero to -2 and not down to
  // -3.
  EXPECT_EQ(n_vesta::GETPOLYANSWER(set.path(), "ann", "+", 10, -29, 0), 2);  // 2.9
  EXPECT_EQ(n_vesta::GETPOLYANSWER(set.path(), "ann", "-", 10, 29, 0), -2);  // -2.9
  EXPECT_EQ(n_vesta::GETPOLYANSWER(set.path(), "ann", "+", 1, 0, 1), 0);     // no real root: NaN
  // With a leading coefficient of 0 the formula divides by zero: (-5 - 5) / 0 is minus infinity,
  // which is held at the lowest 32-bit value.
  EXPECT_EQ(n_vesta::GETPOLYANSWER(set.path(), "ann", "-", 0, 5, 1), std::numeric_limits<std::int32_t>::min());  // -inf
  // Converting a double outside the integer's range is undefined in C++, so realToLong must test
  // for range and NaN before it casts.
  EXPECT_EQ(n_vesta::realToLong(1e20), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(n_vesta::realToLong(-1e20), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(n_vesta::realToLong(std::nan("")), 0);
}

TEST(UtilityExports, FixedTexts) {
  EXPECT_EQ(n_vesta::PINGPLUV(), "OK");
  EXPECT_EQ(n_vesta::SENDSMTP(), "");
  std::string help = n_vesta::GETHELPSTR();
  // 42 is the length of the first entry with its line end, and 54 below that of the last one; both
  // change with the wording. Five line feeds mean that the last entry is ended like the others.
  EXPECT_EQ(help.substr(0, 42), "GetCityList(String PLUVPath,String User)\r\n");
  EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 5);
  EXPECT_EQ(help.substr(help.size() - 54), "Feldamo(String PLUVPath,String User, String Inv_Num)\r\n");
}

TEST(UtilityExports, EdiPassThroughsAnswerProcessRan) {
  OrderDataSet set;
  // Starts at a value that is neither success nor failure, so an answer that leaves it unset
  // cannot pass.
  int success = -1;
  EXPECT_EQ(OrderDataSet::message(n_vesta::EC_PROCESSDOCS(set.path(), "ann"), &success), "Process Ran");
  EXPECT_EQ(success, 1);
  EXPECT_EQ(OrderDataSet::message(n_vesta::EC_PROCESSINBOUND850(set.path(), "**UNKNOWN**")),
            "Function Not available To User.");
}

TEST(UtilityExports, SetUpOfTheSqlLogin) {
  OrderDataSet set;
  std::filesystem::current_path(set.data.folder());  // KLSETUP's data set is the current folder
  n_vesta::SETSERVER_DB(fixture::sqlClusterFolder(), set.database.name());
  EXPECT_EQ(n_vesta::KLSETUP("wrong"), 0);
  // Checked before the accepted call, so the missing log speaks for the refused one alone.
  EXPECT_FALSE(std::filesystem::exists(set.data.folder() / "APILog.txt"));
  EXPECT_EQ(n_vesta::KLSETUP("7B3E90C1A5D24F68B0E17C93A2F5D846"), 1);

  // Host texts reach libpq only as values: a server naming another database reaches none.
  n_vesta::SETSERVER_DB(fixture::sqlClusterFolder() + " dbname=postgres", set.database.name());
  EXPECT_EQ(n_vesta::KLSETUP("7B3E90C1A5D24F68B0E17C93A2F5D846"), 0);
  // The quote would end a quoted identifier if the name were pasted into a statement; such a name
  // is answered with 0.
  n_vesta::SETSERVER_DB(fixture::sqlClusterFolder(), "x\" TO PUBLIC; --");
  EXPECT_EQ(n_vesta::KLSETUP("7B3E90C1A5D24F68B0E17C93A2F5D846"), 0);
  // A comma would shift the parts of the probe's owner: here it would probe the data set's own
  // database while the login was made for "postgres".
  n_vesta::SETSERVER_DB(fixture::sqlClusterFolder() + "," + set.database.name() + ",KELVOLOGON", "postgres");
  EXPECT_EQ(n_vesta::KLSETUP("7B3E90C1A5D24F68B0E17C93A2F5D846"), 0);
}

// The login's password never reaches the server as text: the statement that creates the login
// carries the password's verifier, so a server that logs every statement logs no password.
TEST(UtilityExports, TheSqlLoginIsMadeWithAVerifierNotItsPassword) {
  OrderDataSet set;
  // A database's setting takes effect for sessions opened after it, which is why the open
  // connections are closed next.
  fixture::runOnCluster("ALTER DATABASE " + set.database.name() + " SET log_statement = 'all'");
  rt::closeSqlConnections();  // new sessions log their statements
  std::filesystem::path serverLog = std::filesystem::path(fixture::sqlClusterFolder()) / "server.log";
  // The cluster's log already holds earlier text. Its size now marks where the statements of this
  // test begin, and reading starts there.
  std::uintmax_t logStart = std::filesystem::file_size(serverLog);
  std::filesystem::current_path(set.data.folder());  // KLSETUP's data set is the current folder
  n_vesta::SETSERVER_DB(fixture::sqlClusterFolder(), set.database.name());
  EXPECT_EQ(n_vesta::KLSETUP("7B3E90C1A5D24F68B0E17C93A2F5D846"), 1);

  std::ifstream in(serverLog);
  in.seekg(static_cast<std::streamoff>(logStart));
  std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // This check must accompany the next one: it proves that the log caught the statement, without
  // which a missing password would prove nothing. The text after the role name is the start of a
  // SCRAM verifier with 4096 iterations.
  EXPECT_NE(logged.find("CREATE ROLE \"KELVOLOGON\" LOGIN PASSWORD 'SCRAM-SHA-256$4096:"), std::string::npos) << logged;
  EXPECT_EQ(logged.find(kelvoLogonPassword()), std::string::npos);
}

TEST(UtilityExports, MailIsConfiguredOnlyWithEveryValueAndNoOutlook) {
  OrderDataSet set;
  n_vesta::GETCITYLIST(set.path(), "ann");  // the set-up that SMTPEMAILCONFIGURED relies on
  EXPECT_EQ(n_vesta::SMTPEMAILCONFIGURED(), "false");
  // The login name and password are stored encrypted, the server and the sender's address as plain
  // text. With these four values the answer turns to "true".
  set.data.ini("MINTA.INI", "MOLVEX OPTIONS", "EMAIL-LoginAuthenticationPassword", encryptMailSecret("secret"))
      .ini("MINTA.INI", "MOLVEX OPTIONS", "EMAIL-LoginAuthenticationName", encryptMailSecret("mailer"))
      .ini("MINTA.INI", "MOLVEX OPTIONS", "EMAIL-SMTPServer", "smtp.example")
      .ini("MINTA.INI", "MOLVEX OPTIONS", "EMAIL-YourEMailAddress", "shop@example");
  EXPECT_EQ(n_vesta::SMTPEMAILCONFIGURED(), "true");
  // Outlook overrides a complete set of mail values.
  set.data.ini("MINTA.INI", "MOLVEX OPTIONS", "EMAIL-UseOutlook", "1");
  EXPECT_EQ(n_vesta::SMTPEMAILCONFIGURED(), "false");
  // Outlook is switched off again so that the name, which does not decrypt, is the one cause of
  // the "false" below.
  set.data.ini("MINTA.INI", "MOLVEX OPTIONS", "EMAIL-UseOutlook", "0")
      .ini("MINTA.INI", "MOLVEX OPTIONS", "EMAIL-LoginAuthenticationName", "not encrypted");
  EXPECT_EQ(n_vesta::SMTPEMAILCONFIGURED(), "false");
}

TEST(DocumentExports, SalesLeadAmountsMustBeNumbers) {
  OrderDataSet set;
  for (double amount :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    int success = -1;
    EXPECT_EQ(
        OrderDataSet::message(n_vesta::CREATESALESLEAD(set.path(), "ann", 7, 1, "Carpet", amount, 1, 1), &success),
        "The amount must be a number.")
        << amount;
    EXPECT_EQ(success, 0);
  }
  // SqlQuery works on the owner chosen for the thread, so this comes before the count. Zero rows
  // show that the refused calls stored nothing.
  rt::useSqlOwner(set.database.owner());
  EXPECT_EQ(rt::SqlQuery("SELECT count(*) FROM dbo.cmups").scalar(), "0");
}

TEST(DocumentExports, SalesLeadsAreValidatedAndImportedOnlyFromTheDataSet) {
  OrderDataSet set;
  int success = -1;
  OrderDataSet::message(n_vesta::CREATESALESLEAD(set.path(), "ann", 7, 258, "Carpet", 120.5, 3, 2), &success);
  EXPECT_EQ(success, 1);
  // Validation does not stop at the first fault: both messages come back, joined by a line break.
  EXPECT_EQ(OrderDataSet::message(n_vesta::CREATESALESLEAD(set.path(), "ann", 0, 1, "", 1, 1, 1), &success),
            "A sales person is required.\r\nA description is required.");
  EXPECT_EQ(success, 0);
  rt::useSqlOwner(set.database.owner());
  EXPECT_EQ(rt::SqlQuery("SELECT leadsource || ' ' || leadkind || ' ' || leadstate || ' ' || enteredby FROM dbo.cmups")
                .scalar(),
            "2 99 2 ann");

  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the import opens it.
  std::ofstream(set.data.folder() / "leads.xml")
      << "<Leads><Lead><SalesPerson>4</SalesPerson><Description>Tile</Description></Lead></Leads>";
  // A well-formed file outside the data set: when its full path is refused below, the reason is
  // where it lies and not that it is missing.
  std::ofstream(set.scratch.path() / "x") << "<Leads/>";
  // The name is taken relative to the data set's folder. A successful import answers with an empty
  // message, so success has to be read from the flag.
  EXPECT_EQ(OrderDataSet::message(n_vesta::IMPORTSALESLEAD(set.path(), "ann", "leads.xml"), &success), "");
  EXPECT_EQ(success, 1);
  for (const std::string& outside :
       std::vector<std::string>{"../x", (set.scratch.path() / "x").string(), "/etc/passwd", ""}) {
    OrderDataSet::message(n_vesta::IMPORTSALESLEAD(set.path(), "ann", outside), &success);
    EXPECT_EQ(success, 0) << outside;
  }
}

}  // namespace

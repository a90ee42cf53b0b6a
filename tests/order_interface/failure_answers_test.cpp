// A statement that fails is answered as a failure with its error: never as a success with zeros or
// nothing, with a table that cannot be read or a connection the server ends between or during
// calls. A statement that finds no row keeps its success answer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "order_interface/n_vesta_exports.h"
#include "runtime/data/sql_server.h"
#include "suite/tenlor/key_value_tables.h"
#include "tests/order_interface/line_data_set.h"

namespace {

using fixture::OrderDataSet;

// A data set with a tax rate, two cities and one invoice with a line, and the right answers of
// the exports on it.
struct AnsweringSet {
  AnsweringSet() {
    TaxRateRecord rate;
    rate.Store = 1;
    rate.SalesRate = 5;
    rate.MiscRate = 1;
    rate.UseRate = 2;
    fixture::addRows(set, TaxRateDecl, std::vector{rate});
    set.data.rows(CountyDecl, std::span<const CountyRecord>(std::vector{fixture::city("Alpha", "AA", "A", "1"),
                                                                        fixture::city("Beta", "BB", "B", "2")}));
    fixture::addRows(set, HeaderDecl, std::vector{fixture::invoice(1, "INV1")});
    auto line = fixture::line("INV1", 1, "200", 2);
    line.Extension = 30;
    fixture::addRows(set, CustLineDecl, std::vector{line});
    UserListRecord user;
    user.User = "ann";
    user.PLUVName = "Harbour Floors";
    fixture::addRows(set, UserListDecl, std::vector{user});
  }

  std::string tax() { return n_vesta::GETTAX(set.path(), "ann", 1, "Harbour", "HB", "1", 100, 50, 10, 1); }
  std::string cities() { return std::string(n_vesta::GETCITYLIST(set.path(), "ann")); }
  std::string totals() { return n_vesta::FELDAMO_EXT(set.path(), "ann", "INV1"); }
  std::string parameters() { return n_vesta::GETPARAMETERS(set.path(), "ann"); }
  std::string name() { return n_vesta::FORMATCUSTOMERNAME(set.path(), "ann", "Ann", "Lee"); }

  OrderDataSet set;
};

// The failure answer: one result, success 0, a message.
void expectFailure(const std::string& answer, std::string_view what) {
  int success = -1;
  std::string message = OrderDataSet::message(answer, &success);
  EXPECT_EQ(success, 0) << what << ": " << answer;
  EXPECT_FALSE(message.empty()) << what;
}

std::string child(const std::string& answer, const char* root, const char* element) {
  return OrderDataSet::payload(answer)->child(root).child(element).text().get();
}

// The right answers of AnsweringSet, checked in full.
void expectRightTax(const std::string& answer) {
  auto document = OrderDataSet::payload(answer);
  pugi::xml_node info = document->child("TaxInfo");
  EXPECT_STREQ(info.child("SalesTax").text().get(), "0.5") << answer;
  EXPECT_STREQ(info.child("MiscTax").text().get(), "1.6") << answer;
  EXPECT_STREQ(info.child("UseTax").text().get(), "2") << answer;
}
void expectRightCities(const std::string& answer) {
  auto document = OrderDataSet::payload(answer);
  std::string names;
  for (pugi::xml_node info : document->child("Cities").children("CityInfo"))
    names += info.child("JOB_CITY").text().get();
  EXPECT_EQ(names, "AlphaBeta") << answer;
}
void expectRightTotals(const std::string& answer) {
  auto document = OrderDataSet::payload(answer);
  pugi::xml_node total = document->child("Wrapper").child("Total");
  EXPECT_STREQ(total.child("Mat_Only").text().get(), "30") << answer;
  EXPECT_STREQ(total.child("CC_Tax").text().get(), "1.5") << answer;
  EXPECT_STREQ(total.child("MiscTax").text().get(), "0.3") << answer;
  EXPECT_STREQ(total.child("Grand_Inv_Total").text().get(), "31.8") << answer;
}
void expectRightParameters(const std::string& answer) {
  auto document = OrderDataSet::payload(answer);
  EXPECT_STREQ(document->child("Parameters").child("PLUVName").text().get(), "Harbour Floors") << answer;
  EXPECT_STREQ(document->child("Parameters").child("StoreList").name(), "StoreList") << answer;
}
void expectRightName(const std::string& answer) { EXPECT_EQ(child(answer, "String", "CustomerName"), "Lee, Ann"); }

// The right answer, or a failure: never anything else.
template <class Right>
void expectRightOrFailure(const std::string& answer, Right right, std::string_view what) {
  int success = -1;
  OrderDataSet::message(answer, &success);
  if (success == 0) return expectFailure(answer, what);
  right(answer);
}

void renameTable(OrderDataSet& set, std::string_view from, std::string_view to) {
  fixture::scalar(set, "ALTER TABLE dbo." + std::string(from) + " RENAME TO " + std::string(to));
}

TEST(FailureAnswers, ATableThatCannotBeReadIsAFailureNeverZerosOrNothing) {
  AnsweringSet answering;
  OrderDataSet& set = answering.set;
  expectRightTax(answering.tax());
  expectRightCities(answering.cities());
  expectRightTotals(answering.totals());
  expectRightParameters(answering.parameters());

  renameTable(set, "TaxRate", "TaxRateGone");
  expectFailure(answering.tax(), "GETTAX");
  expectFailure(answering.totals(), "FELDAMO_EXT without rates");
  renameTable(set, "TaxRateGone", "TaxRate");
  renameTable(set, "County", "CountyGone");
  expectFailure(answering.cities(), "GETCITYLIST");
  renameTable(set, "CountyGone", "County");
  renameTable(set, "CustLine", "CustLineGone");
  expectFailure(answering.totals(), "FELDAMO_EXT without lines");
  renameTable(set, "CustLineGone", "CustLine");
  renameTable(set, "UserList", "UserListGone");
  expectFailure(answering.parameters(), "GETPARAMETERS");
  renameTable(set, "UserListGone", "UserList");
  expectRightName(answering.name());

  // What failed stored nothing; with the tables back every answer is right again.
  expectRightTax(answering.tax());
  expectRightCities(answering.cities());
  expectRightTotals(answering.totals());
  expectRightParameters(answering.parameters());

  // A table the data set's user may not read: its parameters are a failure, not their defaults.
  std::string clerk = "clerk_" + set.database.name();
  fixture::runOnCluster("CREATE ROLE " + clerk + " LOGIN");
  fixture::scalar(set, "GRANT USAGE ON SCHEMA dbo TO " + clerk);
  fixture::scalar(set, "GRANT SELECT, INSERT, UPDATE ON ALL TABLES IN SCHEMA dbo TO " + clerk);
  fixture::scalar(set, "REVOKE SELECT ON dbo.RSysConfig FROM " + clerk);
  set.data.ini("PLUV.INI", "Database", "User", clerk);
  expectFailure(answering.parameters(), "GETPARAMETERS without RSysConfig");
  fixture::scalar(set, "GRANT SELECT ON dbo.RSysConfig TO " + clerk);
  expectRightParameters(answering.parameters());
  rt::closeSqlConnections();
  fixture::scalar(set, "DROP OWNED BY " + clerk);
  rt::closeSqlConnections();
  fixture::runOnCluster("DROP ROLE " + clerk);
}

TEST(FailureAnswers, StatementsThatFindNoRowKeepTheirAnswers) {
  OrderDataSet set;
  auto tax = OrderDataSet::payload(n_vesta::GETTAX(set.path(), "ann", 1, "Harbour", "HB", "1", 100, 50, 10, 1));
  EXPECT_STREQ(tax->child("TaxInfo").child("SalesTax").text().get(), "0");
  auto cities = OrderDataSet::payload(std::string(n_vesta::GETCITYLIST(set.path(), "ann")));
  EXPECT_FALSE(cities->child("Cities").first_child());
  auto parameters = OrderDataSet::payload(n_vesta::GETPARAMETERS(set.path(), "nobody"));
  EXPECT_STREQ(parameters->child("Parameters").child("PLUVName").text().get(), "");
  EXPECT_EQ(OrderDataSet::message(n_vesta::FELDAMO_EXT(set.path(), "ann", "INV9")), "Invoice Not Found");
}

// A data-set path that names no folder: no data set, so no parameters to answer.
TEST(FailureAnswers, ParametersOfADataSetFolderThatIsNotThereAreAFailure) {
  OrderDataSet set;
  int success = -1;
  EXPECT_EQ(
      OrderDataSet::message(n_vesta::GETPARAMETERS((set.scratch.path() / "NoSuchDataSet").string(), "ann"), &success),
      "The data-set folder is not found.");
  EXPECT_EQ(success, 0);
}

// Ends every connection to the data set's database but the caller's.
void endLibraryConnections(const OrderDataSet& set) {
  fixture::runOnCluster("DO $$BEGIN PERFORM pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                        set.database.name() + "' AND pid <> pg_backend_pid(); END$$");
}

TEST(FailureAnswers, AConnectionEndedBetweenCallsGivesTheRightAnswerOrAFailure) {
  AnsweringSet answering;
  struct Export {
    std::string_view what;
    std::function<std::string()> call;
    std::function<void(const std::string&)> right;
  };
  const Export exports[] = {
      {"GETTAX", [&] { return answering.tax(); }, expectRightTax},
      {"GETCITYLIST", [&] { return answering.cities(); }, expectRightCities},
      {"FELDAMO_EXT", [&] { return answering.totals(); }, expectRightTotals},
      {"GETPARAMETERS", [&] { return answering.parameters(); }, expectRightParameters},
      {"FORMATCUSTOMERNAME", [&] { return answering.name(); }, expectRightName},
  };
  for (const Export& exported : exports) {
    exported.right(exported.call());
    endLibraryConnections(answering.set);
    expectRightOrFailure(exported.call(), exported.right, exported.what);
    exported.right(exported.call());  // the next call connects afresh
  }
}

// Eight host threads call while the server ends the library's connections again and again, so
// that connections end in the middle of calls: every answer is the right one or a failure.
TEST(FailureAnswers, ConnectionsEndedDuringCallsOfEightThreadsGiveTheRightAnswerOrAFailure) {
  AnsweringSet answering;
  constexpr int threads = 8;
  constexpr int endings = 30;
  std::atomic<int> ended{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> hosts;
  for (int n = 0; n < threads; ++n) {
    hosts.emplace_back([&, n] {
      for (int call = 0; call < 10 || ended < endings; ++call) {
        auto check = [&](const std::string& answer, auto right, std::string_view what) {
          int success = -1;
          OrderDataSet::message(answer, &success);
          if (success == 0) ++failures;
          expectRightOrFailure(answer, right, what);
        };
        switch ((n + call) % 5) {
          case 0: check(answering.tax(), expectRightTax, "GETTAX"); break;
          case 1: check(answering.cities(), expectRightCities, "GETCITYLIST"); break;
          case 2: check(answering.totals(), expectRightTotals, "FELDAMO_EXT"); break;
          case 3: check(answering.parameters(), expectRightParameters, "GETPARAMETERS"); break;
          default: check(answering.name(), expectRightName, "FORMATCUSTOMERNAME"); break;
        }
      }
      rt::closeSqlConnections();
    });
  }
  while (ended < endings) {
    endLibraryConnections(answering.set);
    ++ended;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // pace the endings across the calls
  }
  for (std::thread& host : hosts) host.join();
  EXPECT_GT(failures, 0);  // connections did end under calls
}

}  // namespace

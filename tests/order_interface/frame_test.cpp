// The frame of the exports: the user check, the first-call initialisation, the start and stop of
// the libraries, results that carry every text XML can carry and parse strictly, a progress log no
// text can forge lines into, and calls of several threads on two data sets.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "suite/business/business_libraries.h"
#include "suite/business/corvel.h"
#include "suite/tenlor/api_log.h"
#include "suite/tenlor/key_value_tables.h"
#include "suite/tenlor/tenlor_globals.h"
#include "tests/order_interface/data_set_fixture.h"
#include "tests/order_interface/line_data_set.h"
#include "tests/order_interface/strict_xml.h"

namespace {

using fixture::OrderDataSet;

std::vector<std::string> logLines(const OrderDataSet& set) {
  std::ifstream in(set.data.folder() / "APILog.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Without the date and time stamp (20 characters).
    lines.push_back(line.size() > 20 ? line.substr(20) : line);
  }
  return lines;
}

TEST(NVestaFrame, UnknownUserIsRefusedOnlyByItsExactName) {
  EXPECT_FALSE(n_vesta::Internal_FunctionAvailable("AddOrderLine", "**UNKNOWN**  "));
  EXPECT_TRUE(n_vesta::Internal_FunctionAvailable("AddOrderLine", "**unknown**"));
  EXPECT_TRUE(n_vesta::Internal_FunctionAvailable("AddOrderLine", "  **UNKNOWN**"));
  int success = -1;
  EXPECT_EQ(OrderDataSet::message(n_vesta::GetFunctionNotAvailableXML(), &success), "Function Not available To User.");
  EXPECT_EQ(success, 0);
}

TEST(NVestaFrame, RefusedUserGetsNoWorkButTheLogEntriesOfTheFrame) {
  OrderDataSet set;
  std::string reply =
      n_vesta::ADDORDERHEADER(set.path(), "**UNKNOWN**", "<Rows><Row><DocNumber>1</DocNumber></Row></Rows>", "X");
  EXPECT_EQ(OrderDataSet::message(reply), "Function Not available To User.");
  EXPECT_EQ(logLines(set),
            (std::vector<std::string>{"**UNKNOWN** Start Add Header NVESTA 1", "**UNKNOWN** Add Header NVESTA 4",
                                      "**UNKNOWN** End Add Header NVESTA"}));

  // An accepted user stores the row and logs all five entries.
  std::filesystem::remove(set.data.folder() / "APILog.txt");
  reply = n_vesta::ADDORDERHEADER(set.path(), "ann", "<Rows><Row><DocNumber>1</DocNumber></Row></Rows>", "X");
  int success = -1;
  EXPECT_EQ(OrderDataSet::message(reply, &success), "");
  EXPECT_EQ(success, 1);
  EXPECT_EQ(logLines(set).size(), 5U);
  // The same document again is refused by the import, inside its reply.
  reply = n_vesta::ADDORDERHEADER(set.path(), "ann", "<Rows><Row><DocNumber>1</DocNumber></Row></Rows>", "X");
  EXPECT_EQ(OrderDataSet::message(reply, &success), "OrderHeader: the row is already stored.");
  EXPECT_EQ(success, 0);
}

TEST(NVestaFrame, NoTextForgesALineOfTheProgressLog) {
  OrderDataSet set;
  n_vesta::ADDORDERHEADER(set.path(), "ann\n2099-01-01 00:00:00 admin FORGED ENTRY", "<Rows/>", "X");
  std::vector<std::string> lines = logLines(set);
  ASSERT_EQ(lines.size(), 5U);
  EXPECT_EQ(lines[0], "ann\\x0A2099-01-01 00:00:00 admin FORGED ENTRY Start Add Header NVESTA 1");

  // The class library's messages and the echo of a visible host alike; a backslash is doubled,
  // so that a typed "\x0A" cannot pass for a written line break.
  std::filesystem::remove(set.data.folder() / "APILog.txt");
  GLO_NVESTA_USERNAME = "b\\x0Ab";
  setApiLogVisible(true);
  testing::internal::CaptureStderr();
  NOMESSAGE("Disk\r\nfull\x1B[2J\x7F", "Cap\ttion");
  std::string echoed = testing::internal::GetCapturedStderr();
  setApiLogVisible(false);
  std::string expected = "b\\\\x0Ab Cap\\x09tion: Disk\\x0D\\x0Afull\\x1B[2J\\x7F";
  EXPECT_EQ(logLines(set), std::vector<std::string>{expected});
  EXPECT_EQ(echoed.size() > 20 ? echoed.substr(20) : echoed, expected + "\n");
}

TEST(NVestaFrame, InitialisesTheLibrariesOnceAndStopsThemOnce) {
  n_vesta::NVestaInit(nullptr, nullptr);
  n_vesta::NVestaInit(nullptr, nullptr);
  n_vesta::NVestaKill();
  n_vesta::NVestaKill();
  n_vesta::NVestaInit(nullptr, nullptr);
  std::vector<std::string> expected;
  for (const char* library :
       {"CORVEL", "MINTA", "MINTAUTIL", "PRAVIS", "TENLOR", "WEXBRA", "CAMBRIL", "ORSTEN", "FELDAMO"})
    expected.push_back(std::string(library) + ":INIT(null)");
  for (const char* library :
       {"CORVEL", "MINTA", "MINTAUTIL", "PRAVIS", "TENLOR", "WEXBRA", "CAMBRIL", "ORSTEN", "FELDAMO"})
    expected.push_back(std::string(library) + ":KILL");
  EXPECT_EQ(business::libraryJournal(), expected);
}

TEST(NVestaFrame, FirstCallInitialisationRunsOnceAndOnEveryParametersCall) {
  OrderDataSet set;
  EXPECT_EQ(corvel::initPluvCount(), 0);
  n_vesta::FORMATTELEPHONE(set.path(), "ann", "5551234567");
  n_vesta::GETCITYLIST(set.path(), "ann");
  EXPECT_EQ(corvel::initPluvCount(), 1);
  n_vesta::GETPARAMETERS(set.path(), "ann");
  n_vesta::GETPARAMETERS(set.path(), "ann");
  EXPECT_EQ(corvel::initPluvCount(), 3);
  n_vesta::GETCITYLIST(set.path(), "ann");
  EXPECT_EQ(corvel::initPluvCount(), 3);
  // PINGPLUV and the other utility exports without set-up run none.
  EXPECT_EQ(n_vesta::PINGPLUV(), "OK");
  EXPECT_EQ(corvel::initPluvCount(), 3);
}

// Texts that XML 1.0 can carry come back unchanged, and every answer parses under a strict reader.
// (What it cannot carry is replaced: answer_texts_test.cpp.)
TEST(NVestaFrame, TextsXmlCanCarrySurviveUnchangedAndEveryAnswerParses) {
  OrderDataSet set;
  for (std::string text :
       {"a <&]]> b \"c\" 'd' \xC3\xA9", "tab\tline\nreturn\r\nend", "\x7F \xC2\x85 \xEF\xBF\xBD \xEF\xBF\xBC",
        "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xEE\x80\x80", "&#1; &amp;"}) {
    std::string payload = n_vesta::CreatePayload(text);
    EXPECT_EQ(fixture::answerError(payload), "") << payload;
    EXPECT_EQ(OrderDataSet::message(payload), text);
    EXPECT_EQ(OrderDataSet::message(n_vesta::GetErrorXML(text + "   ")), text);
    std::string telephone = n_vesta::FORMATTELEPHONE(set.path(), "ann", text);
    EXPECT_EQ(fixture::answerError(telephone), "") << telephone;
    EXPECT_EQ(OrderDataSet::payload(telephone)->child("String").child("Telephone").text().get(), text);
  }
}

TEST(NVestaFrame, CallsOfEightThreadsOnTwoDataSetsKeepTheirOwnDataAndUser) {
  OrderDataSet north("North");
  OrderDataSet south("South");
  north.data.rows(CountyDecl, std::span<const CountyRecord>(std::vector{fixture::city("Northville", "NV", "N", "1")}));
  south.data.rows(CountyDecl, std::span<const CountyRecord>(std::vector{fixture::city("Southport", "SP", "S", "2")}));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      OrderDataSet& set = t % 2 == 0 ? north : south;
      std::string expected = t % 2 == 0 ? "Northville" : "Southport";
      std::string user = "user" + std::to_string(t);
      for (int i = 0; i < 25; ++i) {
        auto cities = OrderDataSet::payload(std::string(n_vesta::GETCITYLIST(set.path(), user)));
        if (cities->child("Cities").child("CityInfo").child("JOB_CITY").text().get() != expected) ++wrong;
        std::string reply = n_vesta::ORDER_GETAPILOCK(set.path(), user, "D" + std::to_string(t * 100 + i));
        int success = -1;
        OrderDataSet::message(reply, &success);
        if (success != 1) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  // Every lock landed in its own data set under its own user.
  for (OrderDataSet* set : {&north, &south}) {
    rt::useSqlOwner(set->database.owner());
    rt::SqlQuery wrongPlace("SELECT count(*) FROM dbo.apilock WHERE right(lockedby, 1)::int % 2 <> $1");
    wrongPlace.add(std::int64_t{set == &north ? 0 : 1});
    EXPECT_EQ(wrongPlace.scalar(), "0");
    rt::SqlQuery all("SELECT count(*) FROM dbo.apilock");
    EXPECT_EQ(all.scalar(), "100");
  }
}

TEST(NVestaFrame, ApiLocksAreTakenOnceAndReleasedWithTheirToken) {
  OrderDataSet set;
  int success = -1;
  std::string token = OrderDataSet::message(n_vesta::QUOTE_GETAPILOCK(set.path(), "ann", "Q1"), &success);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(OrderDataSet::message(n_vesta::QUOTE_GETAPILOCK(set.path(), "ann", "Q1")), token);
  EXPECT_EQ(OrderDataSet::message(n_vesta::QUOTE_GETAPILOCK(set.path(), "bob", "Q1"), &success),
            "Quote Q1 is locked by ann.");
  EXPECT_EQ(success, 0);
  OrderDataSet::message(n_vesta::QUOTE_RELEASEAPILOCK(set.path(), "ann", "Q1", "wrong"), &success);
  EXPECT_EQ(success, 0);
  OrderDataSet::message(n_vesta::QUOTE_RELEASEAPILOCK(set.path(), "ann", "Q1", token), &success);
  EXPECT_EQ(success, 1);
  OrderDataSet::message(n_vesta::QUOTE_GETAPILOCK(set.path(), "bob", "Q1"), &success);
  EXPECT_EQ(success, 1);
}

// A thread's calls read the parameters of their own data set, call after call and from one data
// set to the other; a call whose parameter table was taken away since the last call answers the
// defaults, and the next one after its return reads it again.
TEST(NVestaFrame, EachCallReadsTheParametersOfItsOwnDataSet) {
  OrderDataSet north("North");
  OrderDataSet south("South");
  north.data.parameter(PosConfigDecl, "10", "1");
  south.data.parameter(PosConfigDecl, "209", "1");
  auto parameters = [](const OrderDataSet& set) {
    auto document = OrderDataSet::payload(n_vesta::GETPARAMETERS(set.path(), "ann"));
    pugi::xml_node answer = document->child("Parameters");
    return std::string(answer.child("UsePriceLevel").text().get()) + answer.child("ContractTypePrompt").text().get();
  };
  EXPECT_EQ(parameters(north), "10");
  EXPECT_EQ(parameters(north), "10");
  EXPECT_EQ(parameters(south), "01");
  EXPECT_EQ(parameters(north), "10");
  fixture::scalar(north, "ALTER TABLE dbo.PosConfig RENAME TO PosConfigGone");
  EXPECT_EQ(parameters(north), "00");
  fixture::scalar(north, "ALTER TABLE dbo.PosConfigGone RENAME TO PosConfig");
  EXPECT_EQ(parameters(north), "10");
}

}  // namespace

// The Central upgrade of a conversion run: the steps an old data version needs, each rewriting
// its records with every byte kept but the ones it places, record 30 stamped last; a failed write
// stops the run and leaves the old version for a rerun.
#include <gtest/gtest.h>

#include <set>

#include "runtime/data/transaction.h"
#include "tests/conversion/check_run.h"
#include "tests/support/child_process.h"

namespace conv {
namespace {

using convtest::CheckRun;
using namespace rt::ui;

// Central records 1 to 29 but the left-out ones, each filled with bytes of its own (record 4's
// byte 230 set), and record 30 with the data version.
std::vector<CentralRecord> centralOf(fixture::DataVersionMark version, const std::set<int>& leftOut = {}) {
  std::vector<CentralRecord> records;
  for (int n = 1; n <= 29; ++n) {
    if (leftOut.contains(n)) continue;
    CentralRecord record;
    record.NUM = static_cast<rt::Byte>(n);
    std::string body(250, static_cast<char>('A' + n % 26));
    body[2] = static_cast<char>(0xF0 + n % 16);
    if (n == 4) body[228] = '\x01';
    record.BODY = body;
    records.push_back(record);
  }
  records.push_back(fixture::centralRecords("", version).back());
  return records;
}

struct CentralTest : CheckRun {
  CentralTest() { plan({}); }
  void central(const std::vector<CentralRecord>& records) {
    installation.build().table(CentralDecl, "DATA\\C1\\Central.BTV", std::span<const CentralRecord>(records));
  }
  std::vector<CentralRecord> stored() const {
    return fixture::stored<CentralRecord>(convtest::at(CentralDecl, folder() / "Central.BTV"), CEN_K__);
  }
  C30Record version() const {
    C30Record record;
    centralToOverlay(stored().back(), record);
    return record;
  }
  bool converted(std::string_view from) const {
    return logHas("Converted Central from data version " + std::string(from) + " to v10.2.8915 (25).");
  }
};

TEST_F(CentralTest, AnOldVersionRunsTheStepsAboveItAndIsStampedLast) {
  struct Case {
    fixture::DataVersionMark mark;
    std::set<int> leftOut;  // records no step of the version may touch
    std::string from;       // the log's "from" part; empty: no upgrade
    bool lastFlagCleared;
  } cases[] = {
      {{true, 25, "10.2.8915"}, {}, "", false},
      {{false, 0, ""}, {}, "8.0.2120 or earlier (0)", true},
      {{true, 10, "9.0.CR3.26"}, {1, 2, 9, 10, 11, 20, 24, 26}, "9.0.CR3.26 (10)", true},
      {{true, 19, "9.1.0101"}, {1, 2, 3, 4, 9, 10, 11, 18, 20, 22, 24, 26}, "9.1.0101 (19)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark.version);
    std::vector<CentralRecord> before = centralOf(c.mark, c.leftOut);
    central(before);
    run();
    EXPECT_EQ(ExitStatus, 0);
    EXPECT_TRUE(shown.empty());
    std::vector<CentralRecord> after = stored();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i + 1 < after.size(); ++i) {
      CentralRecord expected = before[i];
      if (expected.NUM == 4 && c.lastFlagCleared) reinterpret_cast<char*>(&expected)[229] = 0;
      EXPECT_EQ(std::memcmp(&after[i], &expected, sizeof(CentralRecord)), 0) << "record " << int(expected.NUM);
    }
    C30Record stamped = version();
    if (c.from.empty()) {
      EXPECT_EQ(std::memcmp(&after.back(), &before.back(), sizeof(CentralRecord)), 0);
      std::vector<std::string> lines = log();
      EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                               [](const std::string& line) { return line.starts_with("Converted Central"); }));
    } else {
      EXPECT_TRUE(converted(c.from));
      EXPECT_EQ(stamped.DATAVERSIONID.view(), "DV");
      EXPECT_EQ(stamped.DATAVERSION, 25);
      EXPECT_EQ(stamped.DATAVERDESC.clipped(), "10.2.8915");
    }
  }
}

TEST_F(CentralTest, TheOldestDataStopsAtTheFirstStepWhoseRecordIsMissing) {
  // V1 to V4 run (V1 marks record 30 "DV" 0); V6 cannot read record 26.
  central(centralOf({false, 0, ""}, {26}));
  run();
  EXPECT_TRUE(shown.empty());  // silent: the error and the stop go to the logs
  EXPECT_TRUE(logHas("Unable to load Central 26 (error:35).  Error: 35 Record Not Found"));
  EXPECT_TRUE(debugHas("Unable to load Central 26 (error:35).  Error: 35 Record Not Found"));
  EXPECT_TRUE(debugHas("SM: Stopped: C1"));
  C30Record marked = version();
  EXPECT_EQ(marked.DATAVERSIONID.view(), "DV");
  EXPECT_EQ(marked.DATAVERSION, 0);
  EXPECT_EQ(ExitStatus, 1);
}

TEST_F(CentralTest, AFailedWriteKeepsTheOldVersionAndARerunRepeatsTheStep) {
  central(centralOf({true, 10, "9.0.CR3.26"}));
  rt::TableDecl held = convtest::at(CentralDecl, folder() / "Central.BTV");
  fixture::ChildProcess otherStation([&](const std::function<void()>& ready) {
    CentralRecord record;
    rt::Table table(held, record);
    table.open(rt::accessReadWriteDenyNone);
    rt::logout(1, {&table});  // holds every write to Central
    ready();
    rt::rollback();
    return 0;
  });
  otherStation.waitReady();
  run();
  otherStation.wait();
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(logHas("Unable to save Central 18 (error:32).  Error: 32 Record Is Already Locked"));
  EXPECT_TRUE(debugHas("SM: Stopped: C1"));
  EXPECT_EQ(ExitStatus, 1);
  EXPECT_EQ(version().DATAVERSION, 10);
  EXPECT_FALSE(converted("9.0.CR3.26 (10)"));

  convtest::resetConverter({"C1", "EXIT", "SILENT"});
  plan({});
  run();
  EXPECT_EQ(ExitStatus, 0);
  EXPECT_TRUE(converted("9.0.CR3.26 (10)"));
  EXPECT_EQ(version().DATAVERSION, 25);
}

}  // namespace
}  // namespace conv

// Read spans: another station commits while a long scan holds its reads, whether it writes from
// another thread or from the scan's own thread, whatever the span's renewal time;
// what a scan sees of records changed during it; views that read only some fields.
#include "runtime/data/read_span.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/text_file.h"
#include "runtime/data/transaction.h"
#include "runtime/data/view.h"
#include "tests/runtime/data/commit_tables.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
using fixture::ChildProcess;

#define LINE_FIELDS(F, G, X) F(Text, rt::String<60>)
RT_RECORD(LineRecord, LINE_FIELDS)
inline constexpr rt::TableDecl LineDecl{
    .label = "LOG", .prefix = "LOG", .driver = rt::Driver::Ascii, .file = "SPAN.LOG", .layout = &LineRecordLayout};

// Counters that forked stations and the test share.
template <class T>
T& sharedBetweenProcesses() {
  void* memory = mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return *new (memory) T{};
}

class ReadSpanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.create();
    table.open();
    table.stream();
    for (int id = 1; id <= kRecords; ++id) {
      RFS.SysID = id * 10;
      RFS.RFT_SysID = id % 7;
      RFS.SectionName = "Section " + std::to_string(id);
      table.add();
    }
    table.flush();
    ASSERT_EQ(rt::errorCode(), 0);
  }

  // Another station: its own instance of the same file, with a record buffer of its own.
  struct Station {
    KErfsRecord record{};
    rt::Table table{KErfsDecl, record};
    Station() { table.open(); }
    int add(std::int32_t id) {
      record.SysID = id;
      record.SectionName = "Added";
      table.add();
      return rt::errorCode();
    }
  };

  static constexpr int kRecords = 2000;
  fixture::ScratchFolder folder;
  KErfsRecord RFS;
  rt::Table table{KErfsDecl, RFS};
};

TEST_F(ReadSpanTest, AnotherThreadCommitsWhileALongScanRunsWhateverTheRenewalTime) {
  struct Case {
    std::chrono::milliseconds renewal;
    int expected;  // of each of the other station's writes
  };
  // A writer waiting for its turn ends the held read at the scan's next read, renewed or not.
  for (Case c : {Case{100ms, 0}, Case{60s, 0}}) {
    SCOPED_TRACE("renewed after " + std::to_string(c.renewal.count()) + " ms");
    std::atomic<bool> scanning = false, done = false;
    std::vector<int> errors;
    std::thread station([&] {
      Station other;
      while (!scanning) std::this_thread::yield();
      for (int i = 1; i <= 2; ++i) errors.push_back(other.add(100000 + static_cast<int>(c.renewal.count()) + i));
      done = true;
    });
    rt::ReadSpan reads({&table}, c.renewal);
    table.set(RFS_K__);
    table.next();
    scanning = true;
    while (!done) {
      table.next();
      if (rt::errorCode() == rt::errRecordNotAvailable) table.set(RFS_K__);
    }
    station.join();
    EXPECT_EQ(errors, std::vector<int>(2, c.expected));
  }
}

// Two other stations put records while the scan computes for 3 seconds between its reads, writing
// a text-file line every 20 ms meanwhile (a run-time call, but no read): their writes wait at most
// until the next such line, never long enough to fail.
TEST_F(ReadSpanTest, TwoStationsWritingWhileTheScanComputesSecondsBetweenReadsNeverGet32) {
  struct Counts {
    std::atomic<bool> stop;
    std::atomic<int> puts, failures, lastFailure;
  };
  Counts& counts = sharedBetweenProcesses<Counts>();
  auto station = [&counts](int id) {
    return [&counts, id](const std::function<void()>& ready) {
      KErfsRecord record{};
      rt::Table other(KErfsDecl, record);
      other.open();
      ready();
      while (!counts.stop) {
        record.SysID = id;
        other.get(RFS_K__);
        record.SectionName = "Put " + std::to_string(counts.puts);
        if (rt::errorCode() == 0) other.put();
        if (rt::errorCode() == 0) {
          ++counts.puts;
        } else {
          ++counts.failures;
          counts.lastFailure = rt::errorCode();
        }
      }
      return 0;
    };
  };
  ChildProcess first(station(10)), second(station(20));
  first.waitReady();
  second.waitReady();
  LineRecord line{};
  rt::TextFile log(LineDecl, line);
  log.create();
  log.open();
  {
    rt::ReadSpan reads({&table});
    table.set(RFS_K__);
    first.release();
    second.release();
    for (int scan = 0; scan < 2; ++scan) {
      for (int i = 0; i < 50; ++i) table.next();
      ASSERT_EQ(rt::errorCode(), 0);
      int putsBefore = counts.puts;
      for (auto until = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(20ms);  // computing
        line.Text = "computed";
        log.add();
      }
      EXPECT_GT(counts.puts, putsBefore) << "the stations wrote while the scan computed";
    }
  }
  counts.stop = true;
  first.wait();
  second.wait();
  EXPECT_EQ(counts.failures, 0) << "last failure " << counts.lastFailure;
}

// Another station commits one transaction over two tables again and again, raising record 1's
// generation in both; a scan reading both tables in one span sees them at different generations
// not markedly more often than reads without a span.
TEST(ReadSpanOfTwoTables, SeesAnotherStationsCommitOverBothHalfDoneAboutAsRarelyAsReadsWithoutOne) {
  fixture::ScratchFolder folder;
  for (int n = 0; n < 2; ++n) {
    fixture::GenerationRecord record{};
    rt::Table table(fixture::commitTableDecl(n, false), record);
    table.create();
    table.open();
    record.ID = 1;
    table.add();
  }
  std::atomic<bool>& stop = sharedBetweenProcesses<std::atomic<bool>>();
  ChildProcess writer([&stop](const std::function<void()>& ready) {
    fixture::GenerationRecord a{}, b{};
    rt::Table first(fixture::commitTableDecl(0, false), a), second(fixture::commitTableDecl(1, false), b);
    first.open();
    second.open();
    ready();
    for (int generation = 1; !stop; ++generation) {
      rt::logout(5, {&first, &second});
      for (auto [table, record] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
        record->ID = 1;
        table->get(fixture::GEN_K_ID);
        record->GENERATION = generation;
        table->put();
      }
      rt::commit();
      if (rt::errorCode() != 0) return 1;
    }
    return 0;
  });
  writer.waitReady();
  writer.release();
  fixture::GenerationRecord a{}, b{};
  rt::Table first(fixture::commitTableDecl(0, false), a), second(fixture::commitTableDecl(1, false), b);
  first.open();
  second.open();
  // Reads pairs for at least 1.5 s and until the station has committed more than 10 times since
  // the first pair (a busy machine commits more slowly), or for a minute at most; `committed`
  // counts the station's commits the reads met.
  auto readBoth = [&](int& halfDone, int& reads, std::int32_t& committed) {
    auto start = std::chrono::steady_clock::now();
    std::int32_t firstSeen = -1;
    for (;; ++reads) {
      a.ID = b.ID = 1;
      first.get(fixture::GEN_K_ID);
      second.get(fixture::GEN_K_ID);
      ASSERT_EQ(rt::errorCode(), 0);
      halfDone += a.GENERATION != b.GENERATION ? 1 : 0;
      if (firstSeen < 0) firstSeen = a.GENERATION;
      committed = a.GENERATION - firstSeen;
      auto elapsed = std::chrono::steady_clock::now() - start;
      if ((elapsed >= 1500ms && committed > 10) || elapsed >= 60s) break;
    }
  };
  int spanHalfDone = 0, spanReads = 0, plainHalfDone = 0, plainReads = 0;
  std::int32_t afterSpan = 0, afterPlain = 0;
  {
    rt::ReadSpan reads({&first, &second});
    readBoth(spanHalfDone, spanReads, afterSpan);
  }
  readBoth(plainHalfDone, plainReads, afterPlain);
  stop = true;
  EXPECT_EQ(writer.wait(), 0);
  EXPECT_GT(afterSpan, 10) << "the station committed while the span read";
  // A renewal between the two reads of a pair, as between a plain reader's two reads, may meet a
  // commit, so a few pairs are half done either way, at rates that differ by chance from run to
  // run. Held reads that did not begin together would show one table's older state for a whole
  // renewal, pair after pair: far more often than without a span, which the bound below (three
  // times the plain rate, or 1.5 % where that is lower) still catches.
  double spanRate = static_cast<double>(spanHalfDone) / spanReads;
  double plainRate = static_cast<double>(plainHalfDone) / plainReads;
  EXPECT_LE(spanRate, 3 * std::max(plainRate, 0.005))
      << spanHalfDone << " of " << spanReads << " reads in a span; without one " << plainHalfDone << " of "
      << plainReads;
}

TEST_F(ReadSpanTest, AWriteOfTheScanningThreadEndsItsHeldReadsFirst) {
  Station other;
  rt::ReadSpan reads({&table}, 60s);
  table.set(RFS_K__);
  table.next();
  EXPECT_EQ(other.add(5), 0) << "from the scan's own thread, as from a progress callback";
  table.next();
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(RFS.SysID, 20);
}

// A scan that renews its held read at every fetch of 8 rows, while another station adds a record
// ahead of the rows fetched and one behind the place read, changes one ahead, deletes one ahead
// and commits after each: every record that stays is read once, in key order; the one added ahead
// is met, the one added behind is not, the changed one reads changed, the deleted one is not met.
TEST_F(ReadSpanTest, ScanningOnContinuesFromTheLastKeyReadNeitherSkippingNorRepeating) {
  Station other;
  rt::ReadSpan reads({&table}, 0ms);
  rt::View view(table, RFS_K__);
  view.setReadAhead(8);
  view.open();
  view.set();
  std::vector<std::int32_t> read;
  while (true) {
    view.next();
    if (rt::errorCode() != 0) break;
    read.push_back(RFS.SysID);
    if (RFS.SysID == 5000) {
      EXPECT_EQ(other.add(5105), 0);  // ahead
      EXPECT_EQ(other.add(4995), 0);  // behind
      other.record.SysID = 9000;
      other.table.get(RFS_K__);
      other.record.SectionName = "Changed";
      other.table.put();
      EXPECT_EQ(rt::errorCode(), 0);
      other.record.SysID = 12000;
      other.table.get(RFS_K__);
      other.table.erase();
      EXPECT_EQ(rt::errorCode(), 0);
    }
    if (RFS.SysID == 9000) {
      EXPECT_EQ(RFS.SectionName.str(), "Changed");
    }
  }
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  std::vector<std::int32_t> expected;
  for (int id = 1; id <= kRecords; ++id) {
    if (id * 10 != 12000) expected.push_back(id * 10);
    if (id * 10 == 5100) expected.push_back(5105);
  }
  EXPECT_EQ(read, expected);
}

TEST_F(ReadSpanTest, AViewReadsOnlyTheFieldsItNamesAndSuchARecordIsNotPutNorPlacedInAKey) {
  rt::View view(table, RFS_K_RFT);
  view.setFields(RFS.SysID);
  view.open();
  ASSERT_EQ(rt::errorCode(), 0);
  view.set();
  view.next();
  ASSERT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(RFS.RFT_SysID, 0) << "the key's fields are read";
  EXPECT_EQ(RFS.SectionName.str(), "Section 1001") << "the key's fields are read";
  EXPECT_EQ(RFS.SysID, 10010);
  table.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable) << "the record holds blanks that are not its values";
  EXPECT_EQ(table.position(RFS_K__), "") << "nor does it give its place in another key";

  rt::View bySysId(table, RFS_K__);
  bySysId.setFields(RFS.RFT_SysID);
  bySysId.open();
  bySysId.set();
  bySysId.next();
  EXPECT_EQ(RFS.SysID, 10);
  EXPECT_EQ(RFS.RFT_SysID, 1);
  EXPECT_EQ(RFS.SectionName.str(), "") << "a field not named reads blank";

  table.get(RFS_K__);
  RFS.SectionName = "Whole again";
  table.put();
  EXPECT_EQ(rt::errorCode(), 0) << "a record got whole can be put";
  EXPECT_NE(table.position(RFS_K_RFT), "");

  KErfsRecord elsewhere{};
  rt::View outside(table, RFS_K__);
  outside.setFields(elsewhere.SysID);
  outside.open();
  EXPECT_EQ(rt::errorCode(), rt::errFunctionNotSupported);
}

TEST_F(ReadSpanTest, AfterAViewOfSomeFieldsTheTablesOwnReadsInTheViewsKeyAreWhole) {
  {
    rt::View view(table, RFS_K__);
    view.setFields(RFS.RFT_SysID);
    view.open();
    view.set();
    view.next();
    ASSERT_EQ(rt::errorCode(), 0);
    EXPECT_EQ(RFS.SectionName.str(), "");
  }
  RFS.SysID = 30;
  table.setAt(RFS_K__);
  table.next();
  ASSERT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(RFS.SectionName.str(), "Section 3");
  table.set(RFS_K__);
  table.next();
  EXPECT_EQ(RFS.SectionName.str(), "Section 1");
  RFS.SectionName = "Put whole";
  table.put();
  EXPECT_EQ(rt::errorCode(), 0);
}

TEST_F(ReadSpanTest, AFilterCheckedRecordByRecordReadsEveryField) {
  rt::View view(table, RFS_K__, "RFS:SectionName = 'Section 3'");
  view.setFields(RFS.SysID);
  view.open();
  view.set();
  view.next();
  ASSERT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(RFS.SysID, 30);
  EXPECT_EQ(RFS.RFT_SysID, 3);
}

}  // namespace

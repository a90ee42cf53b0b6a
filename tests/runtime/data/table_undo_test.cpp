// What a transaction noted of its records is undone with it. Station 1 (a process of its own) puts
// record 3 of two tables, A and B, and its save is undone: rolled back, its commit or a write
// failed on a full disk, its stream's flush failed, or a table of it closed. Station 2 then puts
// record 3 of B. Station 1 puts both records again without reading them: A, which nobody changed,
// is written; B is written over station 2's change, or answers 89 when station 1 watched it. A
// record a rolled-back add made leaves a kept position that reaches no other record.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "runtime/data/errors.h"
#include "runtime/data/position.h"
#include "runtime/data/table.h"
#include "runtime/data/transaction.h"
#include "tests/runtime/data/commit_tables.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

using fixture::ChildProcess;
namespace fs = std::filesystem;

struct Station {
  fixture::GenerationRecord record{};
  rt::Table table;
  explicit Station(int n) : table(fixture::commitTableDecl(n, false), record) {}

  void get(int id) {
    record.ID = id;
    table.get(fixture::GEN_K_ID);
  }
  // Record 3's generation as stored, read by a station of its own.
  static std::int64_t storedGeneration(int n) {
    Station reader(n);
    reader.table.open(0x40);
    reader.get(3);
    return rt::errorCode() == 0 ? std::int64_t{reader.record.GENERATION} : -1;
  }
};

enum class Undo { rolledBack, commitOnFullDisk, lostOnFullDisk, flushOnFullDisk, hostClosed };

struct Case {
  const char* name;
  Undo undo;
  bool watched;
};
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// From now on no file of the folder may grow, as on a full disk; SIGXFSZ is ignored, so that the
// write fails instead.
void fillTheDisk() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::uintmax_t largest = 0;
  for (const auto& entry : fs::directory_iterator(".")) largest = std::max(largest, entry.file_size());
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(largest);
  setrlimit(RLIMIT_FSIZE, &limit);
}

void freeTheDisk() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Adds records enough that the file must grow at its commit; the first error, 0 when none.
int grow(Station& station, int count) {
  for (int i = 0; i < count; ++i) {
    station.record.ID = 1000 + i;
    station.record.FILL = std::string(280, 'g');
    station.table.add();
    if (rt::errorCode() != 0) return rt::errorCode();
  }
  return 0;
}

// Station 1: its save of generation 111 to A and B is undone as the case says, then, after
// station 2's put, it puts both records again. Each step answers 0 when every call answered as it should, else the
// number of the call that did not.
struct StationOne {
  Station a{0}, b{1}, c{2};  // c only grows, so that a commit must write more than the disk holds

  int readBoth(bool watched) {
    if (watched) b.table.watch();
    a.get(3);
    b.get(3);
    a.record.GENERATION = 111;
    b.record.GENERATION = 111;
    return rt::errorCode();
  }

  int undoTheSave(const Case& test) {
    for (Station* station : {&a, &b, &c}) station->table.open();
    if (test.undo == Undo::flushOnFullDisk) {
      b.table.stream();
      if (grow(b, 300) != 0 || readBoth(test.watched) != 0) return 1;
      b.table.put();
      if (rt::errorCode() != 0) return 2;
      fillTheDisk();
      b.table.flush();
      return rt::errorCode() == rt::errFileSystem ? 0 : 3;
    }
    if (readBoth(test.watched) != 0) return 4;
    rt::logout(1, {&a.table, &b.table, &c.table});
    a.table.put();
    b.table.put();
    if (rt::errorCode() != 0) return 5;
    switch (test.undo) {
      case Undo::rolledBack: rt::rollback(); return rt::errorCode() == 0 ? 0 : 6;
      case Undo::commitOnFullDisk:
        if (grow(c, 300) != 0) return 7;
        fillTheDisk();
        break;
      case Undo::lostOnFullDisk:
        fillTheDisk();
        if (grow(c, 20000) != rt::errFileSystem) return 8;
        break;
      default: a.table.close();
    }
    rt::commit();
    return rt::errorCode() != 0 ? 0 : 9;
  }

  int putAgain(const Case& test) {
    freeTheDisk();
    if (test.undo != Undo::hostClosed) {
      a.table.put();
      if (rt::errorCode() != 0) return 10;
    }
    b.table.put();
    return rt::errorCode() == (test.watched ? rt::errRecordChanged : 0) ? 0 : 11;
  }
};

class UndoneSave : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    for (int n = 0; n < 3; ++n) {
      Station station(n);
      station.table.create();
      station.table.open();
      for (int id = 1; id <= 3; ++id) {
        station.record.ID = id;
        station.table.add();
      }
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    }
  }

  ScratchFolder folder;
};

TEST_P(UndoneSave, APutAgainWritesTheRecordOrFindsItChanged) {
  const Case& c = GetParam();
  ChildProcess child([&](const std::function<void()>& ready) {
    StationOne one;
    int undone = one.undoTheSave(c);
    ready();  // station 2 puts B's record 3
    return undone != 0 ? undone : one.putAgain(c);
  });
  child.waitReady();
  {
    Station b(1);
    b.table.open();
    b.get(3);
    b.record.GENERATION = 222;
    b.table.put();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(Station::storedGeneration(0), c.undo == Undo::hostClosed ? 0 : 111);
  EXPECT_EQ(Station::storedGeneration(1), c.watched ? 222 : 111);
}

INSTANTIATE_TEST_SUITE_P(Undo, UndoneSave,
                         ::testing::Values(Case{"RolledBack", Undo::rolledBack, false},
                                           Case{"RolledBackWatched", Undo::rolledBack, true},
                                           Case{"CommitOnFullDisk", Undo::commitOnFullDisk, false},
                                           Case{"CommitOnFullDiskWatched", Undo::commitOnFullDisk, true},
                                           Case{"LostOnFullDisk", Undo::lostOnFullDisk, false},
                                           Case{"LostOnFullDiskWatched", Undo::lostOnFullDisk, true},
                                           Case{"FlushOnFullDisk", Undo::flushOnFullDisk, false},
                                           Case{"FlushOnFullDiskWatched", Undo::flushOnFullDisk, true},
                                           Case{"HostClosed", Undo::hostClosed, false},
                                           Case{"HostClosedWatched", Undo::hostClosed, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Station 2's add of `fileType` under Sys ID `sysId`, from a process forked before station 1 undid
// anything: it knows nothing of station 1's undone ids, as a station of its own would not. Held
// until release(), then answers the id its record took (0 when the add failed).
struct LaterStation {
  ChildProcess process;
  explicit LaterStation(std::int32_t sysId, const char* fileType)
      : process([=](const std::function<void()>& ready) {
          KErftRecord theirs;
          rt::Table second(KErftDecl, theirs);
          second.open();
          ready();
          theirs.SysID = sysId;
          theirs.FileType = fileType;
          second.add();
          if (rt::errorCode() != 0) return 0;
          return static_cast<int>(rt::decodePosition(second.position())->id);
        }) {
    process.waitReady();
  }
  int add() { return process.wait(); }
};

// Station 1 adds a record in a logout it undoes and keeps its positions and its Known; station 2,
// a process of its own, adds the next record, which takes the same id. None of what station 1
// kept reaches station 2's record; station 1's own next add takes another id; what a committed
// logout gave stays reachable.
TEST(UndoneAdd, KeptPositionsAndKnownsReachNoOtherRecord) {
  using namespace fixture;
  ScratchFolder folder;
  KErftRecord mine;
  rt::Table first(KErftDecl, mine);
  first.create();
  first.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  LaterStation theirs(1, "Theirs");
  LaterStation theirsAfterAClose(3, "Theirs too");

  rt::logout(1, {&first});
  mine.SysID = 1;
  mine.FileType = "Undone";
  first.add();
  std::string physical = first.position();
  std::string byKey = first.position(RFT_K__);
  std::optional<rt::Table::Known> known = first.known();
  rt::rollback();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();

  const std::int64_t undoneId = rt::decodePosition(physical)->id;
  ASSERT_EQ(theirs.add(), undoneId) << "station 2 takes the undone id";
  first.reget(physical);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
  first.reget(RFT_K__, byKey);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
  first.reset(physical);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
  first.reset(RFT_K__, byKey);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
  ASSERT_TRUE(known);
  first.recall(*known);
  EXPECT_EQ(rt::errorCode(), rt::errRecordChanged);
  first.erase();
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  mine.SysID = 1;
  first.get(RFT_K__);
  EXPECT_EQ(mine.FileType.str(), "Theirs") << "station 2's record is still there";

  rt::logout(1, {&first});
  mine.SysID = 2;
  mine.FileType = "Committed";
  first.add();
  physical = first.position();
  EXPECT_NE(rt::decodePosition(physical)->id, undoneId) << "station 1 gives no id it undid";
  known = first.known();
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  first.reget(physical);
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(mine.FileType.str(), "Committed");
  first.recall(*known);
  EXPECT_EQ(rt::errorCode(), 0);

  // Closed in the middle of its logout, the table rolls it back: the same holds.
  rt::logout(1, {&first});
  mine.SysID = 3;
  first.add();
  physical = first.position();
  first.close();
  rt::rollback();
  first.open();
  ASSERT_EQ(theirsAfterAClose.add(), rt::decodePosition(physical)->id);
  first.reget(physical);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
}

}  // namespace

// Work files and the tables they replace when several runs share a folder: a run fills, moves and
// removes only the work file it made, whatever another run (a running process, or one with the
// same process number) leaves under the same name; the table it read keeps its mode from the
// last read through its replacement, so no station writes in between; a lock file has one holder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/held_work_files.h"
#include "runtime/data/lock_file.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/table.h"
#include "runtime/data/table_files.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

// The file type table kept in the work file "CONV0001.BTV".
rt::TableDecl workFileDecl() {
  rt::TableDecl decl = KErftDecl;
  decl.file = "CONV0001.BTV";
  decl.nameVariable = nullptr;
  return decl;
}
const rt::TableDecl kWork = workFileDecl();

// A table of `decl` with a record buffer of its own.
struct Station {
  explicit Station(const rt::TableDecl& decl) : table(decl, record) {}
  KErftRecord record{};
  rt::Table table;

  void add(int id) {
    record.SysID = id;
    record.Type = "T" + std::to_string(id);
    table.add();
  }
  std::int64_t records() { return table.records(); }
};

// The work file made anew with `records` records, and closed: as a converter leaves it before
// its replace.
int fillWorkFile(Station& work, int records) {
  work.table.useAsWorkFile();
  work.table.create();
  if (rt::errorCode() != 0) return rt::errorCode();
  work.table.open(rt::accessReadWriteDenyWrite);
  if (rt::errorCode() != 0) return rt::errorCode();
  for (int id = 1; id <= records; ++id) work.add(id);
  work.table.close();
  return rt::errorCode();
}

// The records of the table file `decl` names, opened as a station opens it; -1 when it does not open.
std::int64_t recordsOf(const rt::TableDecl& decl) {
  Station station(decl);
  station.table.open(rt::accessReadWriteDenyNone);
  return rt::errorCode() == 0 ? station.records() : -1;
}

TEST(WorkFileHolds, ARunTouchesNoWorkFileAnotherRunMadeUntilThatRunHasEnded) {
  ScratchFolder folder;
  const std::string madeAhead = "KERFT.BTV.4194304.KErft.ahead";  // a process number no process has
  ChildProcess otherRun([&](const std::function<void()>& ready) {
    Station work(kWork);
    if (fillWorkFile(work, 3) != 0 || !rt::HeldWorkFiles::create(madeAhead)) return 1;
    ready();
    return 0;
  });
  otherRun.waitReady();

  Station work(kWork);
  work.table.useAsWorkFile();
  work.table.create();
  EXPECT_EQ(rt::errorCode(), rt::errLocked) << "its create does not take the name";
  rt::removeLeftoverWorkFile("CONV0001.BTV");
  EXPECT_EQ(rt::errorCode(), rt::errLocked) << "the start cleanup leaves it";
  rt::removeWorkFile("CONV0001.BTV");
  EXPECT_EQ(rt::errorCode(), rt::errFileNotFound) << "not this run's";
  Station table(KErftDecl);
  table.table.create();
  rt::ShareLock none;
  rt::moveWorkFileOver("CONV0001.BTV", "KERFT.BTV", "", none);
  EXPECT_EQ(rt::errorCode(), rt::errFileNotFound) << "not this run's";
  rt::removeLeftovers("", std::vector<std::string>{"KERFT.BTV"});
  EXPECT_TRUE(std::filesystem::exists(madeAhead)) << "its maker holds it";
  EXPECT_EQ(recordsOf(kWork), 3) << "the other run's work file as it left it";
  EXPECT_EQ(recordsOf(KErftDecl), 0);

  otherRun.kill();
  rt::removeLeftovers("", std::vector<std::string>{"KERFT.BTV"});
  EXPECT_FALSE(std::filesystem::exists(madeAhead)) << "nobody holds it now";
  ASSERT_EQ(fillWorkFile(work, 5), 0) << "the ended run's work file makes room";
  rt::ShareLock readUnder;
  rt::moveWorkFileOver("CONV0001.BTV", "KERFT.BTV", "", readUnder);
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(recordsOf(KErftDecl), 5);
  EXPECT_FALSE(std::filesystem::exists("CONV0001.BTV"));
}

// A run that removes or moves its own work file lets go of it: the name is free for the next.
TEST(WorkFileHolds, AWorkFileRemovedOrMovedIsLetGoOf) {
  ScratchFolder folder;
  Station work(kWork);
  ASSERT_EQ(fillWorkFile(work, 2), 0);
  EXPECT_TRUE(rt::HeldWorkFiles::heldHere("CONV0001.BTV"));
  rt::removeWorkFile("CONV0001.BTV");
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_FALSE(std::filesystem::exists("CONV0001.BTV"));
  ASSERT_EQ(fillWorkFile(work, 2), 0);
  Station table(KErftDecl);
  table.table.create();
  rt::ShareLock readUnder;
  rt::moveWorkFileOver("CONV0001.BTV", "KERFT.BTV", "", readUnder);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_FALSE(rt::HeldWorkFiles::heldHere("KERFT.BTV"));
}

// The table read under "others may read, not write" stays so after its close, through the
// replace: a station's open for writing is refused all along, a reader delays the replace (and
// one that stays makes it fail, the table as it was), and the replace happens under exclusive use.
TEST(WorkFileHolds, TheTableReadKeepsItsModeFromItsCloseThroughItsReplace) {
  ScratchFolder folder;
  Station old(KErftDecl);
  old.table.create();
  old.table.open();
  for (int id = 1; id <= 4; ++id) old.add(id);
  old.table.close();
  old.table.open(rt::accessReadWriteDenyWrite);
  ASSERT_EQ(old.records(), 4);
  rt::ShareLock readUnder = old.table.closeHoldingMode();
  ASSERT_TRUE(readUnder.held());

  auto stationOpens = [](int mode) {
    ChildProcess station([mode](const std::function<void()>&) {
      Station table(KErftDecl);
      table.table.open(mode);
      return rt::errorCode();
    });
    return station.wait();
  };
  EXPECT_EQ(stationOpens(rt::accessReadWriteDenyNone), rt::errLocked);
  EXPECT_EQ(stationOpens(0x40), 0) << "others may still read";

  Station work(kWork);
  ASSERT_EQ(fillWorkFile(work, 7), 0);
  {
    ChildProcess reader([](const std::function<void()>& ready) {
      Station table(KErftDecl);
      table.table.open(0x40);
      ready();
      return rt::errorCode();
    });
    reader.waitReady();
    rt::moveWorkFileOver("CONV0001.BTV", "KERFT.BTV", "", readUnder);
    EXPECT_EQ(rt::errorCode(), rt::errLocked) << "a reader that stays keeps the table";
    EXPECT_EQ(reader.wait(), 0);
  }
  EXPECT_EQ(stationOpens(rt::accessReadWriteDenyNone), rt::errLocked) << "the mode is held as before";
  rt::moveWorkFileOver("CONV0001.BTV", "KERFT.BTV", "", readUnder);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  readUnder.release();
  EXPECT_EQ(recordsOf(KErftDecl), 7);
}

TEST(LockFile, OneHolderAtATimeUntilItsProcessEnds) {
  ScratchFolder folder;
  ChildProcess holder([](const std::function<void()>& ready) {
    rt::LockFile lock;
    if (lock.take("CONV0001.LCK") != 0) return 1;
    ready();
    return 0;
  });
  holder.waitReady();
  rt::LockFile lock;
  EXPECT_EQ(lock.take("conv0001.lck"), rt::errLocked);
  holder.kill();
  ASSERT_EQ(lock.take("conv0001.lck"), 0);
  EXPECT_TRUE(lock.guards("CONV0001.LCK"));
  rt::LockFile second;
  EXPECT_EQ(second.take("CONV0001.LCK"), rt::errLocked) << "another holder of this process";
  lock.release();
  EXPECT_EQ(second.take("CONV0001.LCK"), 0);
  EXPECT_EQ(second.take("MISSING\\CONV0001.LCK"), rt::errPathNotFound);
}

}  // namespace

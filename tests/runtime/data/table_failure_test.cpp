// Tables when the disk fills, a process dies in the middle of a write, or writers crowd each other:
// nothing answered as done is lost, and nothing undone is kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/data/table_files.h"
#include "runtime/data/transaction.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/integrity_check.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;
namespace fs = std::filesystem;

constexpr int recordsBefore = 20;

class Failures : public ::testing::Test {
 protected:
  void SetUp() override {
    table.create();
    table.open();
    for (int i = 1; i <= recordsBefore; ++i) add(table, RFT, i);
    table.close();
  }

  static void add(rt::Table& t, KErftRecord& record, int id) {
    record.SysID = id;
    record.Type = "T";
    record.FileType = "File type " + std::to_string(id) + std::string(80, 'x');
    t.add();
  }

  // The number of records the file holds, opened afresh; -1 when it does not open.
  static std::int64_t recordsOnDisk(const char* name = "KERFT.BTV") {
    KErftRecord record;
    rt::TableDecl decl = KErftDecl;
    decl.file = name;
    decl.nameVariable = nullptr;
    rt::Table t(decl, record);
    t.open();
    if (rt::errorCode() != 0) return -1;
    return t.records();
  }

  // A process that dies in the middle of a large transaction, leaving its journal beside the file.
  static void dieInATransaction() {
    ChildProcess child([](const std::function<void()>& ready) {
      KErftRecord record;
      rt::Table t(KErftDecl, record);
      t.open();
      rt::logout(1, {&t});
      for (int i = 1000; i < 40000; ++i) add(t, record, i);  // beyond the page cache: pages reach the file
      ready();
      return 0;
    });
    child.waitReady();
    child.kill();
    ASSERT_TRUE(fs::exists("KERFT.BTV-journal"));
  }

  ScratchFolder folder;
  KErftRecord RFT;
  rt::Table table{KErftDecl, RFT};
};

// A child process under a file-size limit, where a write past it fails as on a full disk.
// `body` answers its findings as an exit code.
int underFileSizeLimit(const std::function<int()>& body) {
  ChildProcess child([&](const std::function<void()>&) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct stat file {};
    stat("KERFT.BTV", &file);
    rlimit limit{static_cast<rlim_t>(file.st_size + 200 * 1024), static_cast<rlim_t>(file.st_size + 200 * 1024)};
    setrlimit(RLIMIT_FSIZE, &limit);
    return body();
  });
  return child.wait();
}

TEST_F(Failures, AStreamThatRunsOutOfSpaceFailsItsLaterAddsAndItsFlushAndKeepsTheTable) {
  int findings = underFileSizeLimit([] {
    KErftRecord record;
    rt::Table t(KErftDecl, record);
    t.open();
    t.stream();
    int firstFailure = 0, answeredAfterIt = 0;
    for (int i = 1000; i < 20000; ++i) {
      add(t, record, i);
      if (rt::errorCode() != 0 && firstFailure == 0) firstFailure = rt::errorCode();
      if (rt::errorCode() == 0 && firstFailure != 0) ++answeredAfterIt;
    }
    t.flush();
    int flushed = rt::errorCode();
    if (firstFailure == 0) return 1;    // the limit was never reached
    if (answeredAfterIt > 0) return 2;  // adds answered 0 after the stream was lost
    if (flushed == 0) return 3;         // the flush hid the failure
    t.add();
    return rt::errorCode() == 0 ? 0 : 4;  // after the flush the table writes again
  });
  EXPECT_EQ(findings, 0);
  EXPECT_EQ(recordsOnDisk(), recordsBefore + 1) << "the lost stream left nothing, the add after its flush stayed";
  EXPECT_EQ(fixture::integrityCheck("KERFT.BTV"), "ok");
}

TEST_F(Failures, ALogoutThatRunsOutOfSpaceFailsItsLaterWritesAndItsCommit) {
  int findings = underFileSizeLimit([] {
    KErftRecord record;
    rt::Table t(KErftDecl, record);
    t.open();
    rt::logout(1, {&t});
    int firstFailure = 0, answeredAfterIt = 0;
    for (int i = 1000; i < 20000; ++i) {
      add(t, record, i);
      if (rt::errorCode() != 0 && firstFailure == 0) firstFailure = rt::errorCode();
      if (rt::errorCode() == 0 && firstFailure != 0) ++answeredAfterIt;
    }
    if (firstFailure == 0) return 1;
    if (answeredAfterIt > 0) return 2;
    rt::commit();
    if (rt::errorCode() == 0) return 3;  // a commit of a transaction that is gone
    if (rt::inLogout()) return 4;
    return 0;
  });
  EXPECT_EQ(findings, 0);
  EXPECT_EQ(recordsOnDisk(), recordsBefore);
}

TEST_F(Failures, ARollbackAfterTheTransactionWasLostKeepsNoLaterWrite) {
  int findings = underFileSizeLimit([] {
    KErftRecord record;
    rt::Table t(KErftDecl, record);
    t.open();
    rt::logout(1, {&t});
    int i = 1000;
    for (; i < 20000 && rt::errorCode() == 0; ++i) add(t, record, i);
    if (rt::errorCode() == 0) return 1;
    for (int j = 0; j < 10; ++j) add(t, record, 50000 + j);  // small: these would fit as single writes
    rt::rollback();
    return rt::errorCode();
  });
  EXPECT_EQ(findings, 0) << "the rollback finds the files as they were";
  EXPECT_EQ(recordsOnDisk(), recordsBefore);
}

TEST_F(Failures, CopyAndRenameOfATableWithAnInterruptedWriteMoveItsLastCommittedState) {
  dieInATransaction();
  rt::copyTableFile("KERFT.BTV", "COPY.BTV");
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_FALSE(fs::exists("KERFT.BTV-journal"));
  EXPECT_EQ(fixture::integrityCheck("COPY.BTV"), "ok");
  EXPECT_EQ(recordsOnDisk("COPY.BTV"), recordsBefore);

  dieInATransaction();
  rt::renameTableFile("KERFT.BTV", "MOVED.BTV");
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_FALSE(fs::exists("KERFT.BTV-journal")) << "no journal stays behind under the old name";
  EXPECT_EQ(fixture::integrityCheck("MOVED.BTV"), "ok");
  EXPECT_EQ(recordsOnDisk("MOVED.BTV"), recordsBefore);
}

TEST_F(Failures, AReadOnlyOpenAfterAnInterruptedWriteReadsTheLastCommittedState) {
  dieInATransaction();
  table.open(0x40);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(table.records(), recordsBefore);
}

TEST_F(Failures, AnInterruptedWriteToAFileNobodyMayWriteAsksForRecovery) {
  dieInATransaction();
  // A journal that cannot be played back: the table's folder and file are read-only for this user.
  ChildProcess child([](const std::function<void()>& ready) {
    ready();  // held until the test made the folder and the file read-only
    if (getuid() == 0 && setuid(65534) != 0) return 10;
    KErftRecord record;
    rt::Table t(KErftDecl, record);
    t.open(0x40);
    if (rt::errorCode() != rt::errFileSystem) return 1;
    if (rt::fileError().find("needs recovery") == std::string::npos) return 2;
    rt::copyTableFile("KERFT.BTV", "/tmp/never-copied.BTV");
    return rt::errorCode() == rt::errFileSystem ? 0 : 3;
  });
  child.waitReady();
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions("KERFT.BTV", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(child.wait(), 0);
  fs::permissions("KERFT.BTV", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(recordsOnDisk(), recordsBefore);
}

TEST_F(Failures, AReadOnlyFileOpenedForWritingGives5AtTheOpen) {
  fs::permissions(folder.path(), fs::perms::all);
  fs::permissions("KERFT.BTV", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ChildProcess child([](const std::function<void()>&) {
    if (getuid() == 0 && setuid(65534) != 0) return 10;
    KErftRecord record;
    rt::Table t(KErftDecl, record);
    t.open();
    if (rt::errorCode() != rt::errAccessDenied) return 1;
    t.open(0x40);
    if (rt::errorCode() != 0) return 2;
    return t.records() == recordsBefore ? 0 : 3;
  });
  EXPECT_EQ(child.wait(), 0);
}

TEST_F(Failures, ConcurrentWritersWaitForEachOtherInsteadOfFailing) {
  constexpr int writers = 4, writesEach = 400;
  std::vector<std::unique_ptr<ChildProcess>> children;
  for (int w = 0; w < writers; ++w) {
    children.push_back(std::make_unique<ChildProcess>([w](const std::function<void()>& ready) {
      KErftRecord record;
      rt::Table t(KErftDecl, record);
      t.open();
      ready();
      int failures = 0;
      for (int i = 0; i < writesEach; ++i) {
        add(t, record, 100000 * (w + 1) + i);
        failures += rt::errorCode() != 0;
        record.FileType = "changed";
        t.put();
        failures += rt::errorCode() != 0;
        record.SysID = 100000 * (w + 1) + i / 2;
        t.get(RFT_K__);
        failures += rt::errorCode() != 0;
      }
      return failures > 100 ? 100 : failures;
    }));
  }
  for (auto& child : children) child->waitReady();
  for (auto& child : children) child->release();
  for (auto& child : children) EXPECT_EQ(child->wait(), 0) << "operations that failed";
  EXPECT_EQ(recordsOnDisk(), recordsBefore + writers * writesEach);
}

}  // namespace

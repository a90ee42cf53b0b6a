#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/data/table_files.h"
#include "runtime/data/transaction.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

class FileTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    table.create();
    table.open();
    for (int i = 1; i <= 3; ++i) {
      RFT.SysID = i;
      RFT.FileType = "Type " + std::to_string(i);
      table.add();
    }
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }

  // Reads record `id` by the primary key into the buffer.
  void getRecord(rt::Table& t, KErftRecord& record, int id) {
    record.SysID = id;
    t.get(RFT_K__);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }

  ScratchFolder folder;
  KErftRecord RFT;
  rt::Table table{KErftDecl, RFT};
};

TEST_F(FileTypes, APutOfAWatchedRecordChangedByAnotherConnectionGives89) {
  KErftRecord other;
  rt::Table second(KErftDecl, other);
  second.open();

  table.watch();
  getRecord(table, RFT, 2);
  getRecord(second, other, 2);
  other.FileType = "changed elsewhere";
  second.put();
  ASSERT_EQ(rt::errorCode(), 0);

  RFT.FileType = "mine";
  table.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordChanged);
  EXPECT_EQ(rt::error(), "Record Changed By Another Station");

  table.watch();
  getRecord(table, RFT, 2);
  EXPECT_EQ(RFT.FileType, "changed elsewhere");
  RFT.FileType = "mine";
  table.put();
  EXPECT_EQ(rt::errorCode(), 0) << "a watched record nobody else changed is written";

  RFT.FileType = "again";
  table.put();
  EXPECT_EQ(rt::errorCode(), 0) << "an unwatched put writes";
}

// A put writes the fields the buffer changed since the record was read; should another station
// have changed the record meanwhile, an unwatched put still leaves it exactly as the buffer holds
// it, never a mixture of both writers' fields.
TEST_F(FileTypes, APutLeavesTheRecordAsTheBufferHoldsItWhateverAnotherStationChangedMeanwhile) {
  KErftRecord other;
  rt::Table second(KErftDecl, other);
  second.open();
  getRecord(table, RFT, 2);
  getRecord(second, other, 2);
  other.FileType = "changed elsewhere";
  other.Type = "X";
  second.put();
  ASSERT_EQ(rt::errorCode(), 0);

  RFT.Type = "B";
  table.put();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(table.version(), 3);
  getRecord(second, other, 2);
  EXPECT_EQ(other.FileType, "Type 2") << "the field the buffer left as read is written back";
  EXPECT_EQ(other.Type, "B");

  // Puts one after another in one transaction, a key field and then a field of no key.
  rt::logout(1, {&table});
  RFT.FileType = "Renamed";
  table.put();
  RFT.Type = "C";
  table.put();
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(table.version(), 5);
  other.FileType = "Renamed";
  second.get(RFT_KFileType);
  EXPECT_EQ(rt::errorCode(), 0) << "the changed key field's index follows the put";
  EXPECT_EQ(other.SysID, 2);
  EXPECT_EQ(other.Type, "C");
  other.FileType = "Type 2";
  second.get(RFT_KFileType);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
  other.Type = "C";
  second.get(RFT_KType);
  EXPECT_EQ(other.SysID, 2);
}

// A record recalled as it was read or written is put without reading it again, only while it is
// still that version: another station's put or delete meanwhile gives 89 and nothing is written.
TEST_F(FileTypes, ARecalledRecordIsPutOnlyWhileNobodyElseChangedOrDeletedIt) {
  KErftRecord other;
  rt::Table second(KErftDecl, other);
  second.open();
  getRecord(table, RFT, 2);
  std::optional<rt::Table::Known> two = table.known();
  getRecord(table, RFT, 3);
  std::optional<rt::Table::Known> three = table.known();
  ASSERT_TRUE(two && three);

  table.recall(*two);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(RFT.SysID, 2);
  EXPECT_EQ(RFT.FileType, "Type 2");
  RFT.Type = "B";
  table.put();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(table.version(), 2);
  two = table.known();

  getRecord(second, other, 2);
  EXPECT_EQ(other.Type, "B");
  other.FileType = "changed elsewhere";
  second.put();
  getRecord(second, other, 3);
  second.erase();
  ASSERT_EQ(rt::errorCode(), 0);

  table.recall(*two);
  RFT.Type = "C";
  table.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordChanged);
  table.recall(*three);
  RFT.Type = "C";
  table.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordChanged) << "the deleted record is not written, nor added again";
  getRecord(second, other, 2);
  EXPECT_EQ(other.FileType, "changed elsewhere");
  EXPECT_EQ(other.Type, "B");
  other.SysID = 3;
  second.get(RFT_K__);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
}

TEST_F(FileTypes, APutOfAWatchedRecordChangedByAnotherProcessGives89) {
  table.watch();
  getRecord(table, RFT, 3);
  {
    ChildProcess child([](const std::function<void()>& ready) {
      KErftRecord record;
      rt::Table t(KErftDecl, record);
      t.open();
      record.SysID = 3;
      t.get(RFT_K__);
      record.FileType = "from the other process";
      t.put();
      int code = rt::errorCode();
      ready();
      return code;
    });
    child.waitReady();
    child.release();
    ASSERT_EQ(child.wait(), 0);
  }
  table.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordChanged);
}

TEST_F(FileTypes, LogoutWaitsItsSecondsAndFailsWhileAnotherProcessHoldsTheTable) {
  ChildProcess child([](const std::function<void()>& ready) {
    KErftRecord record;
    rt::Table t(KErftDecl, record);
    t.open();
    rt::logout(1, {&t});
    int code = rt::errorCode();
    ready();
    rt::rollback();
    return code;
  });
  child.waitReady();
  auto start = std::chrono::steady_clock::now();
  rt::logout(2, {&table});
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(rt::errorCode(), rt::errLocked);
  EXPECT_GE(waited, 1.9);
  EXPECT_LT(waited, 4.0);
  EXPECT_FALSE(rt::inLogout());
  child.release();
  EXPECT_EQ(child.wait(), 0);

  rt::logout(2, {&table});
  EXPECT_EQ(rt::errorCode(), 0) << "the table is free once the other transaction ends";
  rt::logout(2, {&table});
  EXPECT_EQ(rt::errorCode(), rt::errLogoutAlreadyActive);
  rt::commit();
  EXPECT_EQ(rt::errorCode(), 0);
  rt::commit();
  EXPECT_EQ(rt::errorCode(), rt::errNoLogoutActive);
}

TEST_F(FileTypes, RollbackLeavesTheFileAsItWas) {
  KErfsRecord RFS;
  rt::Table sections(KErfsDecl, RFS);
  sections.create();
  sections.open();
  table.close();
  std::string before = fileBytes(folder.path() / "KERFT.BTV");
  table.open();

  rt::logout(2, {&table, &sections});
  ASSERT_EQ(rt::errorCode(), 0);
  getRecord(table, RFT, 1);
  table.erase();
  RFT.SysID = 9;
  table.add();
  getRecord(table, RFT, 2);
  RFT.FileType = "changed";
  table.put();
  RFS.SysID = 1;
  sections.add();
  rt::rollback();
  ASSERT_EQ(rt::errorCode(), 0);

  EXPECT_EQ(table.records(), 3);
  EXPECT_EQ(sections.records(), 0);
  table.close();
  EXPECT_EQ(fileBytes(folder.path() / "KERFT.BTV"), before);
}

TEST_F(FileTypes, AStreamedLargeTableReadsBackWhole) {
  constexpr int count = 100000;
  table.stream();
  for (int i = 4; i <= count; ++i) {
    RFT.SysID = i;
    RFT.Type = std::to_string(i % 97);
    RFT.FileType = "File type " + std::to_string(i);
    table.add();
  }
  table.flush();
  ASSERT_EQ(rt::errorCode(), 0);
  table.close();
  table.open();
  EXPECT_EQ(table.records(), count);
  table.set();
  int read = 0;
  for (table.next(); rt::errorCode() == 0; table.next()) {
    ++read;
    if (RFT.SysID > 3) {
      ASSERT_EQ(RFT.FileType, "File type " + std::to_string(RFT.SysID));
    }
  }
  EXPECT_EQ(read, count);
}

TEST_F(FileTypes, AProcessEndingInTheMiddleOfAStreamLeavesTheFileAsItWas) {
  table.close();
  ChildProcess child([](const std::function<void()>& ready) -> int {
    KErftRecord record;
    rt::Table t(KErftDecl, record);
    t.open();
    t.stream();
    for (int i = 10; i < 60000; ++i) {  // more than the page cache holds, so pages reach the file
      record.SysID = i;
      record.FileType = std::string(90, 'x');
      t.add();
    }
    ready();
    _exit(0);  // no flush, no close: as if the process were killed
  });
  child.waitReady();
  child.release();
  child.wait();
  table.open();
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(table.records(), 3);
}

TEST_F(FileTypes, TableFilesAreCopiedMovedRemovedAndRenamedOnlyWhenNobodyHasThemOpen) {
  rt::copyTableFile("KERFT.BTV", "KERFT2.BTV");
  EXPECT_EQ(rt::errorCode(), rt::errLocked) << "the source is open";
  table.close();
  rt::copyTableFile("KERFT.BTV", "KERFT2.BTV");
  EXPECT_EQ(rt::errorCode(), 0);
  table.open();
  rt::moveTableFileOver("KERFT2.BTV", "KERFT.BTV");
  EXPECT_EQ(rt::errorCode(), rt::errLocked) << "the target is open";
  EXPECT_TRUE(std::filesystem::exists("KERFT2.BTV"));
  table.close();
  rt::moveTableFileOver("KERFT2.BTV", "KERFT.BTV");
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_FALSE(std::filesystem::exists("KERFT2.BTV"));
  rt::copyTableFile("KERFT.BTV", "KERFT2.BTV");
  rt::removeTableFile("KERFT.BTV");
  EXPECT_EQ(rt::errorCode(), 0);
  rt::renameTableFile("kerft2.btv", "KERFT.BTV");
  EXPECT_EQ(rt::errorCode(), 0);
  table.open();
  EXPECT_EQ(table.records(), 3);
  rt::removeTableFile("MISSING.BTV");
  EXPECT_EQ(rt::errorCode(), rt::errFileNotFound);
}

// Another station reading the table for a moment: the copy over it and the rename wait for it,
// as a write does, instead of failing with 32.
TEST_F(FileTypes, CopyAndRenameWaitForAReaderAsAWriteDoes) {
  table.close();
  rt::copyTableFile("KERFT.BTV", "KERFT2.BTV");
  for (bool rename : {false, true}) {
    SCOPED_TRACE(rename ? "rename" : "copy");
    ChildProcess reader([](const std::function<void()>& ready) {
      KErftRecord record;
      rt::Table held(KErftDecl, record);
      held.open(rt::accessReadWriteDenyNone);
      ready();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      return rt::errorCode();
    });
    reader.waitReady();
    reader.release();
    if (rename) {
      rt::removeTableFile("KERFT2.BTV");
      rt::renameTableFile("KERFT.BTV", "KERFT2.BTV");
    } else {
      rt::copyTableFile("KERFT2.BTV", "KERFT.BTV");
    }
    EXPECT_EQ(rt::errorCode(), 0) << rt::error();
    EXPECT_EQ(reader.wait(), 0);
  }
}

}  // namespace

namespace {

// What killed creates and copies of the run's tables leave beside them goes once nobody holds the
// table, and only that: the table's own journal, a super-journal, an INI file's new text and the
// users' files named like leftovers stay. A work file made ahead that nobody holds goes, whoever
// holds the table and whatever process its name names, this one included.
TEST_F(FileTypes, LeftoversOfKilledCreatesAndCopiesGoOnlyWhileNobodyHoldsTheirTable) {
  const std::vector<std::string> tables = {"KERFT.BTV", "gone.btv"};
  const std::vector<std::string> leftovers = {"KERFT.BTV.4194304.new",
                                              "KERFT.BTV.4194304.new-journal",
                                              "KERFT.BTV.copying",
                                              "GONE.BTV.copying",
                                              "GONE.BTV.4194304.new",
                                              "NOTES.TXT.tarvin-copy",
                                              "KERFT.BTV.4194304.KErft.ahead",
                                              "KERFT.BTV." + std::to_string(::getpid()) + ".KErft.ahead"};
  const std::vector<std::string> kept = {
      "KERFT.BTV-journal",  "KERFT.BTV-mj0A1B2C3D9", "Tarvin.INI.writing",        "KERFT.BTV.new",
      "NOTES.20240101.new", "MEMO.copying",          "NOTES.4194304.new-journal", "OTHER.BTV.4194304.new",
      "tarvin-copy",        "KERFT.BTV.KErft.ahead", "NOTES.TXT.4194304.x.ahead"};
  for (const std::string& name : leftovers) writeFile(name, "x");
  for (const std::string& name : kept) writeFile(name, "x");
  rt::removeLeftovers("", tables);  // the table is open here: its leftovers stay
  EXPECT_TRUE(std::filesystem::exists("KERFT.BTV.copying"));
  EXPECT_TRUE(std::filesystem::exists("KERFT.BTV.4194304.new"));
  EXPECT_FALSE(std::filesystem::exists("GONE.BTV.copying"));
  EXPECT_FALSE(std::filesystem::exists("GONE.BTV.4194304.new"));
  EXPECT_FALSE(std::filesystem::exists("KERFT.BTV.4194304.KErft.ahead"));
  EXPECT_FALSE(std::filesystem::exists(leftovers.back()));
  table.close();
  rt::removeLeftovers("", tables);
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
}

// A copy's temporary file goes only once no copy holds it: one that another process is still
// writing stays, and that copy ends whole.
TEST_F(FileTypes, ACopyStillBeingMadeKeepsItsTemporaryFile) {
  table.close();
  writeFile("KERFT2.BTV.tarvin-copy", "x");
  ChildProcess copying([](const std::function<void()>& ready) {
    int fd = ::open("KERFT2.BTV.tarvin-copy", O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000800;  // the byte a copy holds on its temporary file
    lock.l_len = 1;
    if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0) return 1;
    ready();
    return 0;
  });
  copying.waitReady();
  rt::removeLeftovers("", std::vector<std::string>{"KERFT2.BTV"});
  EXPECT_TRUE(std::filesystem::exists("KERFT2.BTV.tarvin-copy"));
  rt::copyTableFile("KERFT.BTV", "KERFT2.BTV");
  EXPECT_EQ(rt::errorCode(), rt::errAccessDenied);
  EXPECT_FALSE(std::filesystem::exists("KERFT2.BTV"));
  copying.release();
  EXPECT_EQ(copying.wait(), 0);
  rt::copyTableFile("KERFT.BTV", "KERFT2.BTV");
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_FALSE(std::filesystem::exists("KERFT2.BTV.tarvin-copy"));
}

}  // namespace

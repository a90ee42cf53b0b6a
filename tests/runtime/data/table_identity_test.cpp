// A record's identity across stations: two table instances on one file stand for two stations.
// The record remembered is the last one (highest row id and Sys ID); the other station deletes it
// and adds one with the same Sys ID. Whatever the first station then does acts on no record.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/position.h"
#include "runtime/data/table.h"
#include "runtime/data/transaction.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

std::int64_t rowId(const rt::Table& table) { return rt::decodePosition(table.position())->id; }

// Every record of a KErft file in Sys ID order, as "id:type:file type".
std::vector<std::string> storedRecords() {
  KErftRecord record;
  rt::Table reader(KErftDecl, record);
  reader.open(0x40);  // read only, deny none
  std::vector<std::string> rows;
  for (reader.set(RFT_K__), reader.next(); rt::errorCode() == 0; reader.next()) {
    rows.push_back(std::to_string(record.SysID) + ":" + record.Type.str() + ":" + record.FileType.str());
  }
  return rows;
}

class TwoStations : public ::testing::Test {
 protected:
  void SetUp() override {
    first.create();
    first.open();
    for (int i = 1; i <= 3; ++i) add(first, mine, i, "Type " + std::to_string(i));
    second.open();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }

  static void add(rt::Table& table, KErftRecord& record, int sysId, const std::string& fileType) {
    record.SysID = sysId;
    record.Type = "T";
    record.FileType = fileType;
    table.add();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }

  static void get(rt::Table& table, KErftRecord& record, int sysId) {
    record.SysID = sysId;
    table.get(RFT_K__);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }

  // The other station deletes the last record and adds one that takes its Sys ID.
  void replaceLastAtSecond() {
    get(second, theirs, 3);
    second.erase();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    add(second, theirs, 3, "Theirs");
  }

  ScratchFolder folder;
  KErftRecord mine, theirs;
  rt::Table first{KErftDecl, mine};
  rt::Table second{KErftDecl, theirs};
  const std::vector<std::string> afterReplace = {"1:T:Type 1", "2:T:Type 2", "3:T:Theirs"};
};

TEST_F(TwoStations, ARecordAddedAfterTheLastWasDeletedTakesAnIdNeverGiven) {
  get(first, mine, 3);
  std::string position = first.position();
  std::int64_t deleted = rowId(first);
  replaceLastAtSecond();
  EXPECT_GT(rowId(second), deleted);

  first.reget(position);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
  first.reget(RFT_K__, first.position(RFT_K__));
  EXPECT_NE(rt::errorCode(), 0);
  EXPECT_EQ(storedRecords(), afterReplace);
}

TEST_F(TwoStations, APutOrEraseOfTheDeletedRecordReachesNoneOther) {
  get(first, mine, 3);
  replaceLastAtSecond();
  mine.FileType = "Mine";
  first.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  first.erase();
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  EXPECT_EQ(storedRecords(), afterReplace);
}

TEST_F(TwoStations, AWatchedPutOfTheDeletedRecordGives89AndWritesNothing) {
  first.watch();
  get(first, mine, 3);
  replaceLastAtSecond();
  mine.FileType = "Mine";
  first.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordChanged);
  EXPECT_EQ(storedRecords(), afterReplace);
}

TEST_F(TwoStations, IdsAreNeverGivenAgainInsideTransactionsStreamsOrLaterRuns) {
  get(first, mine, 3);
  std::int64_t last = rowId(first);
  // Deleted and added within one transaction of the other station.
  rt::logout(1, {&second});
  get(second, theirs, 3);
  second.erase();
  add(second, theirs, 3, "In a transaction");
  EXPECT_GT(rowId(second), last);
  last = rowId(second);
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();

  // Within a stream.
  second.stream();
  for (int i = 4; i <= 6; ++i) add(second, theirs, i, "Streamed");
  second.erase();
  second.flush();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  add(first, mine, 6, "After the stream");
  EXPECT_EQ(rowId(first), last + 4);
  last = rowId(first);

  // Every record deleted, the files closed and opened again as in a later run.
  for (first.set(RFT_K__), first.next(); rt::errorCode() == 0; first.next()) first.erase();
  first.close();
  second.close();
  first.open();
  add(first, mine, 1, "Next run");
  EXPECT_EQ(rowId(first), last + 1);
}

TEST_F(TwoStations, IdsOfAnUndoneTransactionAreForgotten) {
  get(first, mine, 3);
  std::int64_t last = rowId(first);
  rt::logout(1, {&first});
  add(first, mine, 4, "Undone");
  rt::rollback();
  // The undone record is not the current one: nothing acts on the record added next. A station of
  // this process gives no id it undid (another process may: table_undo_test.cpp).
  add(second, theirs, 4, "Theirs");
  EXPECT_EQ(rowId(second), last + 2);
  first.put();
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  EXPECT_EQ(storedRecords(), (std::vector<std::string>{"1:T:Type 1", "2:T:Type 2", "3:T:Type 3", "4:T:Theirs"}));
}

// A file written before the last id given was noted: it opens as before and, from its first open
// for writing on, gives no id twice.
TEST(EarlierFile, OpensAsBeforeAndGivesNoIdTwiceFromItsFirstOpen) {
  ScratchFolder folder;
  std::filesystem::copy_file(TARVIN_DATA_TEST_FILES "/plain-table-kerfs.btv", "KERFS.BTV");
  KErfsRecord mine, theirs;
  rt::Table first(KErfsDecl, mine), second(KErfsDecl, theirs);
  first.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  first.set(RFS_K__);
  first.previous();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  std::string position = first.position();
  std::int64_t last = rowId(first);

  second.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  second.reget(position);
  second.erase();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  second.add();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_GT(rowId(second), last);
  first.reget(position);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound);
}

// The file's note of the last id given, read and written as another program or a damaged disk
// could leave it.
std::string lastIdNoted(const char* file = "KERFT.BTV") {
  sqlite3* db = nullptr;
  sqlite3_open(file, &db);
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM _tarvin WHERE name='last id'", -1, &read, nullptr);
  std::string value =
      sqlite3_step(read) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(read, 0)) : "";
  sqlite3_finalize(read);
  sqlite3_close(db);
  return value;
}

void runSql(const std::string& sql, const char* file = "KERFT.BTV") {
  sqlite3* db = nullptr;
  sqlite3_open(file, &db);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

void noteLastId(const std::string& value, const char* file = "KERFT.BTV") {
  runSql("UPDATE _tarvin SET value='" + value + "' WHERE name='last id'", file);
}

constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();

// The last id given is one below the top of the range; past it adds are refused as by a full
// storage, in a stream as alone, and the note never goes past it.
TEST(IdRange, AddsStopAtTheLastIdAndRecordsAtTheTopAreReachedAgain) {
  ScratchFolder folder;
  KErftRecord record;
  rt::Table table(KErftDecl, record);
  table.create();
  table.close();
  noteLastId(std::to_string(top - 3));
  table.open();
  record.SysID = 1;
  table.add();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(rowId(table), top - 2);

  table.stream();
  record.SysID = 2;
  table.add();
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  std::string last = table.position();
  record.SysID = 3;
  table.add();
  EXPECT_EQ(rt::errorCode(), rt::errFileSystem);
  EXPECT_EQ(rt::fileErrorCode(), std::to_string(SQLITE_FULL));
  table.flush();
  EXPECT_EQ(rt::errorCode(), 0) << "the stream keeps the adds it made";
  EXPECT_EQ(table.records(), 2);
  EXPECT_EQ(lastIdNoted(), std::to_string(top - 1));
  table.reget(last);
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(rowId(table), top - 1);
  table.add();
  EXPECT_EQ(rt::errorCode(), rt::errFileSystem);

  // A record at the very top, as a file given ids past the last before they stopped may hold.
  table.close();
  runSql("UPDATE records SET _id=" + std::to_string(top) + " WHERE _id=" + std::to_string(top - 1));
  table.open();
  table.set();
  table.previous();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  std::string atTop = table.position();
  EXPECT_EQ(rt::decodePosition(atTop)->id, top);
  table.set();
  table.reget(atTop);
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(record.SysID, 2);
  table.reset(atTop);
  table.next();
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(record.SysID, 2);
  table.add();
  EXPECT_EQ(rt::errorCode(), rt::errFileSystem);
}

// Copies inside the storage take ids as adds do: a run that would pass the last id is refused
// whole, and a shorter one fits.
TEST(IdRange, CopiesStopAtTheLastIdToo) {
  ScratchFolder folder;
  KErftRecord record;
  rt::TableDecl sourceDecl = KErftDecl;
  sourceDecl.file = "SOURCE.BTV";
  sourceDecl.nameVariable = nullptr;
  rt::Table source(sourceDecl, record);
  source.create();
  source.open();
  for (record.SysID = 1; record.SysID <= 20; record.SysID = record.SysID + 1) source.add();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();

  rt::Table work(KErftDecl, record);
  work.useAsWorkFile();
  work.create();
  work.close();
  noteLastId(std::to_string(top - 11));
  work.open();
  rt::Table::RecordCopy copy{.sources = {}, .image = std::vector<std::byte>(KErftRecordLayout.size)};
  for (int c = 0; c < static_cast<int>(work.schema().columns().size()); ++c) copy.sources.push_back(c);
  work.copyFrom(source, copy);
  work.stream();
  rt::Table::Copied copied = work.addCopies(0, 20);
  EXPECT_EQ(rt::errorCode(), rt::errFileSystem);
  EXPECT_EQ(copied.records, 0);
  copied = work.addCopies(0, 10);
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(copied.records, 10);
  work.flush();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  work.close();
  EXPECT_EQ(lastIdNoted(), std::to_string(top - 1));
}

// A note of the last id given that holds no whole number of 0 or more no longer says which ids
// deleted records had: adds are refused (46) until build() notes the highest stored id again. A
// whole number below the highest stored id (records added by a program that keeps no note) lets
// the highest stored id decide.
TEST(IdRange, ADamagedNoteRefusesAddsUntilTheFileIsBuilt) {
  for (const char* damaged : {"abc", "-5", "", "12abc", "1.5", " 7"}) {
    SCOPED_TRACE(std::string("note '") + damaged + "'");
    ScratchFolder folder;
    KErftRecord record;
    rt::Table table(KErftDecl, record);
    table.create();
    table.open();
    for (record.SysID = 1; record.SysID <= 3; record.SysID = record.SysID + 1) table.add();
    table.erase();  // the last record: its id 3 is not to be given again
    table.close();
    noteLastId(damaged);
    table.open();
    record.SysID = 4;
    table.add();
    EXPECT_EQ(rt::errorCode(), rt::errKeysMustBeRebuilt);
    EXPECT_EQ(table.records(), 2);
    table.build();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    table.add();
    EXPECT_EQ(rt::errorCode(), 0) << rt::error();
    EXPECT_EQ(lastIdNoted(), "3") << "built, the note is the highest stored id";
  }
  ScratchFolder folder;
  KErftRecord record;
  rt::Table table(KErftDecl, record);
  table.create();
  table.open();
  for (record.SysID = 1; record.SysID <= 3; record.SysID = record.SysID + 1) table.add();
  table.close();
  noteLastId("1");
  table.open();
  table.add();
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(rowId(table), 4);
}

}  // namespace

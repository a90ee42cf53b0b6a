// A work file's stream: its unique keys refuse a record at its add as in any stream; the keys that
// allow duplicates are built when the stream ends, however it ends; a failed build keeps nothing
// of the stream; a work file left unreadable by a process that died is made anew; and a work file
// made ahead is the one its create takes, the same as one it builds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/data/derived_keys.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/data/transaction.h"
#include "runtime/data/work_files_ahead.h"
#include "runtime/sys/file_identity.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/connections_opened.h"
#include "tests/support/index_build_refusal.h"
#include "tests/support/integrity_check.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

constexpr int kLoaded = 3000;

// The table's file made anew as a work file, and opened.
void openNewWorkFile(rt::Table& table) {
  table.useAsWorkFile();
  table.create();
  table.open();
}

// Adds record `id`: its type one of 7, its file type one of 50, both blank for every 100th.
void add(rt::Table& table, KErftRecord& record, int id) {
  record.SysID = id;
  record.Type = id % 100 == 0 ? std::string() : "T" + std::to_string(id % 7);
  record.FileType = id % 100 == 0 ? std::string() : "File type " + std::to_string(id % 50);
  table.add();
}

// The records read through `key` from the start, each as its SysID, in the order read.
std::vector<int> readBy(rt::Table& table, KErftRecord& record, const rt::KeyDecl& key) {
  std::vector<int> ids;
  table.set(key);
  for (table.next(); rt::errorCode() == 0; table.next()) ids.push_back(record.SysID);
  return ids;
}

// What the keys must read: the records they keep, in their order (ties in the order added).
std::vector<int> expectedBy(const std::function<std::string(int)>& value) {
  std::vector<int> ids;
  for (int id = 1; id <= kLoaded; ++id) {
    if (!value(id).empty()) ids.push_back(id);
  }
  std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return value(a) < value(b); });
  return ids;
}

TEST(WorkFile, EveryEndOfItsStreamLeavesEveryKeyBuiltAndTheUniqueKeyRefusedItsDuplicateAtItsAdd) {
  const std::vector<std::pair<std::string, std::function<void(rt::Table&)>>> endings = {
      {"flush", [](rt::Table& t) { t.flush(); }},
      {"close", [](rt::Table& t) { t.close(); }},
      {"logout", [](rt::Table& t) {
         rt::logout(1, {&t});
         rt::commit();
       }}};
  for (const auto& [ending, end] : endings) {
    SCOPED_TRACE(ending);
    ScratchFolder folder;
    KErftRecord RFT;
    rt::Table table(KErftDecl, RFT);
    openNewWorkFile(table);
    table.stream();
    for (int id = 1; id <= kLoaded; ++id) {
      add(table, RFT, id);
      ASSERT_EQ(rt::errorCode(), 0) << id;
      if (id == 10) {
        add(table, RFT, 5);
        EXPECT_EQ(rt::errorCode(), rt::errDuplicateKey) << "refused at its add";
        RFT.Type = "T3";  // a read by a key whose index is not built yet reads all the same
        table.get(RFT_KType);
        EXPECT_EQ(rt::errorCode(), 0);
        EXPECT_EQ(RFT.SysID, 3);
      }
    }
    for (int twice = 0; twice < 2; ++twice) {
      RFT.SysID = 0;  // the optional unique key leaves out any number of records without an id
      table.add();
      EXPECT_EQ(rt::errorCode(), 0);
    }
    end(table);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    table.close();

    EXPECT_EQ(integrityCheck(folder.path() / "KERFT.BTV"), "ok");
    table.open();  // a file whose indexes differ from the declaration's would give 46
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    EXPECT_EQ(table.records(), kLoaded + 2);
    auto type = [](int id) { return id % 100 == 0 ? std::string() : "T" + std::to_string(id % 7); };
    auto fileType = [](int id) {
      std::string text = "File type " + std::to_string(id % 50);
      return id % 100 == 0 ? std::string() : text + std::string(100 - text.size(), ' ');
    };
    EXPECT_EQ(readBy(table, RFT, RFT_KType), expectedBy(type));
    EXPECT_EQ(readBy(table, RFT, RFT_KFileType), expectedBy(fileType));
    EXPECT_EQ(readBy(table, RFT, RFT_K__).size(), static_cast<std::size_t>(kLoaded));
  }
}

TEST(WorkFile, AFailedBuildOfTheKeysFailsTheStreamsEndAndKeepsNothingOfIt) {
  for (bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "close" : "flush");
    ScratchFolder folder;
    KErftRecord RFT;
    rt::Table table(KErftDecl, RFT);
    openNewWorkFile(table);
    for (int id = 1; id <= 3; ++id) add(table, RFT, id);
    table.close();
    {
      IndexBuildRefusal refusal("KERFT.BTV");
      table.open();
      table.stream();
      for (int id = 4; id <= kLoaded; ++id) add(table, RFT, id);
      ASSERT_EQ(rt::errorCode(), 0);
      if (byClose) {
        table.close();
      } else {
        table.flush();
        EXPECT_EQ(rt::errorCode(), rt::errAccessDenied);
        EXPECT_EQ(table.records(), 3) << "the load was undone";
        table.close();
      }
    }
    EXPECT_EQ(integrityCheck(folder.path() / "KERFT.BTV"), "ok");
    table.open();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    EXPECT_EQ(table.records(), 3);
    EXPECT_EQ(readBy(table, RFT, RFT_KType).size(), 3u);
  }
}

// A load smaller than a large one keeps every index up to date as it adds: its end builds none,
// so a refusal of index builds leaves it whole.
TEST(WorkFile, ASmallLoadKeepsEveryIndexAndBuildsNoneAtItsEnd) {
  ScratchFolder folder;
  KErftRecord RFT;
  rt::Table table(KErftDecl, RFT);
  openNewWorkFile(table);
  IndexBuildRefusal refusal("KERFT.BTV");
  table.stream();
  for (int id = 1; id < rt::largeLoadAdds; ++id) add(table, RFT, id);
  table.flush();
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(table.records(), rt::largeLoadAdds - 1);
  EXPECT_EQ(readBy(table, RFT, RFT_KType).size(), static_cast<std::size_t>(rt::largeLoadAdds - 1 - 2));
  table.close();
  EXPECT_EQ(integrityCheck(folder.path() / "KERFT.BTV"), "ok");
}

// Copies of another file's records made by the storage, in runs: each takes the next id as an add
// would, the source's physical order kept; a run that would duplicate a unique key adds nothing and
// leaves the stream going on, whose end builds every key.
TEST(WorkFile, CopiesOfAnotherFilesRecordsTakeTheNextIdsAndARefusedRunAddsNothing) {
  ScratchFolder folder;
  KErftRecord RFT;
  rt::TableDecl sourceDecl = KErftDecl;
  sourceDecl.file = "SOURCE.BTV";
  sourceDecl.nameVariable = nullptr;
  rt::Table source(sourceDecl, RFT);
  source.create();
  source.open();
  source.stream();
  for (int id = 600; id >= 1; --id) add(source, RFT, id);  // physical order: 600 down to 1
  source.flush();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();

  rt::Table table(KErftDecl, RFT);
  openNewWorkFile(table);
  rt::Table::RecordCopy copy{.sources = {}, .image = std::vector<std::byte>(KErftRecordLayout.size)};
  for (int c = 0; c < static_cast<int>(table.schema().columns().size()); ++c) copy.sources.push_back(c);
  table.copyFrom(source, copy);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  table.stream();
  add(table, RFT, 150);  // id 1; the copy of SysID 150, the 451st record, duplicates it
  rt::Table::Copied copied;
  for (int run = 0; run < 2; ++run) {
    copied = table.addCopies(copied.after, 200);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    EXPECT_FALSE(copied.refused);
    EXPECT_EQ(copied.records, 200);
  }
  rt::Table::Copied refused = table.addCopies(copied.after, 200);
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_TRUE(refused.refused);
  EXPECT_EQ(refused.records, 0);
  add(table, RFT, 1000);  // the stream goes on: id 402
  table.flush();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(table.records(), 402);
  std::vector<int> physical;
  table.set();
  for (table.next(); rt::errorCode() == 0; table.next()) physical.push_back(RFT.SysID);
  std::vector<int> expected{150};
  for (int id = 600; id > 200; --id) expected.push_back(id);
  expected.push_back(1000);
  EXPECT_EQ(physical, expected);
  EXPECT_EQ(readBy(table, RFT, RFT_KType).size(), 402u - 5u);  // every 100th SysID has no type
  table.close();
  EXPECT_EQ(integrityCheck(folder.path() / "KERFT.BTV"), "ok");
}

// A process that dies while its work file is written may leave it unreadable: the next create
// makes it anew all the same.
TEST(WorkFile, AnUnreadableWorkFileIsMadeAnewByTheNextCreate) {
  ScratchFolder folder;
  {
    std::ofstream damaged(folder.path() / "KERFT.BTV", std::ios::binary);
    damaged << "SQLite format 3" << std::string(20000, '\xff');
  }
  KErftRecord RFT;
  rt::Table table(KErftDecl, RFT);
  openNewWorkFile(table);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  table.stream();
  for (int id = 1; id <= 10; ++id) add(table, RFT, id);
  table.flush();
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(readBy(table, RFT, RFT_KType).size(), 10u);
}

// The open that follows a work file's create goes on on the create's connection, so the file's
// schema is read once. When another station replaced the file in between, the open refuses the
// file it finds (32): no run fills a work file it did not make. After a second create it goes on
// on the second's.
TEST(WorkFile, ItsOpenGoesOnOnItsCreatesConnectionWhileTheFileIsTheOneMade) {
  struct Case {
    const char* name;
    std::function<void(rt::Table&)> betweenCreateAndOpen;
    int othersConnections;  // opened meanwhile by another station
    int connections;        // opened by the work file's creates and open
    int records;            // the open finds
    int error = 0;          // of the open
  };
  auto anotherStationsFile = [](rt::Table&) {
    KErftRecord other{};
    rt::Table station(KErftDecl, other);
    station.create();
    station.open();
    add(station, other, 1);
    add(station, other, 2);
  };
  const std::vector<Case> cases = {
      {"nothing", [](rt::Table&) {}, 0, 1, 0},
      {"another station's create and adds", anotherStationsFile, 2, 1, 2, rt::errLocked},
      {"a second create", [](rt::Table& table) { table.create(); }, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    KErftRecord RFT;
    rt::Table table(KErftDecl, RFT);
    table.useAsWorkFile();
    {
      ConnectionsOpened connections("KERFT.BTV");
      table.create();
      c.betweenCreateAndOpen(table);
      table.open();
      EXPECT_EQ(connections() - c.othersConnections, c.connections);
      ASSERT_EQ(rt::errorCode(), c.error) << rt::error();
    }
    if (c.error != 0) {
      EXPECT_FALSE(table.isOpen());
      KErftRecord other{};
      rt::Table station(KErftDecl, other);
      station.open();
      EXPECT_EQ(station.records(), c.records) << "the other station's file as it left it";
      continue;
    }
    EXPECT_EQ(table.records(), c.records);
    table.stream();
    for (int id = 11; id <= 20; ++id) add(table, RFT, id);
    table.flush();
    EXPECT_EQ(rt::errorCode(), 0);
    table.close();
    EXPECT_EQ(integrityCheck(folder.path() / "KERFT.BTV"), "ok");
    table.open();
    EXPECT_EQ(readBy(table, RFT, RFT_KType).size(), static_cast<std::size_t>(c.records + 10));
  }
}

// A work file created and never opened leaves no connection behind: another station then holds
// the file alone.
TEST(WorkFile, ACreateNeverOpenedHoldsNothingOnceClosed) {
  ScratchFolder folder;
  KErftRecord RFT;
  rt::Table table(KErftDecl, RFT);
  table.useAsWorkFile();
  table.create();
  table.close();
  KErftRecord other{};
  rt::Table station(KErftDecl, other);
  station.open(rt::accessExclusive);
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(station.records(), 0);
}

// The files of the current folder whose name ends with `suffix`.
std::vector<std::string> filesEndingWith(const std::string& suffix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename().string().ends_with(suffix)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file's schema and marks, as text.
std::string schemaAndMarks(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string text;
  for (const char* sql :
       {"SELECT type, name, sql FROM sqlite_schema ORDER BY name", "SELECT * FROM _tarvin ORDER BY 1"}) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(rows); ++c) {
        const unsigned char* value = sqlite3_column_text(rows, c);
        text += value != nullptr ? reinterpret_cast<const char*>(value) : "NULL";
        text += c + 1 < sqlite3_column_count(rows) ? "|" : "\n";
      }
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return text;
}

// The create of a work file takes the file made ahead for its declaration and name, on the
// connection that made it, and that file is what the create would have built; the scope's end
// removes those no create took, and outside a scope nothing is made ahead.
TEST(WorkFile, ItsCreateTakesTheFileMadeAheadAndTheScopeRemovesTheRest) {
  ScratchFolder folder;
  KErftRecord RFT;
  rt::Table table(KErftDecl, RFT);
  table.useAsWorkFile();
  {
    rt::WorkFilesAhead scope;
    rt::WorkFilesAhead::make(KErftDecl, "KERFT.BTV");
    rt::WorkFilesAhead::make(KErftDecl, "OTHER.BTV");
    ASSERT_EQ(filesEndingWith(".ahead").size(), 2u);
    rt::FileIdentity made = rt::identityOf(rt::WorkFilesAhead::fileFor(KErftDecl, folder.path() / "KERFT.BTV"));
    {
      ConnectionsOpened connections("KERFT.BTV");
      table.create();
      table.open();
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
      EXPECT_EQ(connections(), 0);
    }
    EXPECT_EQ(rt::identityOf("KERFT.BTV"), made);
    EXPECT_EQ(filesEndingWith(".ahead").size(), 1u);
    table.stream();
    for (int id = 1; id <= 10; ++id) add(table, RFT, id);
    table.flush();
    EXPECT_EQ(rt::errorCode(), 0);
    table.close();
    EXPECT_EQ(integrityCheck("KERFT.BTV"), "ok");
  }
  EXPECT_EQ(filesEndingWith(".ahead"), std::vector<std::string>{});
  std::string takenSchema = schemaAndMarks("KERFT.BTV");
  table.open();
  EXPECT_EQ(readBy(table, RFT, RFT_KType).size(), 10u);
  table.close();

  rt::WorkFilesAhead::make(KErftDecl, "KERFT.BTV");
  EXPECT_EQ(filesEndingWith(".ahead"), std::vector<std::string>{});
  openNewWorkFile(table);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  table.stream();
  for (int id = 1; id <= 10; ++id) add(table, RFT, id);
  table.flush();
  table.close();
  EXPECT_EQ(schemaAndMarks("KERFT.BTV"), takenSchema);
}

// A file made ahead that was removed, or replaced by another, before its create is not taken: the
// create builds its own, and a file put in its place is not the scope's to remove.
TEST(WorkFile, AFileMadeAheadThatWasRemovedOrReplacedIsNotTaken) {
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    ScratchFolder folder;
    std::filesystem::path ahead = rt::WorkFilesAhead::fileFor(KErftDecl, folder.path() / "KERFT.BTV");
    {
      rt::WorkFilesAhead scope;
      rt::WorkFilesAhead::make(KErftDecl, "KERFT.BTV");
      std::filesystem::remove(ahead);
      if (replaced) std::ofstream(ahead) << "another's";
      KErftRecord RFT;
      rt::Table table(KErftDecl, RFT);
      openNewWorkFile(table);
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
      table.stream();
      for (int id = 1; id <= 3; ++id) add(table, RFT, id);
      table.flush();
      EXPECT_EQ(rt::errorCode(), 0);
      EXPECT_EQ(table.records(), 3);
    }
    EXPECT_EQ(std::filesystem::exists(ahead), replaced);
  }
}

// An encrypted table's work file made ahead is keyed, with salt of its own, and opens as the
// table's file once taken.
TEST(WorkFile, AnEncryptedFileMadeAheadHasSaltOfItsOwnAndOpensOnceTaken) {
  ScratchFolder folder;
  KErftRecord RFT;
  {
    rt::WorkFilesAhead scope;
    rt::WorkFilesAhead::make(KErftEncrypted, "KERFT.BTV");
    rt::WorkFilesAhead::make(KErftEncrypted, "OTHER.BTV");
    std::optional<rt::FileSalt> salt =
        rt::saltOf(rt::WorkFilesAhead::fileFor(KErftEncrypted, folder.path() / "KERFT.BTV"));
    ASSERT_TRUE(salt.has_value());
    EXPECT_NE(salt, rt::saltOf(rt::WorkFilesAhead::fileFor(KErftEncrypted, folder.path() / "OTHER.BTV")));
    rt::Table table(KErftEncrypted, RFT);
    openNewWorkFile(table);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    add(table, RFT, 1);
    table.close();
    EXPECT_EQ(rt::saltOf("KERFT.BTV"), salt);
  }
  rt::Table table(KErftEncrypted, RFT);
  table.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(table.records(), 1);
}

}  // namespace

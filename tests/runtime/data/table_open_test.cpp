/*
 * Checks what opening, creating, building and closing a table file do: which error a file gives
 * under a declaration, who may hold it at the same time, and when its connection is used again.
 * The declarations below differ from the file types' own in one or two points, such as driver,
 * keys, layout or password, so that a file created under one can be opened under another. Tests
 * then compare rt::errorCode(), the file's bytes, or the number of connections and descriptors.
 * Other openers are played by a second instance, a thread or a child process, depending on whether
 * the rule under test holds per instance, per thread or per process. Kept connections and open
 * attempts last as long as a scope object on the thread's stack, so the order of declarations and
 * blocks in those tests matters.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/kept_connections.h"
#include "runtime/data/open_attempts.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/table.h"
#include "runtime/data/table_files.h"
#include "runtime/data/transaction.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/connections_opened.h"
#include "tests/support/file_contents.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

// The report file types with other keys: same record, one key less.
inline constexpr rt::TableDecl KErftOtherKeys{.label = "KErft",
                                              .prefix = "RFT",
                                              .file = "KERFT.BTV",
                                              .layout = &KErftRecordLayout,
                                              .keys = {&RFT_K__, &RFT_KType}};
// The report file types as a TopSpeed file of the same name.
inline constexpr rt::TableDecl KErftTopSpeed{.label = "KErft",
                                             .prefix = "RFT",
                                             .driver = rt::Driver::TopSpeed,
                                             .file = "KERFT.BTV",
                                             .layout = &KErftRecordLayout,
                                             .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
// The file types under a TopSpeed name, by driver and with the driver following the name.
inline constexpr rt::TableDecl KErftTopSpeedTps{.label = "KErft",
                                                .prefix = "RFT",
                                                .driver = rt::Driver::TopSpeed,
                                                .file = "KERFT.TPS",
                                                .layout = &KErftRecordLayout,
                                                .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
// Names no driver, so the .TPS ending does not make it a TopSpeed file. Opened through
// KErftByNameTps, which goes by the ending, it is refused.
inline constexpr rt::TableDecl KErftBtrieveTps{.label = "KErft",
                                               .prefix = "RFT",
                                               .file = "KERFT.TPS",
                                               .layout = &KErftRecordLayout,
                                               .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
// The name is in lower case while the test files are created as KERFT.TPS, so both finding the
// file and choosing the driver have to ignore case.
inline constexpr rt::TableDecl KErftByNameTps{.label = "KErft",
                                              .prefix = "RFT",
                                              .driverByName = true,
                                              .file = "kerft.tps",
                                              .layout = &KErftRecordLayout,
                                              .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
inline constexpr rt::TableDecl KErftByNameBtv{.label = "KErft",
                                              .prefix = "RFT",
                                              .driverByName = true,
                                              .file = "KERFT.BTV",
                                              .layout = &KErftRecordLayout,
                                              .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
// The field sections declared over the file name of the file types.
inline constexpr rt::TableDecl KErfsAsKErft{.label = "KErfs",
                                            .prefix = "RFS",
                                            .file = "KERFT.BTV",
                                            .layout = &KErfsRecordLayout,
                                            .keys = {&RFS_K__, &RFS_K_RFT}};
// A password without encryption: the file's bytes stay plain, and the password decides whether an
// open is admitted.
inline constexpr rt::TableDecl KErftOwned{.label = "KErft",
                                          .prefix = "RFT",
                                          .file = "KERFT.BTV",
                                          .owner = "tolvernia",
                                          .layout = &KErftRecordLayout,
                                          .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
// Encrypted under a password that differs from that of KErftOwned in its last letter.
inline constexpr rt::TableDecl KErftOtherPassword{.label = "KErft",
                                                  .prefix = "RFT",
                                                  .file = "KERFT.BTV",
                                                  .owner = "tolvernib",
                                                  .encrypted = true,
                                                  .layout = &KErftRecordLayout,
                                                  .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
inline constexpr rt::TableDecl KErftEncryptedWithoutPassword{.label = "KErft",
                                                             .prefix = "RFT",
                                                             .file = "KERFT.BTV",
                                                             .encrypted = true,
                                                             .layout = &KErftRecordLayout,
                                                             .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
// The case that uses this creates KERFT.BTV first and still expects "file not found": the declared
// driver decides where to look, not the file that happens to be there.
inline constexpr rt::TableDecl KErftSql{.label = "KErft",
                                        .prefix = "RFT",
                                        .driver = rt::Driver::MsSql,
                                        .file = "KERFT.BTV",
                                        .layout = &KErftRecordLayout,
                                        .keys = {&RFT_K__}};
// The folder does not exist, which has an error of its own, apart from that of a file missing in a
// folder that does.
inline constexpr rt::TableDecl KErftInMissingFolder{
    .label = "KErft", .prefix = "RFT", .file = "NOPE\\KERFT.BTV", .layout = &KErftRecordLayout, .keys = {&RFT_K__}};

// A table needs a record of its declaration's layout, so the layout's address chooses between the
// two records. The code is taken before the table is destroyed, and an open that succeeds ends
// with this function.
int openWith(const rt::TableDecl& decl) {
  KErftRecord record;
  KErfsRecord sections;
  if (decl.layout == &KErfsRecordLayout) {
    rt::Table table(decl, sections);
    table.open();
    return rt::errorCode();
  }
  rt::Table table(decl, record);
  table.open();
  return rt::errorCode();
}

// The table ends with this function, so the file is free for whatever the caller does to it next.
void createTable(const rt::TableDecl& decl) {
  KErftRecord record;
  rt::Table table(decl, record);
  table.create();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
}

// The report file types' own file, then changed behind the run-time's back by `sql`.
void createAndAlter(const char* sql) {
  createTable(KErftDecl);
  sqlite3* db = nullptr;
  sqlite3_open("KERFT.BTV", &db);
  // sqlite3_exec runs the statements of the string one after the other, so a case can drop an
  // index and create another in one call.
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(TableOpen, ClassifiesEveryFileAsTheLayoutChecksExpect) {
  // One file and one way to open it. `prepare` runs inside a new scratch folder, and an `expected`
  // of 0 means that the open succeeds.
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const rt::TableDecl* decl;
    int expected;
  };
  // The expected codes also fix the order of the checks. A file with both a password missing and
  // another layout answers access denied, so the password is looked at before the layout. Another
  // layout gives a wrong record declaration, and other keys over the same record ask for a build.
  const std::vector<Case> cases = {
      {"missing file", [] {}, &KErftDecl, rt::errFileNotFound},
      {"missing folder", [] {}, &KErftInMissingFolder, rt::errPathNotFound},
      {"the SQL database kind, with no owner that names a database", [] { createTable(KErftDecl); }, &KErftSql,
       rt::errFileNotFound},
      {"its own file", [] { createTable(KErftDecl); }, &KErftDecl, 0},
      {"name in other case",
       [] {
         // The declared name no longer matches the one on disk letter for letter, so on a file
         // system that tells case apart the open has to search for it.
         createTable(KErftDecl);
         std::filesystem::rename("KERFT.BTV", "KErft.btv");
       },
       &KErftDecl, 0},
      {"zero bytes", [] { writeFile("KERFT.BTV", ""); }, &KErftDecl, rt::errInvalidDataFile},
      {"a text file", [] { writeFile("KERFT.BTV", std::string(5000, 'x')); }, &KErftDecl, rt::errInvalidDataFile},
      {"a plain SQLite file",
       [] {
         // A sound database that the run-time did not create: being readable by SQLite is not
         // enough to be a table file.
         sqlite3* db = nullptr;
         sqlite3_open("KERFT.BTV", &db);
         sqlite3_exec(db, "CREATE TABLE t(a)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       &KErftDecl, rt::errInvalidDataFile},
      {"truncated",
       [] {
         // The first 4096 bytes stay, and with them SQLite's header, so the file still looks like
         // a database at its start.
         createTable(KErftDecl);
         std::filesystem::resize_file("KERFT.BTV", 4096);
       },
       &KErftDecl, rt::errInvalidDataFile},
      {"another driver", [] { createTable(KErftDecl); }, &KErftTopSpeed, rt::errInvalidDataFile},
      {"driver by name, a TopSpeed name", [] { createTable(KErftTopSpeedTps); }, &KErftByNameTps, 0},
      {"driver by name, a Btrieve file under a TopSpeed name", [] { createTable(KErftBtrieveTps); }, &KErftByNameTps,
       rt::errInvalidDataFile},
      {"driver by name, another name", [] { createTable(KErftDecl); }, &KErftByNameBtv, 0},
      {"another record layout", [] { createTable(KErftDecl); }, &KErfsAsKErft, rt::errInvalidRecordDeclaration},
      {"other keys", [] { createTable(KErftDecl); }, &KErftOtherKeys, rt::errKeysMustBeRebuilt},
      {"owner password missing", [] { createTable(KErftOwned); }, &KErftDecl, rt::errAccessDenied},
      {"owner password given", [] { createTable(KErftOwned); }, &KErftOwned, 0},
      {"password for a file without owner", [] { createTable(KErftDecl); }, &KErftOwned, 0},
      {"password and another layout", [] { createTable(KErftOwned); }, &KErfsAsKErft, rt::errAccessDenied},
      {"encrypted, its password", [] { createTable(KErftEncrypted); }, &KErftEncrypted, 0},
      {"encrypted, another password", [] { createTable(KErftEncrypted); }, &KErftOtherPassword, rt::errAccessDenied},
      {"encrypted, no password", [] { createTable(KErftEncrypted); }, &KErftEncryptedWithoutPassword,
       rt::errAccessDenied},
      {"encrypted, declared plain", [] { createTable(KErftEncrypted); }, &KErftDecl, rt::errInvalidDataFile},
      {"encrypted, declared plain with its password", [] { createTable(KErftEncrypted); }, &KErftOwned,
       rt::errInvalidDataFile},
      {"plain with its password, declared encrypted", [] { createTable(KErftOwned); }, &KErftEncrypted, 0},
      {"a text file, declared encrypted", [] { writeFile("KERFT.BTV", std::string(5000, 'x')); }, &KErftEncrypted,
       rt::errAccessDenied},
      {"a trigger that rewrites records",
       [] { createAndAlter("CREATE TRIGGER t AFTER INSERT ON records BEGIN UPDATE records SET _v=_v+1; END"); },
       &KErftDecl, rt::errInvalidRecordDeclaration},
      {"a view", [] { createAndAlter("CREATE VIEW v AS SELECT * FROM records"); }, &KErftDecl,
       rt::errInvalidRecordDeclaration},
      {"another table", [] { createAndAlter("CREATE TABLE more(a)"); }, &KErftDecl, rt::errInvalidRecordDeclaration},
      {"an index of its own", [] { createAndAlter("CREATE INDEX mine ON records(Type)"); }, &KErftDecl,
       rt::errInvalidRecordDeclaration},
      {"a column check added",
       [] {
         // Rewrites the stored text of the table's definition without touching its records. The
         // open has to compare the definition itself, since names, columns and indexes are as
         // before.
         createAndAlter(
             "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql=replace(sql, '_v INTEGER NOT NULL', "
             "'_v INTEGER NOT NULL CHECK(_v>0)') WHERE name='records'");
       },
       &KErftDecl, rt::errInvalidRecordDeclaration},
      {"a key index dropped", [] { createAndAlter("DROP INDEX key1"); }, &KErftDecl, rt::errKeysMustBeRebuilt},
      {"a key index made not unique",
       [] { createAndAlter("DROP INDEX key1; CREATE INDEX key1 ON records(\"SysID\")"); }, &KErftDecl,
       rt::errKeysMustBeRebuilt},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    c.prepare();
    std::string before = fileBytes(folder.path() / "KERFT.BTV");
    // An EXPECT, so that one wrong case does not keep the later ones from running.
    EXPECT_EQ(openWith(*c.decl), c.expected) << c.what;
    // A refused open must leave the file byte for byte as it was; an open that succeeds is not
    // held to this.
    if (c.expected != 0) {
      EXPECT_EQ(fileBytes(folder.path() / "KERFT.BTV"), before) << c.what << ": the file must not change";
    }
  }
}

// The chart of accounts with its code key over the group CODE as one component.
inline constexpr rt::KeyDecl GLA_K_CODE_GROUP{"GLA:K_CODE", "CODE", rt::keyUnique | rt::keyOptional};
// Covers the same part of the record as the declaration with separate fields, under the key name
// GLA:K_CODE. What differs is how the key is divided into components.
inline constexpr rt::TableDecl GLaccCodeGroupKey{.label = "GLacc",
                                                 .prefix = "GLA",
                                                 .file = "GLACC.BTV",
                                                 .layout = &GLaccRecordLayout,
                                                 .keys = {&GLA_K__, &GLA_K_CODE_GROUP}};

TEST(TableOpen, AKeyOverAGroupIsAnotherKeyThanOneOverItsFields) {
  // Tried both ways round, so that neither form of the key passes for the other.
  for (auto [created, opened] :
       {std::pair{&GLaccDecl, &GLaccCodeGroupKey}, std::pair{&GLaccCodeGroupKey, &GLaccDecl}}) {
    ScratchFolder folder;
    GLaccRecord record;
    {
      rt::Table table(*created, record);
      table.create();
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    }
    rt::Table other(*opened, record);
    other.open();
    EXPECT_EQ(rt::errorCode(), rt::errKeysMustBeRebuilt);
    // The file still opens under the declaration it was created with, so the refused open has not
    // changed its keys.
    rt::Table same(*created, record);
    same.open();
    EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  }
}

TEST(TableOpen, ADamagedFileGivesErrorsAndIsLeftAsItWas) {
  ScratchFolder folder;
  KErftRecord record;
  {
    rt::Table table(KErftDecl, record);
    table.create();
    table.open();
    table.stream();
    // Enough records to carry the file past byte 40000, where the damage below begins.
    for (int i = 1; i <= 3000; ++i) {
      record.SysID = i;
      record.FileType = "File type " + std::to_string(i);
      table.add();
    }
    table.flush();
  }
  std::string bytes = fileBytes("KERFT.BTV");
  // Overwrites up to 20000 bytes with the low byte of i * 7: 40000 gives 280000, which leaves 192.
  // The start of the file stays whole, so the damage may come to light only when records are read.
  for (std::size_t i = 40000; i < 60000 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  writeFile("KERFT.BTV", bytes);

  rt::Table table(KErftDecl, record);
  table.open();
  int failure = rt::errorCode();
  // When the open does not notice the damage, reading must: first in physical order, then along a
  // key, as the two go through different pages.
  if (failure == 0) {
    for (table.set(); rt::errorCode() == 0; table.next()) {
    }
    failure = rt::errorCode();
    for (table.set(RFT_K__); rt::errorCode() == 0; table.next()) {
    }
    // A physical read that came to its ordinary end found nothing wrong, so the key's result
    // counts instead. A failure found by the physical read is kept.
    if (failure == rt::errRecordNotAvailable) failure = rt::errorCode();
  }
  EXPECT_TRUE(failure == rt::errInvalidDataFile || failure == rt::errFileSystem) << failure;
  if (failure == rt::errFileSystem) {
    EXPECT_FALSE(rt::fileError().empty()) << "the driver's own message comes with 90";
  }
  table.close();
  // The table was opened for writing, yet neither the open, the failed reads nor the close may
  // have written to the damaged file.
  EXPECT_EQ(fileBytes("KERFT.BTV"), bytes);
}

TEST(TableOpen, BuildRestoresADroppedUniqueKey) {
  ScratchFolder folder;
  createAndAlter("DROP INDEX key1");
  KErftRecord record;
  rt::Table table(KErftDecl, record);
  // Builds while the table is closed; the open after it then finds its keys in order.
  table.build();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  table.open();
  ASSERT_EQ(rt::errorCode(), 0);
  record.SysID = 5;
  table.add();
  // The same Sys ID 5 a second time. The refusal shows that the restored index is unique again,
  // and the count below that just the first add was stored.
  table.add();
  EXPECT_EQ(rt::errorCode(), rt::errDuplicateKey);
  EXPECT_EQ(table.records(), 1);
}

TEST(TableOpen, SecondOpenOfAnInstanceGives52AndKeepsItOpen) {
  ScratchFolder folder;
  createTable(KErftDecl);
  KErftRecord record;
  rt::Table table(KErftDecl, record);
  table.open();
  table.open();
  EXPECT_EQ(rt::errorCode(), rt::errFileAlreadyOpen);
  EXPECT_TRUE(table.isOpen());
  EXPECT_EQ(table.name(), "KERFT.BTV");
  EXPECT_EQ(table.driver(), "BTRIEVE");
}

// A new file of file types under `decl`, holding one record.
void createHolding(const rt::TableDecl& decl, KErftRecord& record, int sysId, const char* fileType) {
  // Closed again when the function returns, so callers can open the file in whatever mode they
  // test. The caller's record is left holding the values added.
  rt::Table table(decl, record);
  table.create();
  table.open();
  record.SysID = sysId;
  record.FileType = fileType;
  table.add();
}

// The same holding Sys ID 7, "Orders".
void createWithOrders(const rt::TableDecl& decl, KErftRecord& record) { createHolding(decl, record, 7, "Orders"); }

// With connections kept, the open after the build runs on the connection the build read the old
// keys on: it reads the keys the build made, not those it read before.
TEST(TableOpen, BuildMakesOtherKeysMatchAndKeepsTheRecords) {
  for (bool keeping : {false, true}) {
    SCOPED_TRACE(keeping ? "connections kept" : "none kept");
    ScratchFolder folder;
    KErftRecord record;
    createWithOrders(KErftOtherKeys, record);
    // An optional, so that one body runs with and without the scope. It is declared before the
    // table and so outlives it.
    std::optional<rt::KeptConnections> kept;
    if (keeping) kept.emplace();
    rt::Table table(KErftDecl, record);
    table.open();
    ASSERT_EQ(rt::errorCode(), rt::errKeysMustBeRebuilt);
    table.build();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    ConnectionsOpened connections("KERFT.BTV");
    table.open();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    // With connections kept, the one used by the refused open and the build serves again, so none
    // is opened; otherwise the open needs one of its own.
    EXPECT_EQ(connections(), keeping ? 0 : 1);
    record.clear();
    record.FileType = "ORDERS";
    // KErftOtherKeys lacks this key, so the record can be found through it only after the build.
    // The record was cleared, so the 7 has to come from the file, and "ORDERS" finds "Orders"
    // because keys ignore case.
    table.get(RFT_KFileType);
    EXPECT_EQ(rt::errorCode(), 0);
    EXPECT_EQ(record.SysID, 7);
  }
}

// The code another thread, outside this thread's scopes, gets opening the file types in `mode`.
int openedElsewhere(int mode) {
  // Not a value an open gives, so a thread that never got that far would show. The thread is
  // joined before `code` is read, and its table ends with it, so nothing stays held for the checks
  // that follow.
  int code = -1;
  std::thread([mode, &code] {
    KErftRecord record;
    rt::Table table(KErftDecl, record);
    table.open(mode);
    code = rt::errorCode();
  }).join();
  return code;
}

TEST(TableOpen, AFileTriedInSeveralLayoutsIsHeldFromOneTryToTheNextAndLetGoAfter) {
  ScratchFolder folder;
  KErftRecord record;
  createWithOrders(KErftDecl, record);
  KErfsRecord section;
  rt::Table otherLayout(KErfsAsKErft, section), otherKeys(KErftOtherKeys, record), own(KErftDecl, record);
  {
    rt::OpenAttempts attempts;
    // The refusal is about the layout, not the mode, so inside the scope the file stays held as
    // deny write. The other thread's open below runs into that.
    otherLayout.open(rt::accessReadWriteDenyWrite);
    EXPECT_EQ(rt::errorCode(), rt::errInvalidRecordDeclaration);
    EXPECT_EQ(openedElsewhere(rt::accessReadWriteDenyNone), rt::errLocked) << "held in its mode for the next try";
    otherKeys.open(rt::accessReadWriteDenyWrite);
    EXPECT_EQ(rt::errorCode(), rt::errKeysMustBeRebuilt);
    // The third try succeeds in the same deny-write mode, so the file held by this thread's
    // earlier tries does not stand in its way.
    own.open(rt::accessReadWriteDenyWrite);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    record.clear();
    record.FileType = "ORDERS";
    own.get(RFT_KFileType);
    EXPECT_EQ(rt::errorCode(), 0);
    EXPECT_EQ(record.SysID, 7);
    own.close();
    EXPECT_EQ(openedElsewhere(rt::accessReadWriteDenyWrite), 0) << "closed as any table";

    otherLayout.open(rt::accessReadWriteDenyWrite);
    // This open asks for another mode than the kept deny write, and the two would refuse each
    // other as separate openers. It succeeds because the kept hold ends before the new mode is
    // taken.
    own.open(rt::accessReadWriteDenyNone);
    EXPECT_EQ(rt::errorCode(), 0) << "an open in another mode lets the kept file go first";
    own.close();
    // Leaves a file held once more, so that the end of the scope has something to let go.
    otherLayout.open(rt::accessReadWriteDenyWrite);
  }
  EXPECT_EQ(openedElsewhere(rt::accessReadWriteDenyWrite), 0) << "the scope's end lets the kept file go";
  otherLayout.open(rt::accessReadWriteDenyWrite);
  EXPECT_EQ(rt::errorCode(), rt::errInvalidRecordDeclaration);
  EXPECT_EQ(openedElsewhere(rt::accessReadWriteDenyWrite), 0) << "outside a scope a refused open holds nothing";
}

// The Sys IDs of the file types, in their order.
std::vector<int> sysIds(rt::Table& table, KErftRecord& record) {
  std::vector<int> ids;
  table.set(RFT_K__);
  // Stops at whatever error comes first, without telling the end from a failure; a read that
  // breaks off shows up as a list that is too short. `record` must be the one the table is bound
  // to.
  for (table.next(); rt::errorCode() == 0; table.next()) ids.push_back(record.SysID);
  return ids;
}

// Another station, a process of its own, running `work` on the file types.
void anotherStation(const std::function<void(KErftRecord&)>& work) {
  ChildProcess station([&work](const std::function<void()>&) {
    KErftRecord record{};
    work(record);
    // The exit code is the last error code the work left behind, so a work whose last operation
    // fails makes the expectation below fail too.
    return rt::errorCode();
  });
  EXPECT_EQ(station.wait(), 0);
}

// A table file closed while the thread keeps connections opens again on the connection it had,
// while nobody wrote or replaced the file and the open writes as the closed one did; otherwise
// on a connection of its own, reading the file as it is now.
TEST(TableOpen, AFileClosedWhileConnectionsAreKeptOpensAgainOnItsConnectionWhileUnchanged) {
  // What happens to the file between the close and the next open, and what that open should then
  // find.
  struct Case {
    const char* name;
    std::function<void()> betweenCloseAndOpen;
    int mode;                 // of the open again
    int connections;          // it opens
    std::vector<int> sysIds;  // it finds
  };
  // Changes the contents of the same file: the kept connection still points at the right file, but
  // what it read before is out of date.
  auto anotherStationsAdd = [] {
    anotherStation([](KErftRecord& record) {
      rt::Table table(KErftDecl, record);
      table.open();
      record.SysID = 8;
      record.FileType = "Invoices";
      table.add();
    });
  };
  // Puts a new file at the name, holding record 9 in place of 7, so a connection to the earlier
  // file would read the wrong records.
  auto anotherStationsNewFile = [] {
    anotherStation([](KErftRecord& record) { createHolding(KErftDecl, record, 9, "Quotes"); });
  };
  // Only the first case expects the kept connection, with 0 new ones. In the last the file is
  // unchanged, but it is opened for reading and the closed table was open for writing, so a new
  // connection is needed.
  const std::vector<Case> cases = {
      {"nothing", [] {}, rt::accessReadWriteDenyWrite, 0, {7}},
      {"another station's add", anotherStationsAdd, rt::accessReadWriteDenyWrite, 1, {7, 8}},
      {"another station's new file", anotherStationsNewFile, rt::accessReadWriteDenyWrite, 1, {9}},
      {"an open for reading", [] {}, 0x40, 1, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    KErftRecord record;
    createWithOrders(KErftDecl, record);
    rt::KeptConnections kept;
    rt::Table table(KErftDecl, record);
    table.open(rt::accessReadWriteDenyWrite);
    // Reads the records through the connection before it is kept, so that it has seen the old
    // state by the time another station changes it.
    EXPECT_EQ(sysIds(table, record), std::vector<int>{7});
    table.close();
    c.betweenCloseAndOpen();
    // Counts from here on, so the connections of the preparation and of the first open stay out of
    // the figure.
    ConnectionsOpened connections("KERFT.BTV");
    table.open(c.mode);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    EXPECT_EQ(connections(), c.connections);
    EXPECT_EQ(sysIds(table, record), c.sysIds);
  }
}

// A file put in the place of an open table's file by a program that takes no mode: the table's
// connection, on the file that was there, is not kept for the file now at the name.
TEST(TableOpen, AConnectionOnAFileReplacedUnderItIsNotKept) {
  ScratchFolder folder;
  KErftRecord record;
  rt::TableDecl elsewhere = KErftDecl;
  // With no variable to take the name from, the `file` set below decides the name.
  elsewhere.nameVariable = nullptr;
  elsewhere.file = "QUOTES.BTV";
  createHolding(elsewhere, record, 9, "Quotes");
  createWithOrders(KErftDecl, record);
  rt::KeptConnections kept;
  rt::Table table(KErftDecl, record);
  table.open();
  // On POSIX systems a rename replaces the name at once, while a descriptor open on the earlier
  // file goes on reading that file. Until the close the table is therefore on a file that has no
  // name any more.
  std::filesystem::rename(folder.path() / "QUOTES.BTV", folder.path() / "KERFT.BTV");
  table.close();
  table.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  // 9 is the record of the file moved in; 7 would mean that the old connection had been used
  // again.
  EXPECT_EQ(sysIds(table, record), std::vector<int>{9});
}

// A kept connection holds no mode: another station holds the file alone, and a removal of the
// file lets go of the connection first, so that the file's space is given back at once. Outside
// a scope a closed table keeps nothing.
TEST(TableOpen, AKeptConnectionLeavesTheFileToOthersAndEndsWithTheFile) {
  ScratchFolder folder;
  KErftRecord record;
  createWithOrders(KErftDecl, record);
  rt::Table table(KErftDecl, record);
  {
    // The block ends the scope, so that the second half of the test runs without one on the same
    // table instance.
    rt::KeptConnections kept;
    table.open();
    table.close();
    EXPECT_EQ(descriptorsOn("KERFT.BTV"), 1) << "kept";
    // An exclusive open conflicts with any mode that is still held, so its success shows that the
    // closed table left none behind.
    EXPECT_EQ(openedElsewhere(rt::accessExclusive), 0);
    rt::removeTableFile("KERFT.BTV");
    EXPECT_EQ(rt::errorCode(), 0);
    EXPECT_EQ(descriptorsOn("KERFT.BTV"), 0);
  }
  // The removal above took the file away, so it is made anew for the close outside the scope.
  createWithOrders(KErftDecl, record);
  table.open();
  table.close();
  EXPECT_EQ(descriptorsOn("KERFT.BTV"), 0) << "outside a scope";
}

TEST(TableOpen, CreateReplacesAnEarlierFileWithAnEmptyOne) {
  ScratchFolder folder;
  KErftRecord record;
  rt::Table table(KErftDecl, record);
  table.create();
  table.open();
  table.add();
  // The table is closed before the second create(), and the record added above must not be found
  // in the new file.
  table.close();
  table.create();
  table.open();
  EXPECT_EQ(table.records(), 0);
}

TEST(TableOpen, DenyWriteHoldsBetweenInstancesAndProcesses) {
  ScratchFolder folder;
  createTable(KErftDecl);
  KErftRecord first, second;
  rt::Table a(KErftDecl, first), b(KErftDecl, second);
  a.open(rt::accessReadWriteDenyNone);
  b.open(rt::accessReadWriteDenyNone);
  EXPECT_EQ(rt::errorCode(), 0) << "deny none admits deny none";
  b.close();
  a.close();

  a.open(rt::accessReadWriteDenyWrite);
  b.open(rt::accessReadWriteDenyNone);
  EXPECT_EQ(rt::errorCode(), rt::errLocked) << "deny write keeps a writer out";
  a.close();

  ChildProcess child([](const std::function<void()>& ready) {
    KErftRecord record;
    rt::Table table(KErftDecl, record);
    table.open(rt::accessReadWriteDenyWrite);
    // Taken before ready(), so the exit code tells how the open went. The 0 expected at the end
    // proves that the child did hold the file while it was being tried here.
    int code = rt::errorCode();
    ready();
    return code;
  });
  child.waitReady();
  b.open(rt::accessReadWriteDenyNone);
  EXPECT_EQ(rt::errorCode(), rt::errLocked) << "another process's deny write keeps a writer out";
  child.release();
  EXPECT_EQ(child.wait(), 0);
  // b was refused above and so is still closed, which lets the same instance try again once the
  // child has ended.
  b.open(rt::accessReadWriteDenyNone);
  EXPECT_EQ(rt::errorCode(), 0) << "the mode ends with the process";
}

// Every mode against every mode held: an opener is refused exactly when its access is denied by
// the holder or its denial hits the holder's access, whichever bytes the two hold between them.
TEST(TableOpen, EveryModeRefusesExactlyTheModesItsAccessAndDenialHit) {
  ScratchFolder folder;
  createTable(KErftDecl);
  const std::filesystem::path file = folder.path() / "KERFT.BTV";
  // A mode as the two parts of its number. Access 0 reads, 1 writes and 2 does both; share 0x10
  // denies both, 0x20 denies writing, 0x30 denies reading and 0x40 denies nothing.
  struct Mode {
    int access, share;
    bool reads() const { return access != 1; }
    bool writes() const { return access != 0; }
    bool deniesRead() const { return share == 0x10 || share == 0x30; }
    bool deniesWrite() const { return share == 0x10 || share == 0x20; }
  };
  std::vector<Mode> modes;
  // Three accesses by four denials make 12 modes, and the loops below try the 144 ordered pairs of
  // them.
  for (int access : {0, 1, 2})
    for (int share : {0x10, 0x20, 0x30, 0x40}) modes.push_back({access, share});
  for (const Mode& held : modes) {
    for (const Mode& asked : modes) {
      SCOPED_TRACE(testing::Message() << std::hex << "held " << (held.share | held.access) << ", asked "
                                      << (asked.share | asked.access));
      // The test goes both ways. With 0x22 held (reads and writes, denies writing), 0x40 is
      // admitted, as it reads and denies nothing, but 0x42 is refused because it writes. 0x20 is
      // refused as well, because it denies the writing that the holder does.
      bool refused = (asked.reads() && held.deniesRead()) || (asked.writes() && held.deniesWrite()) ||
                     (asked.deniesRead() && held.reads()) || (asked.deniesWrite() && held.writes());
      // New locks for each pair, so that what one pair held does not refuse the next. Both belong
      // to this process, so modes have to conflict within a process too. acquire() answers 0 or
      // the error code.
      rt::ShareLock holder, opener;
      ASSERT_EQ(holder.acquire(file, held.share | held.access), 0);
      EXPECT_EQ(opener.acquire(file, asked.share | asked.access), refused ? rt::errLocked : 0);
    }
  }
}

TEST(TableOpen, AModeHoldsWhateverHappensToFilesBesideTheTable) {
  ScratchFolder folder;
  createTable(KErftDecl);
  ChildProcess holder([](const std::function<void()>& ready) {
    KErftRecord record;
    rt::Table table(KErftDecl, record);
    table.open(rt::accessExclusive);
    int code = rt::errorCode();
    ready();
    return code;
  });
  holder.waitReady();
  // Takes away whatever else lies in the folder while the holder has the table open. The mode must
  // not depend on a file beside the table that anyone could delete, nor on the .lck file written
  // next.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename() != "KERFT.BTV") std::filesystem::remove(entry.path());
  }
  writeFile("KERFT.BTV.lck", "");
  KErftRecord record;
  rt::Table table(KErftDecl, record);
  table.open(rt::accessReadWriteDenyNone);
  EXPECT_EQ(rt::errorCode(), rt::errLocked);
  table.open(0x40);
  EXPECT_EQ(rt::errorCode(), rt::errLocked) << "exclusive denies readers too";
  // The holder has kept the file until now; its exit code 0 confirms that its exclusive open had
  // succeeded.
  holder.release();
  EXPECT_EQ(holder.wait(), 0);
}

// A refused opener of this process must leave the locks of the process's open tables alone.
TEST(TableOpen, ARefusedOpenKeepsTheTransactionOfAnotherInstanceHeld) {
  ScratchFolder folder;
  createTable(KErftDecl);
  KErftRecord first, second;
  rt::Table holder(KErftDecl, first), refused(KErftDecl, second);
  holder.open();
  // The add below then stays in an open transaction, which keeps the file locked against other
  // writers until the commit.
  rt::logout(1, {&holder});
  first.SysID = 1;
  holder.add();
  // Refused in the same process. On POSIX systems, closing any descriptor of a file drops the
  // record locks the process has on it, so a refused open that closed one of its own could release
  // the transaction's lock.
  refused.open(rt::accessExclusive);
  ASSERT_EQ(rt::errorCode(), rt::errLocked);
  // A process of its own, because record locks do not stop a second opener within the process that
  // holds them.
  ChildProcess writer([](const std::function<void()>&) {
    KErftRecord record;
    rt::Table table(KErftDecl, record);
    table.open();
    record.SysID = 2;
    table.add();
    return rt::errorCode();
  });
  EXPECT_EQ(writer.wait(), rt::errLocked) << "the transaction still holds the file";
  rt::commit();
  // One record: the transaction's add was committed, and the other process's add was not stored.
  EXPECT_EQ(holder.records(), 1);
}

}  // namespace

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runtime/data/derived_keys.h"
#include "runtime/data/errors.h"
#include "runtime/data/keys_ahead.h"
#include "runtime/data/table.h"
#include "runtime/data/table_files.h"
#include "runtime/data/transaction.h"
#include "runtime/sys/crypto_library.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

inline constexpr rt::TableDecl KErftEncryptedNew{.label = "KErft",
                                                 .prefix = "RFT",
                                                 .file = "NEW.BTV",
                                                 .owner = "tolvernia",
                                                 .encrypted = true,
                                                 .layout = &KErftRecordLayout,
                                                 .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
inline constexpr rt::TableDecl KErftOtherCasePassword{.label = "KErft",
                                                      .prefix = "RFT",
                                                      .file = "KERFT.BTV",
                                                      .owner = "tolverniA",
                                                      .encrypted = true,
                                                      .layout = &KErftRecordLayout,
                                                      .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
inline constexpr rt::TableDecl KErfsEncrypted{.label = "KErfs",
                                              .prefix = "RFS",
                                              .file = "KERFS.BTV",
                                              .owner = "tolvernia",
                                              .encrypted = true,
                                              .layout = &KErfsRecordLayout,
                                              .keys = {&RFS_K__, &RFS_K_RFT}};

// Texts no encrypted file may hold: the record's texts, a key value, the password, and what
// SQLite itself writes into a plain file.
const std::vector<std::string> secrets = {"Card holder Zebulon", "Settlement batch", "VISAX",       "tolvernia",
                                          "SQLite format 3",     "tarvin table",     "CREATE TABLE"};

std::string recordText(int id) {
  return (id % 2 == 0 ? "Card holder Zebulon " : "Settlement batch ") + std::to_string(id);
}

void addRecords(rt::Table& table, int from, int to) {
  KErftRecord& record = *reinterpret_cast<KErftRecord*>(table.record());
  for (int id = from; id <= to; ++id) {
    record.SysID = id;
    record.Type = "VISAX";
    record.FileType = recordText(id);
    table.add();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }
}

void makeTable(const rt::TableDecl& decl, int records) {
  KErftRecord record;
  rt::Table table(decl, record);
  table.create();
  table.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  addRecords(table, 1, records);
}

constexpr int readDenyNone = 0x40;

// Expects the file to hold exactly records 1..count as addRecords made them, read in key order.
void expectRecords(const rt::TableDecl& decl, int count, int mode = rt::accessReadWriteDenyNone) {
  KErftRecord record;
  rt::Table table(decl, record);
  table.open(mode);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  int id = 0;
  for (table.set(RFT_K__), table.next(); rt::errorCode() == 0; table.next()) {
    ++id;
    EXPECT_EQ(record.SysID, id);
    EXPECT_EQ(record.FileType.str(), recordText(id));
  }
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  EXPECT_EQ(id, count);
}

void expectNoSecrets(const std::filesystem::path& file) {
  std::string bytes = fileBytes(file);
  ASSERT_FALSE(bytes.empty()) << file;
  for (const std::string& secret : secrets) {
    EXPECT_EQ(bytes.find(secret), std::string::npos) << file << " holds \"" << secret << "\"";
  }
}

TEST(EncryptedTable, HoldsNoneOfItsTextsAndOpensOnlyWithItsPassword) {
  ScratchFolder folder;
  makeTable(KErftEncrypted, 50);
  expectNoSecrets("KERFT.BTV");
  expectRecords(KErftEncrypted, 50);

  std::string before = fileBytes("KERFT.BTV");
  KErftRecord record;
  rt::Table table(KErftOtherCasePassword, record);
  table.open();
  EXPECT_EQ(rt::errorCode(), rt::errAccessDenied);
  EXPECT_EQ(rt::error(), "Access Denied");
  EXPECT_FALSE(table.isOpen());
  EXPECT_EQ(fileBytes("KERFT.BTV"), before);
}

bool cryptoLibraryLoaded() { return fileBytes("/proc/self/maps").find("libcrypto.so") != std::string::npos; }

// The cryptography library is loaded when an encrypted table first needs it: a program that opens
// only plain tables never loads it.
TEST(EncryptedTable, TheCryptographyLibraryIsLoadedOnlyWhenAnEncryptedTableFirstOpens) {
  if (testing::UnitTest::GetInstance()->test_to_run_count() > 1)
    GTEST_SKIP() << "run alone: other tests of this process may load the library first";
  ASSERT_FALSE(cryptoLibraryLoaded()) << "loaded at the start";
  ScratchFolder folder;
  rt::TableDecl plain = KErftEncrypted;
  plain.owner = "";
  plain.encrypted = false;
  makeTable(plain, 3);
  expectRecords(plain, 3);
  EXPECT_FALSE(cryptoLibraryLoaded());
  std::filesystem::remove("KERFT.BTV");
  makeTable(KErftEncrypted, 3);
  expectRecords(KErftEncrypted, 3);
  EXPECT_TRUE(cryptoLibraryLoaded());
}

TEST(EncryptedTable, ACopyAndAStreamConvertedTableStayEncryptedAndReadable) {
  ScratchFolder folder;
  makeTable(KErftDecl, 0);
  {
    // A converter's run: the old plain file read record by record into a new encrypted one in a
    // stream, then the new file copied over the old one.
    KErftRecord oldRecord, newRecord;
    rt::Table source(KErftDecl, oldRecord);
    source.open();
    addRecords(source, 1, 300);
    rt::Table target(KErftEncryptedNew, newRecord);
    target.create();
    target.open();
    target.stream();
    for (source.set(), source.next(); rt::errorCode() == 0; source.next()) {
      newRecord = oldRecord;
      target.add();
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    }
    target.flush();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }
  expectNoSecrets("NEW.BTV");
  rt::copyTableFile("NEW.BTV", "KERFT.BTV");
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  expectNoSecrets("KERFT.BTV");
  expectRecords(KErftEncrypted, 300);

  rt::removeTableFile("NEW.BTV");
  rt::renameTableFile("KERFT.BTV", "NEW.BTV");
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  KErftRecord record;
  rt::Table renamed(KErftEncryptedNew, record);
  renamed.build();
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  expectNoSecrets("NEW.BTV");
  expectRecords(KErftEncryptedNew, 300);
}

// A table made by the run-time on the system's SQLite before tables were encrypted: it opens and
// reads as it is, under its declaration and under one that now asks for encryption (opened for
// reading, so that nothing may change the file).
TEST(EncryptedTable, APlainTableMadeBeforeStillOpensAndReadsUnchanged) {
  ScratchFolder folder;
  std::filesystem::copy_file(TARVIN_DATA_TEST_FILES "/plain-table-kerfs.btv", "KERFS.BTV");
  std::string before = fileBytes("KERFS.BTV");
  const std::vector<std::string> sections = {"Invoice Header", "Invoice Lines", "Order Header", "Order Lines"};
  for (const rt::TableDecl* decl : {&KErfsDecl, &KErfsEncrypted}) {
    KErfsRecord record;
    rt::Table table(*decl, record);
    table.open(readDenyNone);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    std::vector<std::string> read;
    for (table.set(RFS_K__), table.next(); rt::errorCode() == 0; table.next()) read.push_back(record.SectionName.str());
    EXPECT_EQ(read, sections);
  }
  EXPECT_EQ(fileBytes("KERFS.BTV"), before);
}

// The first 16 bytes of a file: an encrypted file's salt.
std::string saltBytes(const std::filesystem::path& file) { return fileBytes(file).substr(0, 16); }

int plainCount(sqlite3* db) {
  sqlite3_stmt* count = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &count, nullptr) != SQLITE_OK) return -1;
  int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
  sqlite3_finalize(count);
  return rows;
}

// The run-time keys a file with the key it derived once from the password and the file's salt: a
// cipher connection keyed with the password alone reads it, and a file the cipher made from the
// password alone, with salt of its own, opens through the run-time. However often a file opens,
// its key is derived once in the process.
TEST(EncryptedTable, OpensWithThePasswordAloneBothWaysAndDerivesEachFilesKeyOnce) {
  ScratchFolder folder;
  std::size_t derived = rt::derivedKeyCount();
  makeTable(KErftEncrypted, 30);
  expectRecords(KErftEncrypted, 30);
  expectRecords(KErftEncrypted, 30, readDenyNone);
  EXPECT_EQ(rt::derivedKeyCount(), derived + 1);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2("KERFT.BTV", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  sqlite3_key_v2(db, "main", KErftEncrypted.owner.data(), static_cast<int>(KErftEncrypted.owner.size()));
  EXPECT_EQ(plainCount(db), 30);
  EXPECT_EQ(sqlite3_exec(db, "ATTACH 'NEW.BTV' AS other KEY 'tolvernia'; SELECT sqlcipher_export('other');", nullptr,
                         nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
  EXPECT_NE(saltBytes("NEW.BTV"), saltBytes("KERFT.BTV"));
  expectNoSecrets("NEW.BTV");
  expectRecords(KErftEncryptedNew, 30);
  expectRecords(KErftEncryptedNew, 30, readDenyNone);
  EXPECT_EQ(rt::derivedKeyCount(), derived + 2);

  // Threads keying connections at once share one derivation of a new pair.
  rt::FileSalt salt = rt::freshSalt();
  std::vector<std::string> keys(4);
  std::vector<std::thread> threads;
  for (std::string& key : keys) threads.emplace_back([&key, &salt] { key = rt::rawKeyData("tolvernia", salt); });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(rt::derivedKeyCount(), derived + 3);
  for (const std::string& key : keys) EXPECT_EQ(key, keys[0]);
  EXPECT_EQ(keys[0].size(), 2 + 64 + 32 + 1u);
}

// Keys made ready ahead go to the new files made next: each file has salt of its own and opens
// with the password alone, and each key counts once, when its file takes it.
TEST(EncryptedTable, KeysMadeReadyAheadGoToTheNextNewFilesEachWithSaltOfItsOwn) {
  ScratchFolder folder;
  std::size_t derived = rt::derivedKeyCount();
  rt::prepareNewFiles(KErftEncrypted, 2);
  rt::prepareNewFiles(KErftDecl, 1);  // a declaration without encryption needs none
  makeTable(KErftEncrypted, 5);
  makeTable(KErftEncryptedNew, 7);
  EXPECT_EQ(rt::derivedKeyCount(), derived + 2);
  EXPECT_NE(saltBytes("NEW.BTV"), saltBytes("KERFT.BTV"));
  for (const auto& [file, count] : {std::pair{"KERFT.BTV", 5}, std::pair{"NEW.BTV", 7}}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_key_v2(db, "main", KErftEncrypted.owner.data(), static_cast<int>(KErftEncrypted.owner.size()));
    EXPECT_EQ(plainCount(db), count) << file;
    sqlite3_close(db);
  }
  makeTable(KErftEncrypted, 3);  // none left ready: derived in turn
  expectRecords(KErftEncrypted, 3);
  EXPECT_EQ(rt::derivedKeyCount(), derived + 3);
}

// The key of an existing file made ready ahead is the one its open takes, counted once, however
// often it was asked for; a missing file, or a declaration without encryption, needs none.
TEST(EncryptedTable, TheKeyOfAnExistingFileMadeReadyAheadIsTheOneItsOpenTakes) {
  ScratchFolder folder;
  ChildProcess maker([](const std::function<void()>&) {  // whose key this process does not know
    makeTable(KErftEncrypted, 6);
    return 0;
  });
  ASSERT_EQ(maker.wait(), 0);
  ASSERT_TRUE(std::filesystem::exists("KERFT.BTV"));
  std::filesystem::rename("KERFT.BTV", "Kerft.btv");  // found as an open finds it
  std::size_t derived = rt::derivedKeyCount();
  EXPECT_TRUE(rt::prepareExistingFile(KErftEncrypted, "KERFT.BTV"));
  EXPECT_TRUE(rt::prepareExistingFile(KErftEncrypted, "KERFT.BTV"));
  EXPECT_FALSE(rt::prepareExistingFile(KErftEncrypted, "MISSING.BTV"));
  EXPECT_FALSE(rt::prepareExistingFile(KErftDecl, "KERFT.BTV")) << "not encrypted";
  expectRecords(KErftEncrypted, 6);
  expectRecords(KErftEncrypted, 6);
  EXPECT_EQ(rt::derivedKeyCount(), derived + 1);
}

// A file's key is the cipher's own PBKDF2-HMAC-SHA512 of the password over the salt in 256,000
// rounds, whatever the password's length: one longer than a hash block is hashed first.
TEST(EncryptedTable, EachKeyIsTheCiphersOwnDerivationOfThePassword) {
  rt::FileSalt salt = rt::freshSalt();
  for (std::size_t length : {1u, 11u, 127u, 128u, 129u, 300u}) {
    std::string password;
    for (std::size_t i = 0; i < length; ++i) password += static_cast<char>('!' + i * 7 % 90);
    std::array<unsigned char, 32> key{};
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                static_cast<int>(salt.size()), 256000, EVP_sha512(), static_cast<int>(key.size()),
                                key.data()),
              1);
    std::string hex;
    for (unsigned char byte : key) hex += "0123456789abcdef"[byte >> 4], hex += "0123456789abcdef"[byte & 0xF];
    EXPECT_EQ(rt::rawKeyData(password, salt).substr(2, 64), hex) << length;
  }
}

TEST(EncryptedTable, AProcessKilledInATransactionLeavesTheTableAsLastCommitted) {
  ScratchFolder folder;
  makeTable(KErftEncrypted, 20);
  ChildProcess child([](const std::function<void()>&) {
    KErftRecord record;
    rt::Table table(KErftEncrypted, record);
    table.open();
    rt::logout(1, {&table});
    // Enough records that changed pages reach the file before the commit.
    addRecords(table, 21, 40000);
    raise(SIGKILL);
    return 0;
  });
  EXPECT_EQ(child.wait(), -1) << "the child dies in its transaction";
  ASSERT_TRUE(std::filesystem::exists("KERFT.BTV-journal")) << "it leaves its journal behind";
  expectNoSecrets("KERFT.BTV");
  expectNoSecrets("KERFT.BTV-journal");
  // Only an open with the password can play the journal back; a copy until then would copy an
  // unfinished transaction, so it is refused.
  rt::copyTableFile("KERFT.BTV", "COPY.BTV");
  EXPECT_EQ(rt::errorCode(), rt::errFileSystem);
  EXPECT_FALSE(std::filesystem::exists("COPY.BTV"));
  for (int mode : {readDenyNone, rt::accessReadWriteDenyNone}) {
    KErftRecord record;
    rt::Table table(KErftOtherCasePassword, record);
    table.open(mode);
    EXPECT_EQ(rt::errorCode(), rt::errAccessDenied) << "a wrong password, not a file in need of recovery";
  }
  // With the password, a reader as well as a writer reads the last committed state.
  expectRecords(KErftEncrypted, 20, readDenyNone);
  EXPECT_FALSE(std::filesystem::exists("KERFT.BTV-journal"));
  expectRecords(KErftEncrypted, 20);
}

}  // namespace

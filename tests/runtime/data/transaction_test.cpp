// Transactions over several table files share one connection and one commit: the transaction's
// reads see its writes in every table, other stations see none of them until the commit and all
// of them after it; encrypted and plain files commit together and stay as they were made; a write
// that fails on a full disk loses the whole transaction in every table; closing one of its tables
// rolls every table back; tables that cannot share a commit are refused.
#include "runtime/data/transaction.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "runtime/data/errors.h"
#include "runtime/data/table_cipher.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;

#define MEMORY_STATE_FIELDS(F, G, X) F(Text, rt::String<40>)
RT_RECORD(MemoryStateRecord, MEMORY_STATE_FIELDS)
inline constexpr rt::TableDecl MemoryStateDecl{.label = "State",
                                               .prefix = "STA",
                                               .driver = rt::Driver::Memory,
                                               .file = "STATE.TEST",
                                               .layout = &MemoryStateRecordLayout};

class Transactions : public ::testing::Test {
 protected:
  void SetUp() override {
    for (rt::Table* table : {&types, &sections}) {
      table->create();
      table->open();
    }
    addType(1, "first");
    ASSERT_EQ(rt::errorCode(), 0);
  }

  void addType(int id, const char* text) {
    RFT.SysID = id;
    RFT.Type = "C";
    RFT.FileType = text;
    types.add();
  }
  void addSection(int id) {
    RFS.SysID = id;
    RFS.RFT_SysID = 1;
    RFS.SectionName = "Section " + std::to_string(id);
    sections.add();
  }

  // The records another station's instances count.
  static std::pair<std::int64_t, std::int64_t> countedElsewhere() {
    KErftRecord type{};
    KErfsRecord section{};
    rt::Table otherTypes(KErftDecl, type), otherSections(KErfsDecl, section);
    otherTypes.open();
    otherSections.open();
    return {otherTypes.records(), otherSections.records()};
  }

  ScratchFolder folder;
  KErftRecord RFT{};
  KErfsRecord RFS{};
  rt::Table types{KErftDecl, RFT};
  rt::Table sections{KErfsDecl, RFS};
};

TEST_F(Transactions, ItsReadsSeeItsWritesInEveryTableAndOthersSeeAllOfThemOnlyAtTheCommit) {
  rt::logout(1, {&types, &sections});
  ASSERT_EQ(rt::errorCode(), 0);
  addType(2, "second");
  addSection(10);
  addSection(11);
  RFS.SysID = 11;
  sections.get(RFS_K__);
  EXPECT_EQ(rt::errorCode(), 0) << "the transaction reads its own add";
  EXPECT_EQ(RFS.SectionName.str(), "Section 11");
  RFS.SectionName = "Renamed";
  sections.put();
  EXPECT_EQ(rt::errorCode(), 0);
  addSection(10);
  EXPECT_EQ(rt::errorCode(), rt::errDuplicateKey) << "a duplicate of the transaction's own add";
  EXPECT_EQ(sections.records(), 2);
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{1}, std::int64_t{0}));
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{2}, std::int64_t{2}));

  // Each table is on its own again: a write outside a transaction commits by itself.
  addSection(12);
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(countedElsewhere().second, 3);
  RFS.SysID = 11;
  sections.get(RFS_K__);
  EXPECT_EQ(RFS.SectionName.str(), "Renamed");
}

// The row id a transaction gave in a file that joined another's connection is never given again.
// A table's puts run on the connection it is on at that moment: its own, or as a guest its host's.
TEST_F(Transactions, ATablePutsAsItsOwnAndAsAnotherTablesGuestOneAfterAnother) {
  addSection(1);
  ASSERT_EQ(rt::errorCode(), 0);
  auto rename = [&](const std::string& name) {
    RFS.SysID = 1;
    sections.get(RFS_K__);
    RFS.SectionName = name;
    sections.put();
    EXPECT_EQ(rt::errorCode(), 0) << name << ": " << rt::error();
  };
  rt::logout(1, {&types, &sections});
  rename("as a guest");
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  rename("by itself");
  rt::logout(1, {&sections, &types});
  rename("as the host");
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  rt::logout(1, {&types, &sections});
  rename("as a guest again");
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();

  KErfsRecord section{};
  rt::Table elsewhere(KErfsDecl, section);
  elsewhere.open();
  section.SysID = 1;
  elsewhere.get(RFS_K__);
  EXPECT_EQ(section.SectionName, "as a guest again");
  EXPECT_EQ(elsewhere.version(), 5);
}

// A guest's file stays attached to the host's connection between transactions, holding nothing:
// another station writes it meanwhile, also while the host streams writes of its own, and the next
// transaction over both reads what that station wrote.
TEST_F(Transactions, BetweenItsTransactionsAGuestsFileIsFreeForOtherStations) {
  addSection(1);
  rt::logout(1, {&types, &sections});
  addSection(2);
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();

  KErfsRecord section{};
  rt::Table elsewhere(KErfsDecl, section);
  elsewhere.open();
  auto addElsewhere = [&](int id) {
    section.SysID = id;
    section.RFT_SysID = 1;
    section.SectionName = "Elsewhere " + std::to_string(id);
    elsewhere.add();
    EXPECT_EQ(rt::errorCode(), 0) << id << ": " << rt::error();
  };
  addElsewhere(3);
  types.stream();
  addType(2, "streamed");
  addElsewhere(4);
  types.flush();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();

  rt::logout(1, {&types, &sections});
  EXPECT_EQ(sections.records(), 4);
  RFS.SysID = 4;
  sections.get(RFS_K__);
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(RFS.SectionName, "Elsewhere 4");
  addSection(5);
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(countedElsewhere(), (std::pair<std::int64_t, std::int64_t>{2, 5}));
}

TEST_F(Transactions, ARowIdGivenInEveryTableIsNeverGivenAgain) {
  rt::logout(1, {&types, &sections});
  addSection(10);
  std::string added = sections.position();
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0);
  sections.reget(added);
  sections.erase();
  ASSERT_EQ(rt::errorCode(), 0);
  rt::logout(1, {&types, &sections});
  addSection(11);
  rt::commit();
  sections.reget(added);
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotFound) << "the deleted record's id went to the next one added";
}

TEST_F(Transactions, EncryptedAndPlainFilesCommitTogetherAndStayAsTheyWereMade) {
  types.close();
  std::filesystem::remove("KERFT.BTV");
  KErftRecord secret{};
  rt::Table encrypted(KErftEncrypted, secret);
  encrypted.create();
  encrypted.open();
  ASSERT_EQ(rt::errorCode(), 0);
  // The encrypted file first, whose connection the plain one joins, and the other way round.
  for (bool encryptedFirst : {true, false}) {
    SCOPED_TRACE(encryptedFirst ? "encrypted first" : "plain first");
    encryptedFirst ? rt::logout(1, {&encrypted, &sections}) : rt::logout(1, {&sections, &encrypted});
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    secret.SysID = encryptedFirst ? 1 : 2;
    encrypted.add();
    EXPECT_EQ(rt::errorCode(), 0) << rt::error();
    addSection(encryptedFirst ? 1 : 2);
    rt::commit();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }
  EXPECT_EQ(encrypted.records(), 2);
  EXPECT_EQ(sections.records(), 2);
  EXPECT_FALSE(rt::isPlainDatabase("KERFT.BTV"));
  EXPECT_TRUE(rt::isPlainDatabase("KERFS.BTV"));
}

TEST_F(Transactions, AWriteThatFailsOnAFullDiskLosesTheTransactionInEveryTable) {
  ChildProcess child([](const std::function<void()>&) {
    KErftRecord type{};
    KErfsRecord section{};
    rt::Table types(KErftDecl, type), sections(KErfsDecl, section);
    types.open();
    sections.open();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    rt::logout(1, {&types, &sections});
    type.SysID = 2;
    types.add();
    int failed = 0;
    for (int id = 1; id < 20000 && failed == 0; ++id) {  // beyond the page cache: pages reach the files
      section.SysID = id;
      section.SectionName = std::string(60, 'x');
      sections.add();
      failed = rt::errorCode();
    }
    if (failed != rt::errFileSystem) return 1;
    type.SysID = 3;
    types.add();
    if (rt::errorCode() != rt::errFileSystem) return 2;  // no write of the lost transaction commits alone
    rt::commit();
    if (rt::errorCode() != rt::errFileSystem) return 3;
    return 0;
  });
  ASSERT_EQ(child.wait(), 0);
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{1}, std::int64_t{0}));
}

TEST_F(Transactions, ClosingOneOfItsTablesRollsEveryTableBackAndTheCommitFails) {
  rt::logout(1, {&types, &sections});
  addType(2, "second");
  addSection(1);
  sections.close();
  addType(3, "third");
  EXPECT_EQ(rt::errorCode(), rt::errFileNotOpen);
  rt::commit();
  EXPECT_EQ(rt::errorCode(), rt::errFileNotOpen);
  EXPECT_FALSE(rt::inLogout());
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{1}, std::int64_t{0}));
  addType(4, "fourth");
  EXPECT_EQ(rt::errorCode(), 0) << "the table goes on by itself";
}

TEST_F(Transactions, TablesThatCannotShareOneCommitAreRefusedAndNothingBegins) {
  MemoryStateRecord state{};
  rt::Table memory(MemoryStateDecl, state);
  memory.create();
  memory.open();
  KErfsRecord work{};
  rt::Table workFile(KErfsDecl, work);
  sections.close();
  workFile.useAsWorkFile();
  workFile.open();
  for (rt::Table* other : {&memory, &workFile}) {
    rt::logout(1, {&types, other});
    EXPECT_EQ(rt::errorCode(), rt::errFunctionNotSupported);
    EXPECT_FALSE(rt::inLogout());
    rt::logout(1, {other});
    EXPECT_EQ(rt::errorCode(), 0) << "alone it commits by itself as before";
    rt::commit();
  }
}

}  // namespace

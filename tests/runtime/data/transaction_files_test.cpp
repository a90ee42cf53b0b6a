// The files of a transaction over several tables, with other stations at other processes: a table
// open for reading only never writes, as a guest or as the first table; a file the transaction only
// reads takes no write lock, so other stations write it meanwhile unless the transaction read it,
// and a commit that changed one file writes no super-journal; a first write waits for another
// station's lock as long as the logout's wait allows; one file as two tables is refused at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/transaction.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/files_made.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace fixture;
using Clock = std::chrono::steady_clock;

constexpr int readOnlyDenyNone = 0x40;

class TransactionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (rt::Table* table : {&types, &sections}) {
      table->create();
      table->open();
    }
    addType(1, "first");
    addSection(1);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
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
  // Opens `table` again in `mode`.
  static void reopen(rt::Table& table, int mode) {
    table.close();
    table.open(mode);
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }

  // The records another station counts.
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

// Another station adds section `id` to KErfs: 0, or its error.
int addSectionElsewhere(int id) {
  KErfsRecord section{};
  rt::Table table(KErfsDecl, section);
  table.open();
  if (rt::errorCode() != 0) return rt::errorCode();
  section.SysID = id;
  section.RFT_SysID = 1;
  section.SectionName = "Elsewhere";
  table.add();
  return rt::errorCode();
}

// The converter's station holds KErfs denying others write; this station opens it for reading
// only. In a logout beside a table it writes, its writes answer 5 as they do alone, and it takes
// no lock that keeps the holder from writing meanwhile.
TEST_F(TransactionFiles, AGuestOpenForReadingOnlyNeverWritesAndLeavesADenyWriteHolderItsWrites) {
  sections.close();
  ChildProcess holder([](const std::function<void()>& ready) {
    KErfsRecord section{};
    rt::Table table(KErfsDecl, section);
    table.open(rt::accessReadWriteDenyWrite);
    if (rt::errorCode() != 0) return 1;
    ready();
    section.SysID = 7;
    section.RFT_SysID = 1;
    section.SectionName = "Holder's";
    table.add();
    return rt::errorCode();
  });
  holder.waitReady();
  sections.open(readOnlyDenyNone);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  sections.open(rt::accessReadWriteDenyNone);  // the holder denies writers

  addSection(2);
  EXPECT_EQ(rt::errorCode(), rt::errAccessDenied) << "alone";
  rt::logout(1, {&types, &sections});
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  addSection(3);
  EXPECT_EQ(rt::errorCode(), rt::errAccessDenied) << "as a guest";
  RFS.SysID = 1;
  sections.get(RFS_K__);
  ASSERT_EQ(rt::errorCode(), 0);
  RFS.SectionName = "Changed";
  sections.put();
  EXPECT_EQ(rt::errorCode(), rt::errAccessDenied);
  sections.erase();
  EXPECT_EQ(rt::errorCode(), rt::errAccessDenied);
  rt::commit();  // ends the read of KErfs, which would keep the holder's commit waiting
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(holder.wait(), 0);
  sections.close();
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{1}, std::int64_t{2}));
}

// A guest's file is attached with its host's access: the first table open for writing hosts the
// transaction, so a read-only table listed first makes no other unwritable, and writes nothing.
TEST_F(TransactionFiles, ATableOpenForReadingOnlyListedFirstLeavesTheOthersWritable) {
  reopen(types, readOnlyDenyNone);
  rt::logout(1, {&types, &sections});
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  addSection(2);
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
  addType(2, "second");
  EXPECT_EQ(rt::errorCode(), rt::errAccessDenied);
  EXPECT_EQ(types.records(), 1);
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{1}, std::int64_t{2}));

  reopen(sections, readOnlyDenyNone);  // none writes: the transaction only reads
  rt::logout(1, {&types, &sections});
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(sections.records(), 2);
  addSection(3);
  EXPECT_EQ(rt::errorCode(), rt::errAccessDenied);
  rt::commit();
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();
}

// The same file as two tables of a logout would wait for its own lock: refused at once, by the
// file's identity, whatever name the second table reached it by.
std::string secondName;
std::string secondNameNow() { return secondName; }
constexpr rt::TableDecl KErfsByName = [] {
  rt::TableDecl decl = KErfsDecl;
  decl.nameVariable = secondNameNow;
  return decl;
}();

TEST_F(TransactionFiles, OneFileAsTwoTablesOfALogoutIsRefusedAtOnceUnderAnyName) {
  std::filesystem::create_hard_link("KERFS.BTV", "LINKED.BTV");
  for (const char* name : {"KERFS.BTV", "kerfs.btv", "LINKED.BTV"}) {
    SCOPED_TRACE(name);
    secondName = name;
    KErfsRecord record{};
    rt::Table second(KErfsByName, record);
    second.open();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    for (bool third : {false, true}) {
      Clock::time_point start = Clock::now();
      third ? rt::logout(20, {&sections, &types, &second}) : rt::logout(20, {&sections, &second});
      EXPECT_EQ(rt::errorCode(), rt::errFunctionNotSupported);
      EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "it waited for its own lock";
      EXPECT_FALSE(rt::inLogout());
    }
  }
  rt::logout(1, {&types, &sections});
  EXPECT_EQ(rt::errorCode(), 0) << "the tables go on";
  rt::rollback();
}

// The commit writes a super-journal only when more than one file took a write lock: the first
// table's file takes it at the logout, every other file at its first write, and a file the
// transaction only read takes none.
TEST_F(TransactionFiles, ACommitThatChangedOneFileWritesNoSuperJournal) {
  FilesMade made(folder.path());
  auto superJournals = [](const std::vector<std::string>& names) {
    return std::count_if(names.begin(), names.end(),
                         [](const std::string& name) { return name.find("-mj") != std::string::npos; });
  };
  struct Case {
    bool addsType, addsSection;         // the first table's file, the guest's
    std::vector<std::string> journals;  // the journals made, beside any super-journal
    long superJournals;
  };
  const Case cases[] = {{true, false, {"KERFT.BTV-journal"}, 0},
                        {true, true, {"KERFT.BTV-journal", "KERFS.BTV-journal"}, 1},
                        {true, false, {"KERFT.BTV-journal"}, 0}};
  int next = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.addsType) + std::to_string(c.addsSection));
    std::vector<std::string> names = made.during([&] {
      rt::logout(1, {&types, &sections});
      RFT.SysID = 1;
      types.get(RFT_K__);
      RFS.SysID = 1;
      sections.get(RFS_K__);
      if (c.addsType) addType(++next, "added");
      if (c.addsSection) addSection(++next);
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
      rt::commit();
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    });
    EXPECT_EQ(superJournals(names), c.superJournals);
    std::erase_if(names, [](const std::string& name) { return name.find("-mj") != std::string::npos; });
    EXPECT_EQ(names, c.journals);
  }
}

// Between transactions over both, the guest's file stays attached to the first table's connection
// with the statements the guest prepared there, and its own connection keeps its own: each
// transaction and each read after it sees what the last commit left. Closing either table ends
// what it left on the other's connection before that connection ends, so that no connection
// outlives its table holding a file open.
TEST_F(TransactionFiles, WhatAGuestLeavesOnItsHostsConnectionEndsWithEitherTable) {
  auto logoutAdding = [&](int id) {
    rt::logout(1, {&types, &sections});
    RFS.SysID = id - 1;
    sections.get(RFS_K__);
    EXPECT_EQ(rt::errorCode(), 0) << "the section the last commit added, read in the transaction";
    addSection(id);
    rt::commit();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    EXPECT_EQ(sections.records(), id) << "read on its own connection";
  };
  for (int id = 2; id <= 4; ++id) logoutAdding(id);
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{1}, std::int64_t{4}));

  int guestFiles = descriptorsOn("KERFS.BTV");
  types.close();
  EXPECT_EQ(descriptorsOn("KERFT.BTV"), 0) << "the first table's connection ended whole";
  EXPECT_EQ(descriptorsOn("KERFS.BTV"), guestFiles - 1) << "attached no longer";
  types.open();
  logoutAdding(5);

  sections.close();
  EXPECT_EQ(descriptorsOn("KERFS.BTV"), 0) << "detached from the first table's connection";
  sections.open();
  logoutAdding(6);
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{1}, std::int64_t{6}));
}

// A file the transaction read is held against other stations' writes until it ends, as every
// read of the rollback journal holds its file: another station's write waits, then answers 32.
// One the transaction did not read takes that station's writes meanwhile.
TEST_F(TransactionFiles, AFileTheTransactionReadIsHeldAgainstOtherWritersUntilItEnds) {
  rt::logout(1, {&types, &sections});
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  addType(2, "second");
  ChildProcess unread([](const std::function<void()>&) { return addSectionElsewhere(5); });
  EXPECT_EQ(unread.wait(), 0);
  RFS.SysID = 1;
  sections.get(RFS_K__);
  ASSERT_EQ(rt::errorCode(), 0);
  ChildProcess held([](const std::function<void()>&) { return addSectionElsewhere(6); });
  EXPECT_EQ(held.wait(), rt::errLocked);
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  ChildProcess after([](const std::function<void()>&) { return addSectionElsewhere(6); });
  EXPECT_EQ(after.wait(), 0);
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{2}, std::int64_t{3}));
}

// The logout waits its seconds for the first table's file and answers 32 past them; a guest's
// file is waited for at its first write, for what is left of those seconds, and its 32 leaves the
// transaction going, to be rolled back.
TEST_F(TransactionFiles, AFileAnotherStationWritesIsWaitedForTheLogoutsSecondsThen32) {
  for (bool firstHeld : {true, false}) {
    SCOPED_TRACE(firstHeld ? "the first table's file held" : "a guest's file held");
    ChildProcess writer([firstHeld](const std::function<void()>& ready) {
      KErftRecord type{};
      KErfsRecord section{};
      rt::Table typesThere(KErftDecl, type), sectionsThere(KErfsDecl, section);
      rt::Table& held = firstHeld ? typesThere : sectionsThere;
      held.open();
      rt::logout(1, {&held});
      if (rt::errorCode() != 0) return 1;
      ready();
      rt::rollback();
      return 0;
    });
    writer.waitReady();
    Clock::time_point start = Clock::now();
    rt::logout(2, {&types, &sections});
    if (firstHeld) {
      EXPECT_EQ(rt::errorCode(), rt::errLocked);
      EXPECT_FALSE(rt::inLogout());
    } else {
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
      addType(2, "second");
      EXPECT_EQ(rt::errorCode(), 0) << rt::error();
      addSection(2);
      EXPECT_EQ(rt::errorCode(), rt::errLocked);
      EXPECT_TRUE(rt::inLogout());
      rt::rollback();
    }
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1900)) << "it did not wait the logout's seconds";
    EXPECT_EQ(writer.wait(), 0);
  }
  rt::logout(2, {&types, &sections});
  addType(2, "second");
  addSection(2);
  rt::commit();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(countedElsewhere(), std::make_pair(std::int64_t{2}, std::int64_t{2}));
}

}  // namespace

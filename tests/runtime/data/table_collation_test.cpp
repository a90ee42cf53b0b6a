// Keys compare texts without regard to case in every script, and compare the whole text.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/key_collation.h"
#include "runtime/data/table.h"
#include "tests/support/scratch_folder.h"

namespace {

using fixture::ScratchFolder;

#define NAME_FIELDS(F, G, X) \
  F(SysID, rt::Long)         \
  F(Name, rt::String<20>)
RT_RECORD(NameRecord, NAME_FIELDS)
inline constexpr rt::KeyDecl NAM_KName{"NAM:KName", "Name", rt::keyUnique};
inline constexpr rt::TableDecl NamesDecl{
    .label = "Names", .prefix = "NAM", .file = "NAMES.BTV", .layout = &NameRecordLayout, .keys = {&NAM_KName}};

class Names : public ::testing::Test {
 protected:
  void SetUp() override {
    table.create();
    table.open();
  }
  int add(const std::string& name) {
    record.SysID = ++last;
    record.Name = name;
    table.add();
    return rt::errorCode();
  }
  std::vector<std::string> inKeyOrder() {
    std::vector<std::string> names;
    for (table.set(NAM_KName), table.next(); rt::errorCode() == 0; table.next()) {
      names.emplace_back(record.Name.view().substr(0, record.Name.view().find_last_not_of(' ') + 1));
    }
    return names;
  }

  ScratchFolder folder;
  NameRecord record;
  rt::Table table{NamesDecl, record};
  int last = 0;
};

TEST(KeyCollation, FoldsCaseForEveryScriptAndKeepsTheAsciiOrder) {
  struct Case {
    std::string a, b;
    int expected;
  };
  const std::vector<Case> cases = {
      {"été", "ÉTÉ", 0},
      {"Ωmega", "ωMEGA", 0},
      {"straße", "STRASSE", 1},  // simple folding: ß stays one letter, after s
      {"ÉCOLE", "élan", -1},     // É and é are one letter
      {"abc", "ABD", -1},
      {"ab", "AB ", -1},                                    // a text that starts another sorts first
      {"Z", "_", 1},                                        // ASCII: lower-case forms in byte order, as before
      {std::string("K\0B", 3), std::string("K\0A", 3), 1},  // the whole length counts
      {"\xC3", "\xC3\xA9", 1},                              // a stray byte is a character of its own
      {"\xFF", "\xFF", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    int forward = rt::compareFolded(c.a, c.b);
    EXPECT_EQ((forward > 0) - (forward < 0), c.expected);
    int backward = rt::compareFolded(c.b, c.a);
    EXPECT_EQ((backward > 0) - (backward < 0), -c.expected);
  }
}

TEST_F(Names, AUniqueKeyHoldsOneValueWhateverItsCase) {
  EXPECT_EQ(add("été"), 0);
  EXPECT_EQ(add("ÉTÉ"), rt::errDuplicateKey);
  EXPECT_EQ(add("Ωmega"), 0);
  EXPECT_EQ(add("ωMEGA"), rt::errDuplicateKey);
  record.Name = "ÉtÉ";
  table.get(NAM_KName);
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(record.SysID, 1);
}

TEST_F(Names, TextsWithANulByteAreDifferentValues) {
  ASSERT_EQ(add(std::string("K\0A", 3)), 0);
  ASSERT_EQ(add(std::string("K\0B", 3)), 0);
  record.Name = std::string("K\0B", 3);
  table.get(NAM_KName);
  ASSERT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(record.SysID, 2);
}

TEST_F(Names, AccentedNamesSortWithTheirLetterWhateverTheirCase) {
  for (const char* name : {"Émile", "zeta", "élan", "ÉCOLE", "Abel"}) add(name);
  EXPECT_EQ(inKeyOrder(), (std::vector<std::string>{"Abel", "zeta", "ÉCOLE", "élan", "Émile"}));
}

// A file whose index was built by the ASCII-only comparison: opened for writing, its keys are
// rebuilt, and reads by key find the new order.
TEST_F(Names, AFileIndexedByAnotherComparisonIsReindexedWhenOpenedForWriting) {
  table.close();
  sqlite3* db = nullptr;
  sqlite3_open("NAMES.BTV", &db);  // SQLite's own NOCASE here
  ASSERT_EQ(sqlite3_exec(db,
                         "DELETE FROM _tarvin WHERE name='collation';"
                         "INSERT INTO records(SysID,Name) VALUES(1,'Émile'),(2,'élan'),(3,'ÉCOLE');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  table.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(inKeyOrder(), (std::vector<std::string>{"ÉCOLE", "élan", "Émile"}));
  EXPECT_EQ(add("ÉLAN"), rt::errDuplicateKey);
}

// An index whose order is not the keys' (damaged, or built by a foreign program) answers records
// out of order, and reading on from them could go round in circles: reading stops with 36.
TEST_F(Names, AnIndexOutOfOrderStopsReadingWith36) {
  table.close();
  sqlite3* db = nullptr;
  sqlite3_open("NAMES.BTV", &db);
  // Files "N130" between "N102" and "N103".
  auto displaced = [](void*, int n1, const void* p1, int n2, const void* p2) {
    auto key = [](const void* p, int n) {
      std::string text(static_cast<const char*>(p), static_cast<std::size_t>(n));
      return text == "N130" ? std::string("N1025") : text;
    };
    return rt::compareFolded(key(p1, n1), key(p2, n2));
  };
  sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, displaced);
  std::string rows;
  for (int i = 1; i <= 50; ++i)
    rows += (i > 1 ? "," : "") + ("(" + std::to_string(i) + ",'N" + std::to_string(100 + i) + "')");
  ASSERT_EQ(sqlite3_exec(db, ("INSERT INTO records(SysID,Name) VALUES" + rows).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  table.open();
  ASSERT_EQ(rt::errorCode(), 0);
  std::vector<std::string> read;
  table.set(NAM_KName);
  for (table.next(); rt::errorCode() == 0 && read.size() < 100; table.next())
    read.emplace_back(record.Name.view().substr(0, 4));
  EXPECT_EQ(rt::errorCode(), rt::errInvalidDataFile) << read.size() << " records read";
  table.next();  // no record of the refused batch is handed out
  EXPECT_EQ(rt::errorCode(), rt::errInvalidDataFile);
}

}  // namespace

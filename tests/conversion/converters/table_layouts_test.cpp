// Every declared layout of every table the converter checks, current and old: a file written now
// opens under its own layout and under no other of its table (the table checks classify a file
// by the first layout that opens it), and a file written before the keys' primary attribute was
// kept opens as it always did, and stays as it is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conversion/converters/conversion_registry.h"
#include "conversion/tables/bkvtz_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/data/table_cipher.h"
#include "runtime/data/table_files.h"
#include "tests/support/scratch_folder.h"

namespace conv {
namespace {

namespace fs = std::filesystem;

// The declaration `decl` at `file`, whatever name variable it is bound to.
rt::TableDecl at(const rt::TableDecl& decl, const std::string& file) {
  rt::TableDecl placed = decl;
  placed.file = file;
  placed.nameVariable = nullptr;
  return placed;
}

void create(const rt::TableDecl& decl) {
  std::vector<std::byte> record(decl.layout->size);
  rt::Table table(decl, record.data(), record.size());
  table.create();
  ASSERT_EQ(rt::errorCode(), 0) << decl.label << ": " << rt::error();
}

int openError(const rt::TableDecl& decl) {
  std::vector<std::byte> record(decl.layout->size);
  rt::Table table(decl, record.data(), record.size());
  table.open(rt::accessReadWriteDenyNone);
  int code = rt::errorCode();
  table.close();
  return code;
}

// Runs `sql` on the table file of `decl` (keyed as the declaration keys it).
void onStoredFile(const rt::TableDecl& decl, const std::string& sql, std::string* answer = nullptr) {
  sqlite3* db = nullptr;
  fs::path file(decl.file);
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  rt::keyTableFile(db, file, decl);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  int rc = sqlite3_step(statement);
  if (answer != nullptr) {
    *answer = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "none";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

// A file as every file was written before the keys' primary attribute was kept: without it.
void writtenBeforePrimaryKeysWereKept(const rt::TableDecl& decl) {
  onStoredFile(decl, "DELETE FROM _tarvin WHERE name='primary'");
}

std::string keptPrimaryKeys(const rt::TableDecl& decl) {
  std::string answer;
  onStoredFile(decl, "SELECT value FROM _tarvin WHERE name='primary'", &answer);
  return answer;
}

std::vector<const rt::TableDecl*> layoutsOf(const CheckedTable& table) {
  std::vector<const rt::TableDecl*> layouts{table.current};
  for (const rt::TableDecl* old : table.oldSets) {
    if (old != nullptr) layouts.push_back(old);
  }
  return layouts;
}

TEST(TableLayouts, NoTwoLayoutsOfATableOpenEachOthersNewFiles) {
  fixture::ScratchFolder folder;
  std::vector<std::string> confused;
  for (const CheckedTable& table : checkedTables()) {
    std::vector<const rt::TableDecl*> layouts = layoutsOf(table);
    for (std::size_t written = 0; written < layouts.size(); ++written) {
      const std::string file = (folder.path() / "TABLE.BTV").string();
      fs::remove(file);
      create(at(*layouts[written], file));
      for (std::size_t opened = 0; opened < layouts.size(); ++opened) {
        const rt::TableDecl reader = at(*layouts[opened], file);
        int code = openError(reader);
        if (opened == written) {
          EXPECT_EQ(code, 0) << layouts[written]->label;
          continue;
        }
        // A plain file of a table its current layout protects is told apart by its protection.
        if (code == 0 && !rt::writtenWithoutProtection(reader)) {
          confused.push_back(std::string(layouts[written]->label) + " opens as " + std::string(layouts[opened]->label));
        }
      }
    }
  }
  EXPECT_EQ(confused, std::vector<std::string>{});
}

TEST(TableLayouts, AFileWrittenBeforePrimaryKeysWereKeptOpensUnderItsLayoutAndStaysAsItWas) {
  fixture::ScratchFolder folder;
  for (const CheckedTable& table : checkedTables()) {
    for (const rt::TableDecl* layout : layoutsOf(table)) {
      SCOPED_TRACE(layout->label);
      const std::string file = (folder.path() / "TABLE.BTV").string();
      fs::remove(file);
      const rt::TableDecl decl = at(*layout, file);
      create(decl);
      writtenBeforePrimaryKeysWereKept(decl);
      EXPECT_EQ(openError(decl), 0);
      EXPECT_EQ(keptPrimaryKeys(decl), "none");
    }
  }
}

// The bank terminals' sets 2 and 3 differ only in whether K__ is primary: a file written now is
// told apart, one written before opens under set 3 as it always did (and is converted as set 3
// until it is written again).
TEST(TableLayouts, BankTerminalsSet2IsToldApartFromSet3OnlyInFilesWrittenNow) {
  fixture::ScratchFolder folder;
  const std::string file = (folder.path() / "BKVTZ.BTV").string();
  const rt::TableDecl set2 = at(BKvtz_2Decl, file);
  const rt::TableDecl set3 = at(BKvtz_3Decl, file);
  create(set2);
  EXPECT_EQ(openError(set3), rt::errKeysMustBeRebuilt);
  EXPECT_EQ(openError(set2), 0);
  writtenBeforePrimaryKeysWereKept(set2);
  EXPECT_EQ(openError(set3), 0);
  EXPECT_EQ(openError(set2), 0);
}

}  // namespace
}  // namespace conv

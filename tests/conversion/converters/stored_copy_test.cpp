// A row's records copied inside the storage are stored exactly as the same records converted one
// by one: for every registered row the storage can copy, old records of varied values (texts of
// every length, trailing blanks, memos) are converted both ways and the two files compared value
// by value; a row whose records need more than a copy is not copied.
#include "conversion/converters/stored_copy.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "conversion/converters/conversion_registry.h"
#include "conversion/tables/gltrn_sets.h"
#include "runtime/base/decimal.h"
#include "runtime/data/errors.h"
#include "runtime/data/field_ref.h"
#include "runtime/data/record_mapping.h"
#include "runtime/data/table.h"
#include "runtime/data/table_cipher.h"
#include "tests/support/scratch_folder.h"

namespace conv {
namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 300;

rt::TableDecl at(const rt::TableDecl& decl, const fs::path& file) {
  static std::vector<std::string> names;  // the declarations keep views of their names
  names.push_back(file.string());
  rt::TableDecl placed = decl;
  placed.file = names.back();
  placed.nameVariable = nullptr;
  return placed;
}

// The `n`th record's text of up to `room` characters: its number, then letters and blanks, now
// and then ending in a blank.
std::string someText(std::mt19937& random, int n, std::size_t room) {
  std::string text = std::to_string(n);
  text.resize(random() % (room + 1), ' ');
  for (std::size_t i = std::to_string(n).size(); i < text.size(); ++i) text[i] = "abcXYZ019 -'"[random() % 12];
  if (!text.empty() && random() % 4 == 0) text.back() = ' ';
  return text;
}

// Every field element of the `n`th old record given a value of its kind; a number its field
// cannot hold leaves it cleared.
void fillRecord(std::mt19937& random, int n, const rt::Layout& layout, std::byte* record) {
  layout.clear(record);
  std::int64_t number = n * 37;
  for (const rt::FieldInfo& field : layout.fields) {
    if (field.isGroup()) continue;
    for (std::uint32_t i = 0; i < field.count; ++i) {
      rt::FieldRef element(field, record, i);
      if (rt::isText(field.kind)) {
        element.set(rt::Value::text(someText(random, n, field.size)));
        continue;
      }
      try {
        element.set(rt::Value::number(rt::Decimal(number++ % 30000) / rt::Decimal(field.places > 0 ? 100 : 1)));
      } catch (const rt::DecimalError&) {
      }
    }
  }
}

// The old file of the row with kRecords records of varied values and memos.
void writeOldFile(const rt::TableDecl& decl) {
  std::mt19937 random(7);
  std::vector<std::byte> record(decl.layout->size);
  rt::Table old(decl, record.data(), record.size());
  old.create();
  old.open();
  ASSERT_EQ(rt::errorCode(), 0) << decl.label << ": " << rt::error();
  old.stream();
  for (int n = 0; n < kRecords; ++n) {
    fillRecord(random, n, *decl.layout, record.data());
    if (decl.memoSize != 0) old.memo = someText(random, n, decl.memoSize);
    old.add();  // a record a unique key refuses is left out of both files alike
  }
  old.flush();
  ASSERT_EQ(rt::errorCode(), 0) << decl.label << ": " << rt::error();
}

struct OpenTable {
  explicit OpenTable(const rt::TableDecl& decl)
      : record(decl.layout->size), table(decl, record.data(), record.size()) {}
  std::vector<std::byte> record;
  rt::Table table;
};

// The work file `to`, made from the open old file as the row converts each record: the mapping
// rule, the memo, the rules, one add each.
void convertOneByOne(const Conversion& row, rt::Table& old, const rt::TableDecl& to) {
  OpenTable work(to);
  work.table.useAsWorkFile();
  work.table.create();
  work.table.open(rt::accessReadWriteDenyWrite);
  work.table.stream();
  old.set();
  for (old.next(); rt::errorCode() == 0; old.next()) {
    rt::mapRecord(*row.from->layout, old.record(), row.from->memoSize != 0 ? row.from->memo : "", old.memo, *to.layout,
                  work.record.data());
    for (const Rule& rule : row.rules) applyRule(rule, work.record.data(), old.record());
    work.table.add();
    ASSERT_EQ(rt::errorCode(), 0) << to.label << ": " << rt::error();
  }
  work.table.flush();
  ASSERT_EQ(rt::errorCode(), 0) << to.label << ": " << rt::error();
}

// The work file `to`, made from the open old file by the storage's copy, in runs of `run`.
void convertInStorage(const rt::Table::RecordCopy& copy, rt::Table& old, const rt::TableDecl& to, std::int64_t run) {
  OpenTable work(to);
  work.table.useAsWorkFile();
  work.table.create();
  work.table.open(rt::accessReadWriteDenyWrite);
  work.table.copyFrom(old, copy);
  ASSERT_EQ(rt::errorCode(), 0) << to.label << ": " << rt::error();
  work.table.stream();
  rt::Table::Copied copied;
  do {
    copied = work.table.addCopies(copied.after, run);
    ASSERT_EQ(rt::errorCode(), 0) << to.label << ": " << rt::error();
    ASSERT_FALSE(copied.refused) << to.label;
  } while (copied.records == run);
  work.table.flush();
  ASSERT_EQ(rt::errorCode(), 0) << to.label << ": " << rt::error();
}

// Every stored row of the file in id order, each value with its storage type, and its last id.
std::vector<std::string> storedRows(const rt::TableDecl& decl) {
  sqlite3* db = nullptr;
  fs::path file(decl.file);
  sqlite3_open(file.c_str(), &db);
  rt::keyTableFile(db, file, decl);
  std::vector<std::string> rows;
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM records ORDER BY _id", -1, &read, nullptr);
  while (sqlite3_step(read) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(read); ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, c));
      row += std::to_string(sqlite3_column_type(read, c)) + ":" +
             std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(read, c))) + "|";
    }
    rows.push_back(row);
  }
  sqlite3_finalize(read);
  sqlite3_prepare_v2(db, "SELECT value FROM _tarvin WHERE name='last id'", -1, &read, nullptr);
  if (sqlite3_step(read) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
  sqlite3_finalize(read);
  sqlite3_close(db);
  return rows;
}

TEST(StoredCopy, EveryRowTheStorageCopiesStoresWhatItsRecordsConvertedOneByOneStore) {
  int copied = 0;
  for (const Conversion* row : registeredConversions()) {
    fixture::ScratchFolder folder;
    const rt::TableDecl from = at(*row->from, folder.path() / "OLD.BTV");
    writeOldFile(from);
    OpenTable old(from);
    old.table.open(rt::accessReadWriteDenyWrite);
    ASSERT_EQ(rt::errorCode(), 0) << from.label << ": " << rt::error();
    const rt::TableDecl byRecord = at(*row->to, folder.path() / "RECORDS.BTV");
    const rt::TableDecl byStorage = at(*row->to, folder.path() / "COPIES.BTV");
    std::optional<rt::Table::RecordCopy> copy = storedCopy(*row, old.table.schema(), rt::Schema(byStorage));
    if (!copy) continue;
    ++copied;
    convertOneByOne(*row, old.table, byRecord);
    convertInStorage(*copy, old.table, byStorage, 70);
    std::vector<std::string> expected = storedRows(byRecord);
    EXPECT_GT(expected.size(), 1u) << row->to->label << " set " << row->set;
    EXPECT_EQ(storedRows(byStorage), expected) << row->to->label << " set " << row->set;
  }
  EXPECT_GT(copied, 0);
}

TEST(StoredCopy, ARowWhoseRecordsNeedMoreThanACopyIsNotCopied) {
  auto copies = [](const Conversion& row) {
    return storedCopy(row, rt::Schema(*row.from), rt::Schema(*row.to)).has_value();
  };
  // A renamed field and the memo into a field of its name.
  EXPECT_TRUE(copies(Conversion{.from = &GLtrn_1Decl,
                                .to = &GLtrnTarget,
                                .set = 1,
                                .rules = {from(&GLtrnRecord::ORIGIN, &GLtrn_1Record::FROM)}}));
  // A field whose namesake is wider: its values would be cut.
  EXPECT_FALSE(copies(Conversion{.from = &GLtrn_5Decl, .to = &GLtrn_1Decl, .set = 5}));
  // Numbered records, and a hook per record.
  EXPECT_FALSE(
      copies(Conversion{.from = &GLtrn_1Decl, .to = &GLtrnTarget, .set = 1, .rules = {number(&GLtrnRecord::SYSID)}}));
  EXPECT_FALSE(copies(Conversion{
      .from = &GLtrn_1Decl, .to = &GLtrnTarget, .set = 1, .each = [](ConversionContext&) { return std::uint8_t{0}; }}));
}

}  // namespace
}  // namespace conv

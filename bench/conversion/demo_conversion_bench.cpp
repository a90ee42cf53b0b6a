// The whole conversion of a company in its oldest record layouts, as the demo's DEMO3 (every table
// the converter checks, a few records each, its Zip Codes file in a shared folder), by `merlu`
// (silent, from its command line), measured against:
// - "DemoConversion": a plain program doing the same copies with the same engine and keying: for
//   each table of the converter's plan, an empty file of the current layout (keyed with the owner
//   password where the table is encrypted) takes the old file's records of every column both
//   layouts name, in one transaction, and is copied over the table file;
// - "MerluAt10k": the same company with GLtrn holding 10,000 records, merlu's whole time against
//   the budget of its fixed cost, 0.1 s per distinct encrypted file it opens (each a key it
//   derives) and 0.2 s: within the budget, the fixed cost is too.
// Each alternated in the same run; every run starts from the pristine folders, and merlu runs in a
// process of its own that has derived no key of their encrypted files, as merlu started afresh.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/converter_company.h"
#include "conversion/central_upgrade.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/table_checks.h"
#include "conversion/tables/gltrn_sets.h"
#include "tools/fixture/company_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLedgerRows = 10000;

// Company C1 as DEMO3, pristine in "DEMO" (and "ZIPS.ORIG"), and the same with GLtrn holding
// 10,000 records of old set 1 in "LEDGER"; templates of the current layouts in "TEMPLATES".
struct Installation : bench::ConverterCompany {
  fs::path root = suite.folder();

  Installation() {
    bench::inChildProcess([this] {
      fixture::writeCompanyFolder(suite.build(), {.name = "Demo Company",
                                                  .folder = "O:\\DATA\\C1",
                                                  .zipFolder = "O:\\ZIPS",
                                                  .layouts = fixture::FolderLayouts::oldest});
    });
    fs::copy(folder, root / "DEMO", fs::copy_options::recursive);
    fs::copy(root / "ZIPS", root / "ZIPS.ORIG", fs::copy_options::recursive);
    bench::writeOldLedger(fileIn(folder, GLtrnTarget.file), kLedgerRows);
    fs::copy(folder, root / "LEDGER", fs::copy_options::recursive);
    conv::registerConversions();
    fs::create_directories(root / "TEMPLATES");
    for (const conv::CheckedTable& table : conv::conversionPlan().tables) {
      rt::TableDecl decl = *table.current;
      decl.nameVariable = nullptr;
      std::string file = (root / "TEMPLATES" / decl.file).string();
      decl.file = file;
      std::vector<std::byte> record(decl.layout->size);
      rt::Table(decl, record.data(), record.size()).create();
    }
  }

  // The company folder's file of `name`, found without regard to case; empty when there is none.
  static fs::path fileIn(const fs::path& folder, std::string_view name) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      std::string found = entry.path().filename().string();
      if (found.size() == name.size() && strncasecmp(found.c_str(), name.data(), name.size()) == 0) return entry.path();
    }
    return {};
  }

  // The company folder and the Zip Codes folder as they were made, from `pristine`.
  void restore(std::string_view pristine) const {
    fs::remove_all(folder);
    fs::remove_all(root / "ZIPS");
    fs::copy(root / pristine, folder, fs::copy_options::recursive);
    fs::copy(root / "ZIPS.ORIG", root / "ZIPS", fs::copy_options::recursive);
  }
};

const Installation& installation() {
  static Installation made;
  return made;
}

// The plan `merlu` starts with: the table checks, the Central upgrade and every table's conversions.
void programPlan() {
  conv::conversionPlan() = {.checkAllFiles = conv::checks::CheckAllFiles,
                            .convertCentral = conv::central::ConvertCentral};
  conv::registerConversions();
}

bench::FreshRun convertWithMerlu(std::string_view pristine) {
  installation().restore(pristine);
  return bench::inFreshProcess([] { return bench::convertSilently(programPlan); });
}

bool encryptedFile(const fs::path& file) {
  std::array<char, 16> start{};
  std::ifstream in(file, std::ios::binary);
  in.read(start.data(), start.size());
  return in.gcount() == 16 && std::memcmp(start.data(), "SQLite format 3", 16) != 0;
}

// SQL's text literal of `text`.
std::string literal(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

std::vector<std::string> columnsOf(sqlite3* db, const char* schema) {
  std::vector<std::string> names;
  std::string sql =
      std::string("SELECT name FROM pragma_table_info('records', '") + schema + "') WHERE name NOT IN ('_id', '_v')";
  sqlite3_stmt* info = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &info, nullptr);
  while (sqlite3_step(info) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
  sqlite3_finalize(info);
  return names;
}

// One table's copy: the template keyed as the table's declaration says, the old file attached
// with its key, the shared columns copied in one transaction, the work file copied into place.
// False when the company has no file of the table.
bool copyTable(const rt::TableDecl& decl, const fs::path& folder, const fs::path& templates) {
  fs::path old = Installation::fileIn(folder, decl.file);
  if (old.empty()) return false;
  fs::path work = folder / "PLAIN.WRK";
  fs::copy_file(templates / decl.file, work, fs::copy_options::overwrite_existing);
  sqlite3* db = nullptr;
  sqlite3_open_v2(work.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  bool keyed = decl.encrypted && !decl.owner.empty();
  if (keyed) sqlite3_key_v2(db, "main", decl.owner.data(), static_cast<int>(decl.owner.size()));
  std::string oldKey = encryptedFile(old) ? std::string(decl.owner) : std::string();
  std::string attach = "ATTACH " + literal(old.string()) + " AS old KEY " + literal(oldKey);
  if (sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  std::vector<std::string> oldColumns = columnsOf(db, "old");
  std::string columns;
  for (const std::string& name : columnsOf(db, "main")) {
    if (std::find(oldColumns.begin(), oldColumns.end(), name) == oldColumns.end()) continue;
    columns += (columns.empty() ? "\"" : ",\"") + name + "\"";
  }
  std::string copy =
      "BEGIN; INSERT INTO main.records(" + columns + ") SELECT " + columns + " FROM old.records ORDER BY _id; COMMIT";
  if (sqlite3_exec(db, copy.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::cerr << "plain copy of " << decl.file << ": " << sqlite3_errmsg(db) << "\n";
    std::abort();
  }
  sqlite3_close(db);
  fs::copy_file(work, old, fs::copy_options::overwrite_existing);
  fs::remove(work);
  return true;
}

bench::Took plainProgram(std::string_view pristine) {
  installation().restore(pristine);
  const fs::path& folder = installation().folder;
  fs::path templates = installation().root / "TEMPLATES";
  programPlan();
  return bench::timed([&] {
    for (const conv::CheckedTable& table : conv::conversionPlan().tables) copyTable(*table.current, folder, templates);
  });
}

bench::Took fixedCostBudget() {
  static const double budget = 0.2 + 0.1 * static_cast<double>(convertWithMerlu("LEDGER").derivedKeys);
  return {budget, budget};
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare(
      "DemoConversion",
      {.work = "whole DEMO3 conversion",
       .limit = "a plain program doing the same copies with the same engine and keying",
       .target = "<= 1.2"},
      [] { return convertWithMerlu("DEMO").took; }, [] { return plainProgram("DEMO"); });
  bench::compare(
      "MerluAt10k",
      {.work = "merlu at 10,000 rows (DEMO3, GLtrn at 10,000), whole time",
       .limit = "the fixed-cost budget: 0.1 s per distinct encrypted file + 0.2 s",
       .target = "<= 1",
       .cpuComparable = false},
      [] { return convertWithMerlu("LEDGER").took; }, fixedCostBudget);
  return bench::runAll(argc, argv);
}

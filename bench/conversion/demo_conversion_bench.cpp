// The whole conversion of a company in its oldest record layouts, as the demo's DEMO3 (every table
// the converter checks, a few records each, its Zip Codes file in a shared folder), by `merlu`
// (silent, from its command line), measured against a plain program doing the same copies with the
// same engine and keyed as merlu keys: for each table of the converter's plan, a new empty file of
// the current layout with every index in place (where the table is encrypted, one of fresh salt,
// keyed and the layout's schema exported into it) takes the old file's records of every column
// both layouts name, in one transaction, and is copied over the table file. As merlu's, the work
// file keeps its journal in memory and waits for no disk, and its copy is brought to the disk
// under another name before it replaces the table file. Each key is derived
// once, ahead, on a thread of its own from the program's start: those of the new files, and those
// of the encrypted old files, as merlu derives the keys of the files it opens ahead; both sides
// derive as many keys. Merlu also writes tables in place, each write on the disk before the run
// goes on, so that a kill loses none of it: the Central upgrade, one commit; the phone and link
// records that PBenm's oldest set adds to PBepm and KEenl, one transaction over both that commits
// as one before PBenm is replaced (a duplicate is refused at its add and the run goes on); the
// payment pass over the bank register, announced by its mark and committed, the mark removed
// after. The plain program makes the same durable writes on the same files as a plain program
// would: the mark as merlu writes it, one commit on Central and one on BKrec, and one commit over
// PBepm and KEenl together (both files attached to one connection, which the engine commits as
// one), each rewriting one record of each table, with SQLite's own durability as the run-time's
// (the journal on the disk before the file), and the settings merlu keeps at its close, in one
// write where they changed. Before any file is written merlu's checks find the layout each table
// file holds; the plain program finds it too, opening each file once and reading its stored layout
// mark. The plain program finds the company's files from one listing of its folder, where merlu
// finds each by the rules of names.
// Two figures:
// - "DemoConversion": DEMO3 as made;
// - "MerluAt10k": the same company with GLtrn holding 10,000 records, merlu's fixed cost in its
//   whole time. Merlu keeps the unique indexes during the load so that a duplicate is refused at
//   its add: so does the plain program, which loads into files with their indexes.
// Each alternated in the same run; every run starts from the pristine folders, and each side runs
// in a process of its own that has derived no key of their encrypted files, as merlu started afresh.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/converter_company.h"
#include "conversion/central_upgrade.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/table_checks.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/gltrn_sets.h"
#include "conversion/tables/keenl_table.h"
#include "conversion/tables/pbepm_table.h"
#include "runtime/data/derived_keys.h"
#include "runtime/data/schema.h"
#include "runtime/sys/text_case.h"
#include "suite/varnix32/central_table.h"
#include "tools/fixture/company_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLedgerRows = 10000;

bool encryptedByOwner(const rt::TableDecl& decl) { return decl.encrypted && !decl.owner.empty(); }

// The cipher's key data of the encrypted `file` of the declaration, derived once in the process.
std::string keyOf(const rt::TableDecl& decl, const fs::path& file) {
  std::optional<rt::FileSalt> salt = rt::saltOf(file);
  if (!salt) std::abort();
  return rt::rawKeyData(decl.owner, *salt);
}

// SQL's text literal of `text`.
std::string literal(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

void execute(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::cerr << sql << ": " << sqlite3_errmsg(db) << "\n";
    std::abort();
  }
}

// The files of a folder, each found by its name without regard to case, from one listing of the
// folder: a plain program reads the company folder once, since each table file it replaces keeps
// its name.
class FolderFiles {
 public:
  explicit FolderFiles(const fs::path& folder) : folder_(folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      byName_.emplace(rt::upperAscii(entry.path().filename().string()), entry.path());
  }

  // The file of `name`; empty when there is none.
  fs::path operator()(std::string_view name) const {
    auto found = byName_.find(rt::upperAscii(name));
    return found == byName_.end() ? fs::path() : found->second;
  }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
  std::map<std::string, fs::path> byName_;
};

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
    fixture::writeOldLedger(FolderFiles(folder)(GLtrnTarget.file), kLedgerRows);
    fs::copy(folder, root / "LEDGER", fs::copy_options::recursive);
    bench::inChildProcess([this] { makeTemplates(); });
  }

  // An empty file of the current layout of each table of the plan in "TEMPLATES", unencrypted, its
  // schema and settings rows for the plain program to make its files of; made in another process,
  // as the run-time makes them (an encrypted one then exported unencrypted).
  void makeTemplates() const {
    conv::registerConversions();
    fs::create_directories(root / "TEMPLATES" / "KEYED");
    for (const conv::CheckedTable& table : conv::conversionPlan().tables) {
      rt::TableDecl decl = *table.current;
      decl.nameVariable = nullptr;
      fs::path file = root / "TEMPLATES" / decl.file;
      std::string made = (encryptedByOwner(decl) ? root / "TEMPLATES" / "KEYED" / decl.file : file).string();
      decl.file = made;
      std::vector<std::byte> record(decl.layout->size);
      rt::Table(decl, record.data(), record.size()).create();
      if (encryptedByOwner(decl)) exportUnencrypted(decl, made, file);
    }
  }

  // The encrypted file `from` of the declaration exported to a new unencrypted file `to`.
  static void exportUnencrypted(const rt::TableDecl& decl, const fs::path& from, const fs::path& to) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;  // an attached file is made with the same flags
    if (sqlite3_open_v2(from.string().c_str(), &db, flags, nullptr) != SQLITE_OK) std::abort();
    std::string key = keyOf(decl, from);
    sqlite3_key_v2(db, "main", key.data(), static_cast<int>(key.size()));
    execute(db, "ATTACH " + literal(to.string()) + " AS unencrypted KEY ''");
    execute(db, "SELECT sqlcipher_export('unencrypted')");
    sqlite3_close(db);
    fs::remove(from);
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

// The keys of the encrypted tables the company has files of, derived ahead, each on a thread of
// its own, as merlu's are: that of the new file, and that of the old file where it is encrypted.
void deriveKeysAhead(const FolderFiles& company) {
  for (const conv::CheckedTable& table : conv::conversionPlan().tables) {
    const rt::TableDecl& decl = *table.current;
    fs::path old = company(decl.file);
    if (!encryptedByOwner(decl) || old.empty()) continue;
    rt::deriveAhead(decl.owner, 1);
    if (std::optional<rt::FileSalt> salt = rt::saltOf(old); salt && encryptedFile(old))
      rt::deriveAhead(decl.owner, *salt);
  }
}

// The work file of a table, new: its template copied, or where the table is encrypted (`key` not
// empty), a new file keyed with fresh salt and a key derived ahead, the template exported into
// it. As merlu's work file, it keeps its journal in memory and waits for no disk, with the same
// page cache.
sqlite3* newWorkFile(const fs::path& work, const fs::path& templateFile, const std::string& key) {
  fs::remove(work);
  if (key.empty()) fs::copy_file(templateFile, work);
  sqlite3* db = nullptr;
  sqlite3_open_v2(work.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (!key.empty()) sqlite3_key_v2(db, "main", key.data(), static_cast<int>(key.size()));
  execute(db, "PRAGMA journal_mode=MEMORY");
  execute(db, "PRAGMA synchronous=OFF");
  execute(db, "PRAGMA cache_size=-" + std::to_string(rt::workFileCacheBytes / 1024));
  if (!key.empty()) {
    execute(db, "ATTACH " + literal(templateFile.string()) + " AS template KEY ''");
    execute(db, "SELECT sqlcipher_export('main', 'template')");
    execute(db, "DETACH template");
  }
  return db;
}

// One table's copy: a new work file, the old file attached with its key, the shared columns
// copied in one transaction, the work file copied into place. The key of the table's new file,
// empty where it is not encrypted; nothing when the company has no file of the table.
std::optional<std::string> copyTable(const rt::TableDecl& decl, const FolderFiles& company, const fs::path& templates) {
  fs::path old = company(decl.file);
  if (old.empty()) return std::nullopt;
  fs::path work = company.folder() / "PLAIN.WRK";
  std::string newKey = encryptedByOwner(decl) ? rt::freshKeyData(decl.owner) : std::string();
  sqlite3* db = newWorkFile(work, templates / decl.file, newKey);
  std::string oldKey = encryptedFile(old) ? keyOf(decl, old) : std::string();
  execute(db, "ATTACH " + literal(old.string()) + " AS old KEY " + literal(oldKey));
  std::vector<std::string> oldColumns = columnsOf(db, "old");
  std::string columns;
  for (const std::string& name : columnsOf(db, "main")) {
    if (std::find(oldColumns.begin(), oldColumns.end(), name) == oldColumns.end()) continue;
    columns += (columns.empty() ? "\"" : ",\"") + name + "\"";
  }
  execute(db, "BEGIN; INSERT INTO main.records(" + columns + ") SELECT " + columns +
                  " FROM old.records ORDER BY _id; COMMIT");
  sqlite3_close(db);
  bench::copyIntoPlace(work, old);
  fs::remove(work);
  return newKey;
}

// One commit over the table files `tables` of the company folder, each keyed with its key where it
// is encrypted, rewriting the first record of each: with more than one, the others attached to the
// first's connection, so that the commit is one over them all, as merlu's over PBepm and KEenl.
void commitInPlace(const FolderFiles& company, const std::vector<std::pair<std::string_view, std::string>>& tables) {
  sqlite3* db = nullptr;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const auto& [name, key] = tables[t];
    fs::path file = company(name);
    if (file.empty()) std::abort();
    if (t == 0) {
      if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
      if (!key.empty()) sqlite3_key_v2(db, "main", key.data(), static_cast<int>(key.size()));
      continue;
    }
    sqlite3_stmt* attach = nullptr;
    std::string sql = "ATTACH ? AS t" + std::to_string(t) + " KEY ?";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, file.string().c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(attach, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(attach) != SQLITE_DONE) std::abort();
    sqlite3_finalize(attach);
  }
  execute(db, "BEGIN");
  for (std::size_t t = 0; t < tables.size(); ++t) {
    std::string records = t == 0 ? "main.records" : "t" + std::to_string(t) + ".records";
    execute(db, "UPDATE " + records + " SET _v = _v + 1 WHERE _id = (SELECT min(_id) FROM " + records + ")");
    if (sqlite3_changes(db) != 1) std::abort();
  }
  execute(db, "COMMIT");
  sqlite3_close(db);
}

// `text` written to the file `name` of `folder` as merlu writes its marks and settings: under
// another name, brought to the disk, renamed, the folder brought to the disk.
void writeDurably(const fs::path& folder, const std::string& name, const std::string& text) {
  fs::path writing = folder / (name + ".writing");
  std::ofstream(writing) << text;
  bench::flushToDisk(writing, false);
  fs::rename(writing, folder / name);
  bench::flushToDisk(folder, true);
}

// The settings merlu keeps at its close, the suite's folders and company among them, written once
// where they changed (as merlu's, only in the first round).
void writeSettings(const fs::path& folder) {
  std::string settings = "[SETUP]\n";
  for (const char* key : {"KEL:WorkingDir", "KEL:ProgramDir", "KEL:SQLdbConnectPath", "KEL:DefaultCompanyCode",
                          "KEL:LastOpenedCompanyCode", "KEL:OpenType", "KEL:Diagnostics", "KEL:ErrorFile",
                          "KEL:BaseFontSize", "KEL:BKU_ID"})
    settings += std::string(key) + "=" + folder.string() + "\n";
  std::ostringstream kept;
  kept << std::ifstream(folder / "PLAIN.INI").rdbuf();
  if (kept.str() != settings) writeDurably(folder, "PLAIN.INI", settings);
}

// The layouts the table's file may hold, by their stored mark: the current one and each old set's.
std::vector<std::string> layoutMarks(const conv::CheckedTable& table) {
  std::vector<std::string> marks{rt::Schema(*table.current).layoutSignature()};
  for (const rt::TableDecl* set : table.oldSets) {
    if (set != nullptr) marks.push_back(rt::Schema(*set).layoutSignature());
  }
  return marks;
}

// Merlu's checks, the plain way: each table file the company has is opened once, keyed where it
// is encrypted, and its stored layout mark found among those the table may hold, before any file
// is written.
void checkLayouts(const FolderFiles& company) {
  for (const conv::CheckedTable& table : conv::conversionPlan().tables) {
    fs::path file = company(table.current->file);
    if (file.empty()) continue;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
    if (encryptedFile(file)) {
      std::string key = keyOf(*table.current, file);
      sqlite3_key_v2(db, "main", key.data(), static_cast<int>(key.size()));
    }
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM _tarvin WHERE name='layout'", -1, &read, nullptr) != SQLITE_OK ||
        sqlite3_step(read) != SQLITE_ROW)
      std::abort();
    std::string mark(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
    sqlite3_finalize(read);
    sqlite3_close(db);
    std::vector<std::string> known = layoutMarks(table);
    if (std::find(known.begin(), known.end(), mark) == known.end()) std::abort();
  }
}

// What merlu writes in place, the plain way: see the top of this file.
void writeInPlace(const FolderFiles& company, const std::map<std::string, std::string>& newKeys) {
  commitInPlace(company, {{CentralDecl.file, ""}});
  commitInPlace(company, {{PBepmDecl.file, newKeys.at(std::string(PBepmDecl.label))},
                          {KEenlDecl.file, newKeys.at(std::string(KEenlDecl.label))}});
  writeDurably(company.folder(), "KEOOP.MRK", "[Payments]\nFirstLink=1\n");
  commitInPlace(company, {{BKrecDecl.file, newKeys.at(std::string(BKrecDecl.label))}});
  fs::remove(company.folder() / "KEOOP.MRK");
}

bench::Took plainProgram() {
  const fs::path& folder = installation().folder;
  fs::path templates = installation().root / "TEMPLATES";
  programPlan();
  return bench::timed([&] {
    FolderFiles company(folder);
    deriveKeysAhead(company);
    checkLayouts(company);
    std::map<std::string, std::string> newKeys;  // by table label
    for (const conv::CheckedTable& table : conv::conversionPlan().tables) {
      if (std::optional<std::string> key = copyTable(*table.current, company, templates))
        newKeys[std::string(table.current->label)] = *key;
    }
    writeInPlace(company, newKeys);
    writeSettings(installation().root);
  });
}

// The plain program in a process of its own, from the pristine folders.
bench::FreshRun convertPlainly(std::string_view pristine) {
  installation().restore(pristine);
  return bench::inFreshProcess(plainProgram);
}

// One round of `pristine`: merlu, then the plain program, which must have derived as many keys.
struct Sides {
  std::string_view pristine;

  bench::Took merlu() {
    bench::FreshRun run = convertWithMerlu(pristine);
    merluKeys = run.derivedKeys;
    return run.took;
  }
  bench::Took plain() const {
    bench::FreshRun run = convertPlainly(pristine);
    if (run.derivedKeys != merluKeys) {
      std::cerr << "the plain program derived " << run.derivedKeys << " keys, merlu " << merluKeys << "\n";
      std::abort();
    }
    return run.took;
  }
  std::size_t merluKeys = 0;
};

}  // namespace

int main(int argc, char** argv) {
  static Sides demo{"DEMO"}, ledger{"LEDGER"};
  const std::string limit =
      "a plain program doing the same copies and in-place commits with the same engine, keyed as merlu keys";
  bench::compare(
      "DemoConversion", {.work = "whole DEMO3 conversion", .limit = limit, .target = {1.2}},
      [] { return demo.merlu(); }, [] { return demo.plain(); });
  bench::compare(
      "MerluAt10k",
      {.work = "merlu at 10,000 rows (DEMO3, GLtrn at 10,000), whole time",
       .limit = limit + " (unique indexes kept during the load by both)",
       .target = {1.2}},
      [] { return ledger.merlu(); }, [] { return ledger.plain(); });
  return bench::runAll(argc, argv);
}

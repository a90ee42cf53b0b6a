// `merlu` (silent, from its command line) converts 1,000,000 `GLtrn` records of old set 1 (each
// with a comment in its memo) through the conversion row `ConvertGLtrnSet1`, measured against:
// - "GLtrnRules": the same conversion written out by hand (the mapping rule and the ORIGIN rename)
//   in the same run of merlu, the cost of the row's rules;
// - "GLtrnConversion": the best plain copy of the same records, as merlu's work file would be
//   made without the run-time: the new file's table made without its indexes (with the work
//   file's journal in memory, no wait for the disk and its page cache), the records copied by one
//   INSERT ... SELECT in one transaction, the indexes built, then the file copied into place as
//   merlu copies it (under another name, brought to the disk, renamed). Its text keys are sorted
//   by the tool set's key comparison, as the file's keys must read, in place of SQLite's own
//   NOCASE;
// - "GLtrnPerRecord": the conversion row's own time at 1,000,000 records against ten times its
//   time at 100,000 records of the same kind: its cost per record at a million over that at a
//   tenth of it, which is 1 when the cost grows linearly with the records.
// Each alternated in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "bench/converter_company.h"
#include "conversion/conversion_log.h"
#include "conversion/converters/ledger_conversions.h"
#include "conversion/tables/gltrn_sets.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_mapping.h"
#include "runtime/data/sqlite_handle.h"
#include "runtime/data/table_files.h"
#include "tools/fixture/company_folder.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kTenthOfTheRecords = kRecords / 10;

// Company C1 with pristine old set-1 GLTRN files of 1,000,000 records, "GLTRN.ORIG", and of
// 100,000, "GLTRN100K.ORIG", and an empty file of the current layout, "GLTRN.EMPTY", whose schema
// the plain copy takes.
struct Installation : bench::ConverterCompany {
  Installation() {
    fixture::writeOldLedger(folder / "GLTRN.ORIG", kRecords);
    fixture::writeOldLedger(folder / "GLTRN100K.ORIG", kTenthOfTheRecords);
    const std::string empty = (folder / "GLTRN.EMPTY").string();
    rt::TableDecl current = GLtrnTarget;
    current.nameVariable = nullptr;
    current.file = empty;
    GLtrnRecord fresh;
    rt::Table(current, fresh).create();
    if (rt::errorCode() != 0) std::abort();
  }
};

const Installation& installation() {
  static Installation made;
  return made;
}

// ConvertGLtrnSet1 written out by hand: the steps of the conversion frame with the mapping rule and
// the rename of FROM to ORIGIN in place of the row's rules.
std::uint8_t convertGLtrnSet1ByHand() {
  SOURCENAME = GLtrn_1Decl.file;
  TARGETNAME = "CONV0001.BTV";
  conv::redrawProgress();
  GLtrn_1Record old;
  GLtrnRecord fresh;
  rt::Table from(GLtrn_1Decl, old);
  rt::Table to(GLtrnTarget, fresh);
  from.open(rt::accessReadWriteDenyWrite);
  if (conv::ReportFileError("Opening old GLtrn") != 0) return conv::StopConversion();
  to.useAsWorkFile();
  to.create();
  if (conv::ReportFileError("Creating new GLtrn") != 0) return conv::StopConversion();
  to.open(rt::accessReadWriteDenyWrite);
  if (conv::ReportFileError("Opening new GLtrn") != 0) return conv::StopConversion();
  to.stream();
  conv::L.COUNT = 0;
  conv::L.RECCOUNT = static_cast<std::int32_t>(from.records());
  conv::redrawProgress();
  std::string path = from.name();
  from.set();
  for (from.next(); rt::errorCode() != rt::errRecordNotAvailable; from.next()) {
    if (conv::ReportFileError("Getting next old GLtrn") != 0) return conv::StopConversion();
    if (conv::L.COUNT % 10 == 0) conv::showPathString(path);
    rt::mapRecord(old, "COMMENT", from.memo, fresh);
    fresh.ORIGIN = old.FROM;
    to.add();
    if (rt::errorCode() != 0) {
      conv::logRecordError("Unable to add to GLtrn.  Error: " + std::to_string(rt::errorCode()) + " " + rt::error() +
                           ".");
    }
    ++conv::L.COUNT;
    conv::redrawProgress();
  }
  to.flush();
  if (conv::ReportFileError("Flushing new GLtrn") != 0) return conv::StopConversion();
  to.close();
  from.close();
  rt::copyTableFile("CONV0001.BTV", GLtrnTarget.file);
  rt::removeTableFile("CONV0001.BTV");
  conv::logLine("Converted GLtrn: " + std::to_string(conv::L.COUNT) + " records from set 1.");
  return 0;
}

// `merlu` converting the company's GLTRN.BTV, in old set 1 as `pristine` holds it, with
// `converter`: its time.
bench::Took convertWith(conv::Converter converter, std::string_view pristine = "GLTRN.ORIG") {
  installation().restore(pristine, "GLTRN.BTV");
  return bench::convertSilently([&converter] {
    conv::conversionPlan() = {.tables = {{.label = "GLtrn",
                                          .prefix = "GLT",
                                          .current = &GLtrnTarget,
                                          .oldSets = {&GLtrn_1Decl},
                                          .converters = {std::move(converter)}}},
                              .checkAllFiles = [] {
                                conv::ConversionStatus("GLtrn") = "OLD";
                                return std::uint8_t{0};
                              }};
  });
}

bench::Took convertWithRow() { return convertWith(conv::converter(conv::ConvertGLtrnSet1)); }

// The time of the conversion row alone, from its first open to its result line, inside `merlu`
// converting `pristine`: its cost without the program's start and end.
bench::Took conversionRowTime(std::string_view pristine) {
  bench::Took took;
  convertWith(
      [&took] {
        std::uint8_t stop = 0;
        took = bench::timed([&stop] { stop = conv::RunConversion(conv::ConvertGLtrnSet1); });
        return stop;
      },
      pristine);
  return took;
}

// Ten times the row's time at a tenth of the records: what a million records cost at the cost
// per record of 100,000.
bench::Took linearFromATenth() {
  bench::Took tenth = conversionRowTime("GLTRN100K.ORIG");
  return {tenth.wall * 10, tenth.cpu * 10};
}

void execute(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return;
  std::cerr << sql << ": " << sqlite3_errmsg(db) << "\n";
  std::abort();
}

// The texts of one column of a query's rows.
std::vector<std::string> texts(sqlite3* db, const std::string& sql) {
  std::vector<std::string> values;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) != SQLITE_OK) std::abort();
  while (sqlite3_step(select) == SQLITE_ROW)
    values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
  sqlite3_finalize(select);
  return values;
}

// The copy of the old records into the new table: the columns both layouts name, and ORIGIN from
// the old FROM.
std::string copyStatement(sqlite3* db) {
  std::vector<std::string> old =
      texts(db, "SELECT name FROM pragma_table_info('records', 'old') WHERE name NOT IN ('_id', '_v')");
  std::string into = "\"ORIGIN\"", from = "\"FROM\"";
  for (const std::string& name : texts(db, "SELECT name FROM pragma_table_info('records', 'empty')")) {
    if (std::find(old.begin(), old.end(), name) == old.end()) continue;
    into += ",\"" + name + "\"";
    from += ",\"" + name + "\"";
  }
  return "INSERT INTO main.records(" + into + ") SELECT " + from + " FROM old.records ORDER BY _id";
}

bench::Took bestPlainCopy() {
  const std::filesystem::path& folder = installation().folder;
  std::filesystem::remove(folder / "PLAIN.BTV");
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder / "PLAIN.BTV").string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  rt::useKeyCollation(db);
  // As merlu's work file: the journal in memory, no wait for the disk, the same page cache.
  execute(db, "PRAGMA journal_mode=MEMORY");
  execute(db, "PRAGMA synchronous=OFF");
  execute(db, "PRAGMA cache_size=-" + std::to_string(rt::workFileCacheBytes / 1024));
  execute(db, "ATTACH '" + (folder / "GLTRN.ORIG").string() + "' AS old");
  execute(db, "ATTACH '" + (folder / "GLTRN.EMPTY").string() + "' AS empty");
  std::vector<std::string> tables = texts(db, "SELECT sql FROM empty.sqlite_schema WHERE type = 'table'");
  std::vector<std::string> names = texts(db, "SELECT name FROM empty.sqlite_schema WHERE type = 'table'");
  std::vector<std::string> indexes =
      texts(db, "SELECT sql FROM empty.sqlite_schema WHERE type = 'index' AND sql IS NOT NULL");
  std::string copy = copyStatement(db);
  bench::Took took = bench::timed([&] {
    execute(db, "BEGIN");
    for (const std::string& table : tables) execute(db, table);
    for (const std::string& name : names) {
      if (name != "records") execute(db, "INSERT INTO main.\"" + name + "\" SELECT * FROM empty.\"" + name + "\"");
    }
    execute(db, copy);
    for (const std::string& index : indexes) execute(db, index);
    execute(db, "COMMIT");
    bench::copyIntoPlace(folder / "PLAIN.BTV", folder / "GLTRN.BTV");
  });
  sqlite3_close(db);
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare("GLtrnRules_1M",
                 {.work = "GLtrn conversion row, 1M records",
                  .limit = "the same conversion written out by hand in merlu",
                  .target = {}},
                 convertWithRow, [] { return convertWith(convertGLtrnSet1ByHand); });
  bench::compare("GLtrnConversion_1M",
                 {.work = "GLtrn conversion, 1M records",
                  .limit = "the best plain copy: one transaction, indexes built after, file copied into place",
                  .target = {.most = 1.8, .cpu = true}},
                 convertWithRow, bestPlainCopy);
  bench::compare(
      "GLtrnPerRecord_1M_vs_100K",
      {.work = "GLtrn conversion's cost per record at 1M records",
       .limit = "its cost per record at 100K (linear)",
       .target = {1.2}},
      [] { return conversionRowTime("GLTRN.ORIG"); }, linearFromATenth);
  return bench::runAll(argc, argv);
}

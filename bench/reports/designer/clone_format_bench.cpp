// The clone of a 500-control report format (the format's copy, the scan of its controls and the
// add of each copy, in one transaction) against a plain SQLite INSERT ... SELECT of the same 500
// rows into a copy, in one transaction on the same file, alternated in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "bench/alternated_rounds.h"
#include "reports/designer/format_clone.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "tools/fixture/installation_builder.h"

namespace {

constexpr int kControls = 500;
constexpr int kReport = 1;

// An installation with one format of 500 controls: 50 top-level ones with nine children each.
std::filesystem::path makeInstallation() {
  std::string pattern = (std::filesystem::temp_directory_path() / "clone_format_bench_XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  std::vector<KErcfRecord> controls(kControls);
  for (int i = 0; i < kControls; ++i) {
    KErcfRecord& r = controls[static_cast<std::size_t>(i)];
    r.SysID = i + 1;
    r.ParentSysid = i % 10 == 0 ? i + 1 : i / 10 * 10 + 1;
    r.RDF_SysID = kReport;
    r.Sequence = i % 10;
    r.Level = "F";
    r.FieldName = "Field " + std::to_string(i + 1);
    r.FieldType = "Variable";
    r.FIELDPICTURE = "@s20";
    r.FONTSIZE = 10;
    r.XPOS = (i % 10) * 100;
    r.YPOS = (i / 10) * 200;
  }
  KErdfRecord format;
  format.SysID = kReport;
  format.RFT_SysID = 1;
  format.RDFCode = "INV01";
  format.ReportName = "Invoice";
  fixture::InstallationBuilder(folder)
      .table(KErdfDecl, "KERDF.BTV", std::span<const KErdfRecord>(&format, 1))
      .table(KErcfDecl, "KERCF.BTV", std::span<const KErcfRecord>(controls));
  return folder;
}

// The 500 controls of the format copied by plain SQLite into format `copy`, numbered below every
// Sys ID the clone gives.
void plainCopy(sqlite3* db, int copy) {
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  std::string columns;
  std::string values;
  sqlite3_stmt* info = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records') WHERE name NOT IN ('_id', '_v')", -1, &info,
                     nullptr);
  while (sqlite3_step(info) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
    std::string quoted = "\"" + name + "\"";
    columns += (columns.empty() ? "" : ",") + quoted;
    std::string value = name == "SysID" || name == "ParentSysid" ? quoted + " + :shift"
                        : name == "RDF_SysID"                    ? ":copy"
                                                                 : quoted;
    values += (values.empty() ? "" : ",") + value;
  }
  sqlite3_finalize(info);
  std::string sql = "INSERT INTO records(" + columns + ") SELECT " + values +
                    " FROM records WHERE \"RDF_SysID\" = :source ORDER BY \"SysID\"";
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) std::abort();
  sqlite3_bind_int(insert, sqlite3_bind_parameter_index(insert, ":shift"), -copy * kControls);
  sqlite3_bind_int(insert, sqlite3_bind_parameter_index(insert, ":copy"), copy);
  sqlite3_bind_int(insert, sqlite3_bind_parameter_index(insert, ":source"), kReport);
  if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
  sqlite3_finalize(insert);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The format open for cloning, and a plain connection to its controls' file.
struct Installation {
  Installation() {
    std::filesystem::current_path(makeInstallation());
    KErdf.open();
    KErcf.open();
    if (rt::errorCode() != 0) std::abort();
    if (sqlite3_open_v2(KErcf.name().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
  }
  sqlite3* db = nullptr;
};

Installation& installation() {
  static Installation made;
  return made;
}

bench::Took cloneFormat() {
  installation();
  RDF.SysID = kReport;
  KErdf.get(RDF_K__);
  std::string progress;
  designer::CloneResult result;
  bench::Took took = bench::timed([&] { result = designer::cloneFormatRecords(progress); });
  if (!result.added || !result.failures.empty() || result.controls != kControls) std::abort();
  return took;
}

// The plain copies go to format numbers and Sys IDs the clone never gives.
bench::Took plainCopies() {
  static int copies = 0;
  sqlite3* db = installation().db;
  int copy = 1000 + ++copies;
  return bench::timed([&] { plainCopy(db, copy); });
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare("CloneFormat_500",
                 {.work = "clone of a 500-control format",
                  .limit = "INSERT ... SELECT of the same rows in one transaction on the same file",
                  .target = "<= 1.5"},
                 cloneFormat, plainCopies);
  return bench::runAll(argc, argv);
}

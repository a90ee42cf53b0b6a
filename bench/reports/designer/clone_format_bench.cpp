// The clone of a 500-control report format (the format's copy, the scan of its controls and the
// add of each copy, in one transaction over both files) against the same rows copied by plain
// SQLite on the same files: an INSERT ... SELECT of the format's row and one of its 500 controls,
// prepared once, in one transaction over both files (the control file attached), committed as one.
// Alternated in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/alternated_rounds.h"
#include "reports/designer/format_clone.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "tests/support/scratch_folder.h"
#include "tools/fixture/installation_builder.h"

namespace {

constexpr int kControls = 500;
constexpr int kReport = 1;

// An installation in `folder` with one format of 500 controls: 50 top-level ones with nine
// children each.
void makeInstallation(const std::filesystem::path& folder) {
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
}

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The plain copy of the rows of `db`'s database `schema` that `where` selects, prepared once:
// every column copied as it stands but those `replaced` gives an expression for.
sqlite3_stmt* copyStatement(sqlite3* db, const std::string& schema, const std::map<std::string, std::string>& replaced,
                            const std::string& where) {
  std::string columns;
  std::string values;
  sqlite3_stmt* info = nullptr;
  std::string names = "SELECT name FROM pragma_table_info('records', '" + schema + "') WHERE name NOT IN ('_id', '_v')";
  sqlite3_prepare_v2(db, names.c_str(), -1, &info, nullptr);
  while (sqlite3_step(info) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
    std::string quoted = "\"" + name + "\"";
    columns += (columns.empty() ? "" : ",") + quoted;
    auto expression = replaced.find(name);
    values += (values.empty() ? "" : ",") + (expression != replaced.end() ? expression->second : quoted);
  }
  sqlite3_finalize(info);
  std::string table = schema + ".records";
  std::string sql =
      "INSERT INTO " + table + "(" + columns + ") SELECT " + values + " FROM " + table + " WHERE " + where;
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) std::abort();
  return insert;
}

// The clone done the plain way, on a connection of its own to the format file with the control
// file attached, as the tool set commits a transaction over both: the format's row
// copied under the next Sys ID with a name and code of its own, and its 500 controls copied into
// the copy, numbered below every Sys ID the clone gives.
struct PlainClone {
  explicit PlainClone(const std::string& formatFile, const std::string& controlFile) {
    if (sqlite3_open_v2(formatFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
    sqlite3_stmt* attach = nullptr;
    if (sqlite3_prepare_v2(db, "ATTACH ? AS controls", -1, &attach, nullptr) != SQLITE_OK) std::abort();
    sqlite3_bind_text(attach, 1, controlFile.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(attach) != SQLITE_DONE) std::abort();
    sqlite3_finalize(attach);
    copyFormat = copyStatement(db, "main",
                               {{"SysID", "(SELECT max(\"SysID\") + 1 FROM records)"},
                                {"RDFCode", ":code"},
                                {"ReportName", "substr('[COPY] ' || rtrim(\"ReportName\"), 1, 60)"}},
                               "\"SysID\" = :source RETURNING \"SysID\"");
    copyControls = copyStatement(
        db, "controls",
        {{"SysID", "\"SysID\" + :shift"}, {"ParentSysid", "\"ParentSysid\" + :shift"}, {"RDF_SysID", ":copy"}},
        "\"RDF_SysID\" = :source ORDER BY \"SysID\"");
  }

  // Copy number `copy` of format kReport, in one transaction over both files.
  void clone(int copy) {
    exec(db, "BEGIN IMMEDIATE");
    std::string code = "P" + std::to_string(copy);
    sqlite3_bind_text(copyFormat, sqlite3_bind_parameter_index(copyFormat, ":code"), code.c_str(), -1,
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(copyFormat, sqlite3_bind_parameter_index(copyFormat, ":source"), kReport);
    if (sqlite3_step(copyFormat) != SQLITE_ROW) std::abort();
    int format = sqlite3_column_int(copyFormat, 0);
    if (sqlite3_step(copyFormat) != SQLITE_DONE) std::abort();
    sqlite3_reset(copyFormat);
    sqlite3_bind_int(copyControls, sqlite3_bind_parameter_index(copyControls, ":shift"), -copy * kControls);
    sqlite3_bind_int(copyControls, sqlite3_bind_parameter_index(copyControls, ":copy"), format);
    sqlite3_bind_int(copyControls, sqlite3_bind_parameter_index(copyControls, ":source"), kReport);
    if (sqlite3_step(copyControls) != SQLITE_DONE || sqlite3_changes(db) != kControls) std::abort();
    sqlite3_reset(copyControls);
    exec(db, "COMMIT");
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* copyFormat = nullptr;
  sqlite3_stmt* copyControls = nullptr;
};

// The format open for cloning, and the plain way's connections to the same files, in a scratch
// folder removed when the program ends.
struct Installation {
  fixture::ScratchFolder folder;

  Installation() {
    makeInstallation(folder.path());
    KErdf.open();
    KErcf.open();
    if (rt::errorCode() != 0) std::abort();
    plain = std::make_unique<PlainClone>(KErdf.name(), KErcf.name());
  }
  std::unique_ptr<PlainClone> plain;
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

// The plain copies' controls take Sys IDs the clone never gives.
bench::Took plainClones() {
  static int copies = 0;
  PlainClone& plain = *installation().plain;
  int copy = ++copies;
  return bench::timed([&] { plain.clone(copy); });
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare("CloneFormat_500",
                 {.work = "clone of a 500-control format",
                  .limit = "INSERT ... SELECT of the same rows (format and controls), one commit over both files",
                  .target = {1.5}},
                 cloneFormat, plainClones);
  return bench::runAll(argc, argv);
}

// The designer canvas's save of a 500-control report (every control read by its Sys ID and put
// back, each moved one unit right, in one transaction) against a plain SQLite transaction doing the
// same on the same file with its indexes: each of the 500 rows read by its Sys ID and written back
// whole with its new place and the next record version. Alternated in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/alternated_rounds.h"
#include "reports/designer/canvas_store.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "tools/fixture/installation_builder.h"

namespace {

constexpr int kControls = 500;
constexpr int kReport = 1;

// An installation whose KErdf holds one report and KErcf its 500 controls: 50 top-level ones
// with nine children each.
std::filesystem::path makeInstallation() {
  std::string pattern = (std::filesystem::temp_directory_path() / "designer_bench_XXXXXX").string();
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
    r.WIDTH = 1500;
    r.HEIGHT = 200;
  }
  KErdfRecord format;
  format.SysID = kReport;
  format.ReportName = "Bench";
  fixture::InstallationBuilder(folder)
      .table(KErdfDecl, "KERDF.BTV", std::span<const KErdfRecord>(&format, 1))
      .table(KErcfDecl, "KERCF.BTV", std::span<const KErcfRecord>(controls));
  return folder;
}

// Plain SQLite's read of a control by its Sys ID and its write of a whole row, with the places
// of XPOS and of the record version among the columns.
struct PlainStatements {
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* write = nullptr;
  int columns = 0;
  int xpos = 0;
  int version = 0;

  explicit PlainStatements(sqlite3* db) {
    std::string list, sets;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records') WHERE name != '_id'", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
      std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
      if (name == "XPOS") xpos = columns;
      if (name == "_v") version = columns;
      ++columns;
      list += (list.empty() ? "\"" : ",\"") + name + "\"";
      sets += (sets.empty() ? "\"" : ",\"") + name + "\" = ?";
    }
    sqlite3_finalize(info);
    std::string readSql = "SELECT " + list + ", _id FROM records WHERE \"SysID\" = ?";
    std::string writeSql = "UPDATE records SET " + sets + " WHERE _id = ?";
    if (sqlite3_prepare_v2(db, readSql.c_str(), -1, &read, nullptr) != SQLITE_OK) std::abort();
    if (sqlite3_prepare_v2(db, writeSql.c_str(), -1, &write, nullptr) != SQLITE_OK) std::abort();
  }
};

// The 500 rows read by Sys ID and written back whole by plain SQLite in one transaction, each one
// unit further right and one record version on.
void plainSave(sqlite3* db, const PlainStatements& plain) {
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (int id = 1; id <= kControls; ++id) {
    sqlite3_bind_int(plain.read, 1, id);
    if (sqlite3_step(plain.read) != SQLITE_ROW) std::abort();
    for (int c = 0; c <= plain.columns; ++c)
      sqlite3_bind_value(plain.write, c + 1, sqlite3_column_value(plain.read, c));
    sqlite3_bind_int(plain.write, plain.xpos + 1, sqlite3_column_int(plain.read, plain.xpos) + 1);
    sqlite3_bind_int64(plain.write, plain.version + 1, sqlite3_column_int64(plain.read, plain.version) + 1);
    if (sqlite3_step(plain.write) != SQLITE_DONE) std::abort();
    sqlite3_reset(plain.write);
    sqlite3_reset(plain.read);
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The canvas with the report loaded, and a plain connection to the same file.
struct Installation {
  Installation() {
    std::filesystem::current_path(makeInstallation());
    KErcf.open();
    KErdf.open();
    if (rt::errorCode() != 0) std::abort();
    RDF.SysID = kReport;
    KErdf.get(RDF_K__);
    if (rt::errorCode() != 0) std::abort();
    store.scale = {.regionWidth = 286, .regionHeight = 370, .pageWidth = 8500, .pageHeight = 11000};
    store.load(RDF);
    if (store.PF.records() != kControls) std::abort();
    if (sqlite3_open_v2(KErcf.name().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
    plain = std::make_unique<PlainStatements>(db);
  }
  designer::CanvasStore store;
  sqlite3* db = nullptr;
  std::unique_ptr<PlainStatements> plain;
};

Installation& installation() {
  static Installation made;
  return made;
}

bench::Took canvasSave() {
  designer::CanvasStore& store = installation().store;
  for (std::size_t n = 1; n <= store.PF.records(); ++n) store.PF.get(n)->REPORTXPOS += 1;
  return bench::timed([&] {
    if (store.save() != designer::SaveResult::Saved) std::abort();
  });
}

bench::Took plainSaveTimed() {
  return bench::timed([] { plainSave(installation().db, *installation().plain); });
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare("SaveCanvas_500",
                 {.work = "designer canvas save, 500 controls",
                  .limit = "the same reads and whole-row writes in one plain transaction, same table and indexes",
                  .target = "<= 2"},
                 canvasSave, plainSaveTimed);
  return bench::runAll(argc, argv);
}

// The designer canvas's save of a 500-control report (every control read by its Sys ID and put
// back, each moved one unit right, in one transaction) against a plain SQLite transaction doing the
// same on the same file with its indexes: each of the 500 rows read by its Sys ID and written back
// whole with its new place and the next record version. Alternated in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "bench/alternated_rounds.h"
#include "reports/designer/canvas_store.h"
#include "reports/tables/kercf_table.h"
#include "runtime/data/errors.h"
#include "tools/fixture/installation_builder.h"

namespace {

constexpr int kControls = 500;
constexpr int kReport = 1;

// An installation whose KErcf holds one report of 500 controls: 50 top-level ones with nine
// children each.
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
  fixture::InstallationBuilder(folder).table(KErcfDecl, "KERCF.BTV", std::span<const KErcfRecord>(controls));
  return folder;
}

// The columns of KErcf's rows but the row id, quoted and separated by commas.
std::vector<std::string> recordColumns(sqlite3* db) {
  std::vector<std::string> columns;
  sqlite3_stmt* info = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records') WHERE name != '_id'", -1, &info, nullptr);
  while (sqlite3_step(info) == SQLITE_ROW) {
    columns.push_back("\"" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))) + "\"");
  }
  sqlite3_finalize(info);
  return columns;
}

// The 500 rows read by Sys ID and written back whole by plain SQLite in one transaction, each one
// unit further right and one record version on.
void plainSave(sqlite3* db) {
  std::vector<std::string> columns = recordColumns(db);
  std::string list, sets;
  for (const std::string& column : columns) {
    list += (list.empty() ? "" : ",") + column;
    sets += (sets.empty() ? "" : ",") + column + " = ?";
  }
  int xpos = 0, version = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == "\"XPOS\"") xpos = static_cast<int>(c);
    if (columns[c] == "\"_v\"") version = static_cast<int>(c);
  }
  std::string readSql = "SELECT " + list + ", _id FROM records WHERE \"SysID\" = ?";
  std::string writeSql = "UPDATE records SET " + sets + " WHERE _id = ?";
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* write = nullptr;
  sqlite3_prepare_v2(db, readSql.c_str(), -1, &read, nullptr);
  sqlite3_prepare_v2(db, writeSql.c_str(), -1, &write, nullptr);
  int count = static_cast<int>(columns.size());
  for (int id = 1; id <= kControls; ++id) {
    sqlite3_bind_int(read, 1, id);
    if (sqlite3_step(read) != SQLITE_ROW) std::abort();
    for (int c = 0; c <= count; ++c) sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
    sqlite3_bind_int(write, xpos + 1, sqlite3_column_int(read, xpos) + 1);
    sqlite3_bind_int64(write, version + 1, sqlite3_column_int64(read, version) + 1);
    if (sqlite3_step(write) != SQLITE_DONE) std::abort();
    sqlite3_reset(write);
    sqlite3_reset(read);
  }
  sqlite3_finalize(read);
  sqlite3_finalize(write);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The canvas with the report loaded, and a plain connection to the same file.
struct Installation {
  Installation() {
    std::filesystem::current_path(makeInstallation());
    KErcf.open();
    if (rt::errorCode() != 0) std::abort();
    store.scale = {.regionWidth = 286, .regionHeight = 370, .pageWidth = 8500, .pageHeight = 11000};
    store.load(kReport);
    if (store.PF.records() != kControls) std::abort();
    if (sqlite3_open_v2(KErcf.name().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
  }
  designer::CanvasStore store;
  sqlite3* db = nullptr;
};

Installation& installation() {
  static Installation made;
  return made;
}

bench::Took canvasSave() {
  designer::CanvasStore& store = installation().store;
  for (std::size_t n = 1; n <= store.PF.records(); ++n) store.PF.get(n)->REPORTXPOS += 1;
  return bench::timed([&] {
    if (!store.save(kReport)) std::abort();
  });
}

bench::Took plainSaveTimed() {
  return bench::timed([] { plainSave(installation().db); });
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare("SaveCanvas_500",
                 {.work = "designer canvas save, 500 controls",
                  .limit = "the same reads and whole-row writes in one plain transaction, same table and indexes",
                  .target = "<= 1.5"},
                 canvasSave, plainSaveTimed);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

// The designer canvas's save of a 500-control report (every control read by its Sys ID and put
// back, in one transaction) against a plain SQLite transaction updating the same 500 rows of the
// same file, in the same run. The counter "ratio" is the canvas's time over the plain one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "reports/designer/canvas_store.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "tools/fixture/installation_builder.h"

namespace {

constexpr int kControls = 500;
constexpr int kReport = 1;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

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

// The same 500 rows updated by plain SQLite in one transaction.
double plainUpdate(sqlite3* db, int shift) {
  auto start = Clock::now();
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM records WHERE \"SysID\" = ?", -1, &read, nullptr);
  sqlite3_prepare_v2(db, "UPDATE records SET \"XPOS\" = ? WHERE \"SysID\" = ?", -1, &update, nullptr);
  for (int id = 1; id <= kControls; ++id) {
    sqlite3_bind_int(read, 1, id);
    if (sqlite3_step(read) != SQLITE_ROW) std::abort();
    sqlite3_reset(read);
    sqlite3_bind_int(update, 1, shift + id);
    sqlite3_bind_int(update, 2, id);
    if (sqlite3_step(update) != SQLITE_DONE) std::abort();
    sqlite3_reset(update);
  }
  sqlite3_finalize(read);
  sqlite3_finalize(update);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  return seconds(start);
}

void BM_SaveCanvas_500_against_plain_SQLite(benchmark::State& state) {
  std::filesystem::current_path(makeInstallation());
  KErcf.open();
  KErdf.open();
  if (rt::errorCode() != 0) std::abort();
  RDF.SysID = kReport;
  KErdf.get(RDF_K__);
  if (rt::errorCode() != 0) std::abort();
  designer::CanvasStore store;
  store.scale = {.regionWidth = 286, .regionHeight = 370, .pageWidth = 8500, .pageHeight = 11000};
  store.load(RDF);
  if (store.PF.records() != kControls) std::abort();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(KErcf.name().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
  double canvasTime = 0, plainTime = 0;
  int shift = 0;
  for (auto _ : state) {
    ++shift;
    for (std::size_t n = 1; n <= store.PF.records(); ++n) store.PF.get(n)->REPORTXPOS += 1;
    auto start = Clock::now();
    if (store.save() != designer::SaveResult::Saved) std::abort();
    double took = seconds(start);
    canvasTime += took;
    plainTime += plainUpdate(db, shift);
    state.SetIterationTime(took);
  }
  sqlite3_close(db);
  KErcf.close();
  KErdf.close();
  state.counters["ratio"] = canvasTime / plainTime;
}
BENCHMARK(BM_SaveCanvas_500_against_plain_SQLite)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

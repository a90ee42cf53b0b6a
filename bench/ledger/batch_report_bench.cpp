// The batch integrity report over 1,000,000 ledger transactions in 40,000 batches, headless with
// its preview put aside, against a plain SQLite scan of the same rows in GLT:K_BATCH order, each
// run once in the same run (counter "ratio": the report's time over the plain scan's).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ledger/scans/batch_integrity_report.h"
#include "ledger/scans/pbnum_file.h"
#include "ledger/tables/glacc_table.h"
#include "ledger/tables/glbal_table.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/base/date_time.h"
#include "runtime/ui/headless.h"
#include "tests/support/scratch_folder.h"
#include "tools/fixture/installation_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBatches = 40000;
constexpr int kItemsPerBatch = 25;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The company folder, the current directory for the rest of the run: batches of 25 items over four
// types, each with its batch row, every 1,000th out of balance.
const fixture::ScratchFolder& company() {
  static fixture::ScratchFolder folder;
  static bool made = false;
  if (made) return folder;
  made = true;
  const char types[] = {'G', 'P', 'S', 'T'};
  std::vector<GLtrnRecord> items;
  items.reserve(static_cast<std::size_t>(kBatches) * kItemsPerBatch);
  std::vector<PBnumRecord> rows;
  for (int year = 2015; year <= 2025; ++year) {
    PBnumRecord& y = rows.emplace_back();
    y.SYSID = static_cast<std::int32_t>(rows.size());
    y.TYPE = "YR";
    y.NUM = year;
    y.DATE1 = rt::dateOf(1, 1, year);
  }
  for (int b = 0; b < kBatches; ++b) {
    std::string type(1, types[b % 4]);
    std::int32_t number = b / 4 + 1;
    rt::Date date = rt::dateOf(1, 1, 2016) + b % 3000;
    PBnumRecord& row = rows.emplace_back();
    row.SYSID = static_cast<std::int32_t>(rows.size());
    row.TYPE = "GB";
    row.NUM = b + 1;
    row.SHORT = type + " 1";
    row.DATE1 = date;
    for (int i = 0; i < kItemsPerBatch; ++i) {
      GLtrnRecord& r = items.emplace_back();
      r.SYSID = static_cast<std::int32_t>(items.size());
      r.TYPE = type;
      r.BATCH = b + 1;
      r.REF = "REF" + std::to_string(number) + "-" + std::to_string(i);
      r.DESC = "Benchmark item";
      r.DATE = date;
      r.POSTED = 1;
      bool last = i == kItemsPerBatch - 1;
      r.SIGN = i % 2 == 0 ? "D" : "C";
      r.AMT = last ? (b % 1000 == 0 ? 12.5 : 0.0) : 100.0 + i / 2;
    }
  }
  fixture::InstallationBuilder build(folder.path());
  build.table<GLaccRecord>(GLaccDecl, "GLacc.BTV", {});
  build.table<GLbalRecord>(GLbalDecl, "GLbal.BTV", {});
  build.table<GLtrnRecord>(GLtrnDecl, "GLtrn.BTV", items);
  build.table<PBnumRecord>(ledger::PBnumCompanyDecl, "PBNUM.BTV", rows);
  return folder;
}

double runReport() {
  auto start = Clock::now();
  rt::ui::Headless ui([] { ledger::GLTrpBatchTestReport(0); }, std::chrono::minutes(30));
  ui.answerPreview(false);
  ui.active().tick();
  double took = seconds(start);
  if (!ui.ended() || ui.previews().size() != 1) std::abort();
  return took;
}

double scanPlain() {
  std::string file = (company().path() / "GLtrn.BTV").string();
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  auto start = Clock::now();
  sqlite3_stmt* select = nullptr;
  const char* sql =
      "SELECT \"TYPE\",\"BATCH\",\"POSTED\",\"DateOf\",\"AMT\",\"SIGN\",\"RefTrans\" FROM records INDEXED BY key3 "
      "ORDER BY \"TYPE\",\"BATCH\",\"RefTrans\",_id";
  if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) std::abort();
  std::int64_t sum = 0;
  while (sqlite3_step(select) == SQLITE_ROW) {
    sum += sqlite3_column_int(select, 1) + sqlite3_column_int(select, 2) + sqlite3_column_int(select, 3);
    sum += static_cast<std::int64_t>(sqlite3_column_double(select, 4));
    sum += sqlite3_column_bytes(select, 0) + sqlite3_column_bytes(select, 5) + sqlite3_column_bytes(select, 6);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  benchmark::DoNotOptimize(sum);
  return seconds(start);
}

void BM_BatchTestReport_1M_against_plain_scan(benchmark::State& state) {
  company();
  double reportTime = 0, plainTime = 0;
  for (auto _ : state) {
    double took = runReport();
    reportTime += took;
    plainTime += scanPlain();
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = reportTime / plainTime;
}
BENCHMARK(BM_BatchTestReport_1M_against_plain_scan)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

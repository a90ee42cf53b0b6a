// The batch integrity report over 1,000,000 ledger transactions in 40,000 batches, headless with
// its preview put aside, against one plain SQL query over the same files that finds the same
// faults (each batch's sums, its batch row and financial year in PBnum) with no more date
// arithmetic than a batch needs, alternated in the same run. Both must find the 40 batches out of
// balance and nothing else.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/alternated_rounds.h"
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

constexpr int kBatches = 40000;
constexpr int kItemsPerBatch = 25;
constexpr int kFaults = kBatches / 1000;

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

// The warning lines of the report's pages.
int warningLines(const rt::ui::PrintDocument& report) {
  int lines = 0;
  for (const rt::ui::PrintPage& page : report.pages) {
    for (const rt::ui::PageItem& item : page.items) {
      std::string_view text = item.text;
      if (text.starts_with("Batch ") || text.starts_with("1-Batch ") || text.starts_with("2-Batch ")) ++lines;
    }
  }
  return lines;
}

bench::Took runReport() {
  company();
  std::vector<rt::ui::PrintDocument> previews;
  bench::Took took = bench::timed([&] {
    rt::ui::Headless ui([] { ledger::GLTrpBatchTestReport(0); }, std::chrono::minutes(30));
    ui.answerPreview(false);
    ui.active().tick();
    if (!ui.ended()) std::abort();
    previews = ui.previews();
  });
  if (previews.size() != 1 || warningLines(previews[0]) != kFaults) std::abort();
  return took;
}

// Each batch of GLtrn with what the report checks of it: its sums in cents, its items without a
// sign, its items' years (the years of its first and last dates, taken once a batch, not at every
// row), its posted and unposted items; its batch row in PBnum (missing, wrong type letter, posted
// flag) and whether a financial year ("YR" row) at or before the batch date lies in the date's year
// or the year before. A row for each batch with a fault, with their count.
constexpr const char* kFaultQuery = R"(
WITH batches AS (
  SELECT "TYPE" AS type, "BATCH" AS batch,
         round(total(CASE WHEN "SIGN" = 'D' THEN "AMT" END) * 100) AS debits,
         round(total(CASE WHEN "SIGN" = 'C' THEN "AMT" END) * 100) AS credits,
         sum("SIGN" NOT IN ('D', 'C')) AS unsigned,
         min("DateOf") AS firstDate, max("DateOf") AS lastDate,
         sum("AMT" != 0 AND "POSTED" = 1) AS postedItems,
         sum("AMT" != 0 AND "POSTED" != 1) AS unpostedItems
  FROM records INDEXED BY key3 GROUP BY "TYPE", "BATCH"),
checked AS (
  SELECT b.*, n."NUM" IS NULL AS missing,
         strftime('%Y', 2378857.5 + firstDate) != strftime('%Y', 2378857.5 + lastDate) AS multiYear,
         upper(substr(b.type, 1, 1)) != upper(substr(coalesce(n."SHORT", ''), 1, 1)) AS wrongType,
         CASE substr(coalesce(n."SHORT", ''), 3, 1) WHEN '1' THEN unpostedItems > 0 WHEN '0' THEN postedItems > 0
              ELSE postedItems + unpostedItems > 0 END AS postedMismatch,
         coalesce((SELECT strftime('%Y', 2378857.5 + y."DATE1") >= strftime('%Y', 2378857.5 + coalesce(n."DATE1", 0)) - 1
                   FROM pbnum.records y WHERE y."TYPE" = 'YR' AND y."DATE1" <= coalesce(n."DATE1", 0)
                   ORDER BY y."DATE1" DESC LIMIT 1), 0) = 0 AS noYear
  FROM batches b LEFT JOIN pbnum.records n ON n."TYPE" = 'GB' AND n."NUM" = b.batch)
SELECT type, batch, missing + unsigned + multiYear + (debits != credits) + wrongType + postedMismatch + noYear
FROM checked
WHERE missing OR unsigned OR multiYear OR debits != credits OR wrongType OR postedMismatch OR noYear)";

bench::Took queryFaults() {
  std::string file = (company().path() / "GLtrn.BTV").string();
  std::string attach = "ATTACH '" + (company().path() / "PBNUM.BTV").string() + "' AS pbnum";
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  int faults = 0;
  bench::Took took = bench::timed([&] {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, kFaultQuery, -1, &select, nullptr) != SQLITE_OK) std::abort();
    while (sqlite3_step(select) == SQLITE_ROW) faults += sqlite3_column_int(select, 2);
    sqlite3_finalize(select);
  });
  sqlite3_close(db);
  if (faults != kFaults) std::abort();
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare(
      "BatchTestReport_1M",
      {.work = "batch integrity report, 1M rows",
       .limit = "one plain SQL query finding the same faults, the years of a batch's dates taken once a batch",
       .target = {1.2},
       .oneCpu = true},
      runReport, queryFaults);
  return bench::runAll(argc, argv);
}

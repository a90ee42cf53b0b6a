// The scan by code of one account's 100,000 transactions inside a GLtrn of 1,000,000, headless with
// the viewer call recorded, against a plain SQLite query of the same rows in GLT:K_GLA order,
// alternated in the same run. A scan's log is named by the second it starts in and a second scan
// in that second must fail, so each scan starts in a second of its own.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/alternated_rounds.h"
#include "ledger/scans/scan_by_code.h"
#include "ledger/tables/glacc_table.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/base/date_time.h"
#include "runtime/sys/program_runner.h"
#include "runtime/ui/headless.h"
#include "tests/support/scratch_folder.h"
#include "tools/fixture/installation_builder.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kAccounts = 10;  // the scanned account is every tenth row
constexpr int kScanned = 7;    // its SYSID
constexpr int kCodes = 200;

// The company folder, the current directory for the rest of the run: ten accounts sharing the rows,
// nine in ten rows posted, 200 codes of which every tenth is out of balance.
const fixture::ScratchFolder& company() {
  static fixture::ScratchFolder folder;
  static bool made = false;
  if (made) return folder;
  made = true;
  std::vector<GLaccRecord> accounts;
  for (int a = 1; a <= kAccounts; ++a) {
    GLaccRecord& account = accounts.emplace_back();
    account.SYSID = a;
    account.NUM1 = std::to_string(2000 + a * 100);
  }
  std::vector<GLtrnRecord> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    GLtrnRecord& r = rows.emplace_back();
    r.SYSID = i + 1;
    r.TYPE = "G";
    r.GLA_SYSID = i % kAccounts + 1;
    r.BATCH = i / 25 + 1;
    r.POSTED = (i / kAccounts) % 10 == 9 ? 0 : 1;
    r.DATE = rt::dateOf(1, 1, 2016) + i % 3000;
    int code = (i / kAccounts) % kCodes;
    r.CODE = "CODE" + std::to_string(code);
    r.REF = "REF" + std::to_string(i);
    r.SIGN = (i / kAccounts) % 2 == 0 ? "D" : "C";
    r.AMT = code % 10 == 0 && r.SIGN.view() == "D" ? 100.25 : 100.0;
  }
  fixture::InstallationBuilder build(folder.path());
  build.table<GLaccRecord>(GLaccDecl, "GLacc.BTV", accounts);
  build.table<GLtrnRecord>(GLtrnDecl, "GLtrn.BTV", rows);
  return folder;
}

// Sleeps into the next second of the wall clock.
void awaitNextSecond() {
  auto now = std::chrono::system_clock::now();
  std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(now) + std::chrono::milliseconds(10));
}

bench::Took runScan() {
  company();
  awaitNextSecond();
  rt::ProgramCallRecorder viewer;
  bench::Took took = bench::timed([] {
    rt::ui::Headless ui([] { ledger::GLTprScanByCode(std::to_string(2000 + kScanned * 100), "", 0, 0); },
                        std::chrono::minutes(30));
    if (!ui.ended()) ui.active().tick();
    if (!ui.ended()) std::abort();
  });
  if (viewer.calls().size() != 1) std::abort();
  return took;
}

// The account's rows, posted ones first, each in GLT:K_GLA order.
void queryRows(sqlite3* db) {
  std::int64_t sum = 0;
  for (int posted : {1, 0}) {
    sqlite3_stmt* select = nullptr;
    const char* sql =
        "SELECT \"SYSID\",\"POSTED\",\"GLA_SYSID\",\"AMT\",\"SIGN\",\"CodeOf\",\"RefTrans\" FROM records INDEXED BY "
        "key2 "
        "WHERE \"POSTED\" = ? AND \"GLA_SYSID\" = ? ORDER BY \"POSTED\",\"GLA_SYSID\",\"DateOf\",_id";
    if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) std::abort();
    sqlite3_bind_int(select, 1, posted);
    sqlite3_bind_int(select, 2, kScanned);
    while (sqlite3_step(select) == SQLITE_ROW) {
      sum += sqlite3_column_int(select, 0) + sqlite3_column_int(select, 1) + sqlite3_column_int(select, 2);
      sum += static_cast<std::int64_t>(sqlite3_column_double(select, 3));
      sum += sqlite3_column_bytes(select, 4) + sqlite3_column_bytes(select, 5) + sqlite3_column_bytes(select, 6);
    }
    sqlite3_finalize(select);
  }
  benchmark::DoNotOptimize(sum);
}

bench::Took queryPlain() {
  std::string file = (company().path() / "GLtrn.BTV").string();
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  bench::Took took = bench::timed([db] { queryRows(db); });
  sqlite3_close(db);
  return took;
}
}  // namespace

int main(int argc, char** argv) {
  bench::compare("ScanByCode_100k_of_1M",
                 {.work = "scan by code, 100K of 1M rows",
                  .limit = "the plain query of those rows",
                  .target = {1.5},
                  .oneCpu = true},
                 runScan, queryPlain);
  return bench::runAll(argc, argv);
}

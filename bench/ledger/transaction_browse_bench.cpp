// The transaction browse `GLTtu` and its form `GLTfe` on a GLtrn of 1,000,000 records against one
// of 1,000, in the same run, headless: a page down on GLT:K_GLA, and an insert (the form numbers
// its record from the highest GLT:SYSID and adds it, then Cancel removes it again). Each
// operation's median time on the large table is reported as a ratio to its median on the small
// one; both read only what they show or need, so the ratios stay near 1.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/table_of_rows.h"
#include "ledger/tables/gltrn_table.h"
#include "ledger/transaction_windows.h"
#include "runtime/ui/headless.h"

namespace {

using namespace rt::ui;

constexpr int kSmall = 1000;
constexpr int kLarge = 1000000;

// An installation whose GLtrn holds `rows` transactions over 500 accounts, a fifth unposted.
std::filesystem::path makeInstallation(int rows) {
  return bench::installationWithRows<GLtrnRecord>(
      GLtrnDecl, rows,
      [](fixture::InstallationBuilder& build) { build.table(GLtrnDecl, "GLtrn.BTV", std::span<const GLtrnRecord>{}); },
      [](GLtrnRecord& record, int i) {
        record.SYSID = i;
        record.TYPE = i % 3 == 0 ? "S" : "G";
        record.GLA_SYSID = 1 + i % 500;
        record.BATCH = i / 20;
        record.POSTED = i % 5 == 0 ? 0 : 1;
        record.DATE = 82000 + i % 365;
        record.AMT = (i % 10000) / 100.0;
        record.SIGN = i % 2 == 0 ? "C" : "D";
        record.CODE = "TR" + std::to_string(i % 97);
        record.REF = "R" + std::to_string(i / 20);
      });
}

// GLTtu open on the installation of `rows` records, on "GLT:K_GLA".
std::unique_ptr<Headless> openBrowse(int rows) {
  return bench::openBrowse(makeInstallation(rows), ledger::GLTtu, "?TAB:2");
}

void PageDown(benchmark::State& state) {
  auto ui = openBrowse(static_cast<int>(state.range(0)));
  bench::pageDowns(state, ui->active());
}

// Insert opens GLTfe numbered, with its placeholder added; Cancel deletes it again.
void InsertNumbering(benchmark::State& state) {
  auto ui = openBrowse(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ui->press("?INSERT");
    ui->active().press("?CANCEL");
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (auto* bench : {benchmark::RegisterBenchmark("PageDown", PageDown),
                      benchmark::RegisterBenchmark("InsertNumbering", InsertNumbering)}) {
    bench->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
  }
  bench::RatioReporter reporter(kSmall, kLarge);
  return bench::runAll(argc, argv, &reporter);
}

// The transaction browse `GLTtu` and its form `GLTfe` on a GLtrn of 1,000,000 records against one
// of 1,000, in the same run, headless: a page down on GLT:K_GLA, and an insert (the form numbers
// its record from the highest GLT:SYSID and adds it, then Cancel removes it again). Each
// operation's median time on the large table is reported as a ratio to its median on the small
// one; both read only what they show or need, so the ratios stay near 1.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "ledger/tables/gltrn_table.h"
#include "ledger/transaction_windows.h"
#include "runtime/data/errors.h"
#include "runtime/ui/headless.h"
#include "tools/fixture/installation_builder.h"

namespace {

using namespace rt::ui;

constexpr int kSmall = 1000;
constexpr int kLarge = 1000000;

// An installation whose GLtrn holds `rows` transactions over 500 accounts, a fifth unposted.
std::filesystem::path makeInstallation(int rows) {
  static std::map<int, std::filesystem::path> made;
  if (auto it = made.find(rows); it != made.end()) return it->second;
  std::string pattern = (std::filesystem::temp_directory_path() / "ledger_bench_XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  fixture::InstallationBuilder(folder).table(GLtrnDecl, "GLtrn.BTV", std::span<const GLtrnRecord>{});
  GLtrnRecord record;
  rt::Table table(GLtrnDecl, record);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  table.open();
  table.stream();
  for (int i = 1; i <= rows; ++i) {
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
    table.add();
  }
  table.flush();
  table.close();
  std::filesystem::current_path(old);
  if (rt::errorCode() != 0) std::abort();
  return made[rows] = folder;
}

// GLTtu open on the installation of `rows` records, on "GLT:K_GLA".
struct OpenBrowse {
  explicit OpenBrowse(int rows) {
    std::filesystem::current_path(makeInstallation(rows));
    ui = std::make_unique<Headless>(ledger::GLTtu);
    ui->active().press("?TAB:2");
  }
  HeadlessWindow window() const { return ui->active(); }
  std::unique_ptr<Headless> ui;
};

void PageDown(benchmark::State& state) {
  OpenBrowse browse(static_cast<int>(state.range(0)));
  HeadlessWindow w = browse.window();
  int moves = 0;
  for (auto _ : state) {
    if (++moves % 50 == 0) {  // stay clear of the end of the small table
      state.PauseTiming();
      w.scroll("?LIST", Event::ScrollTop);
      state.ResumeTiming();
    }
    w.scroll("?LIST", Event::PageDown);
  }
}

// Insert opens GLTfe numbered, with its placeholder added; Cancel deletes it again.
void InsertNumbering(benchmark::State& state) {
  OpenBrowse browse(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    browse.ui->press("?INSERT");
    browse.ui->active().press("?CANCEL");
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (auto* bench : {benchmark::RegisterBenchmark("PageDown", PageDown),
                      benchmark::RegisterBenchmark("InsertNumbering", InsertNumbering)}) {
    bench->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter(kSmall, kLarge);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

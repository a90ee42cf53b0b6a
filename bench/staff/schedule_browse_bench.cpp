// The staff schedule browse `STStu` on "By Staff and Date", on a KEsts of 1,000,000 records
// against one of 1,000, in the same run, headless: a page down, and a locator jump to another
// staff code's first record. Each operation's median time on the large table is reported as a
// ratio to its median on the small one; a browse reads only what it shows, so the ratios stay
// near 1.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "runtime/data/errors.h"
#include "runtime/ui/headless.h"
#include "staff/browse_sts.h"
#include "staff/tables/kests_table.h"
#include "staff/tables/kestt_table.h"
#include "tools/fixture/installation_builder.h"

namespace {

using namespace rt::ui;

constexpr int kSmall = 1000;
constexpr int kLarge = 1000000;

// The staff code of record i: three letters spread over the alphabet.
std::string staffCode(int i) {
  return {static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26 % 26), static_cast<char>('A' + i / 676 % 26)};
}

// An installation whose KEsts holds `rows` schedule records over a year of half days.
std::filesystem::path makeInstallation(int rows) {
  static std::map<int, std::filesystem::path> made;
  if (auto it = made.find(rows); it != made.end()) return it->second;
  std::string pattern = (std::filesystem::temp_directory_path() / "staff_bench_XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  fixture::InstallationBuilder(folder)
      .table(KEsttDecl, "KESTT.BTV", std::span<const KEsttRecord>{})
      .table(KEstsDecl, "KESTS.BTV", std::span<const KEstsRecord>{});
  KEstsRecord record;
  rt::Table table(KEstsDecl, record);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  table.open();
  table.stream();
  for (int i = 1; i <= rows; ++i) {
    record.SYSID = i;
    record.STAFFCODE = staffCode(i);
    record.INSTALLDATE = 82000 + i % 365;
    record.AMPM = i % 2 == 0 ? "A" : "P";
    record.AVAILABLEUNITS = 4;
    record.SCHEDULEDUNITS = i % 5;
    table.add();
  }
  table.flush();
  table.close();
  std::filesystem::current_path(old);
  if (rt::errorCode() != 0) std::abort();
  return made[rows] = folder;
}

// STStu open on the installation of `rows` records, on "By Staff and Date".
struct OpenBrowse {
  explicit OpenBrowse(int rows) {
    std::filesystem::current_path(makeInstallation(rows));
    ui = std::make_unique<Headless>(STStu);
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

// Each letter differs from the one before, so every key jumps rather than steps.
void LocatorJump(benchmark::State& state) {
  OpenBrowse browse(static_cast<int>(state.range(0)));
  HeadlessWindow w = browse.window();
  int n = 0;
  for (auto _ : state) w.typeKey(static_cast<char>('B' + n++ * 7 % 24), "?LIST");
}

}  // namespace

int main(int argc, char** argv) {
  for (auto* bench :
       {benchmark::RegisterBenchmark("PageDown", PageDown), benchmark::RegisterBenchmark("LocatorJump", LocatorJump)}) {
    bench->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter(kSmall, kLarge);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

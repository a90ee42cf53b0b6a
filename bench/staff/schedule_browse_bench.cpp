// The staff schedule browse `STStu` on "By Staff and Date", on a KEsts of 1,000,000 records
// against one of 1,000, in the same run, headless: a page down, and a locator jump to another
// staff code's first record. Each operation's median time on the large table is reported as a
// ratio to its median on the small one; a browse reads only what it shows, so the ratios stay
// near 1.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/table_of_rows.h"
#include "runtime/ui/headless.h"
#include "staff/browse_sts.h"
#include "staff/tables/kests_table.h"
#include "staff/tables/kestt_table.h"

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
  return bench::installationWithRows<KEstsRecord>(
      KEstsDecl, rows,
      [](fixture::InstallationBuilder& build) {
        build.table(KEsttDecl, "KESTT.BTV", std::span<const KEsttRecord>{})
            .table(KEstsDecl, "KESTS.BTV", std::span<const KEstsRecord>{});
      },
      [](KEstsRecord& record, int i) {
        record.SYSID = i;
        record.STAFFCODE = staffCode(i);
        record.INSTALLDATE = 82000 + i % 365;
        record.AMPM = i % 2 == 0 ? "A" : "P";
        record.AVAILABLEUNITS = 4;
        record.SCHEDULEDUNITS = i % 5;
      });
}

// STStu open on the installation of `rows` records, on "By Staff and Date".
std::unique_ptr<Headless> openBrowse(int rows) { return bench::openBrowse(makeInstallation(rows), STStu, "?TAB:2"); }

void PageDown(benchmark::State& state) {
  auto ui = openBrowse(static_cast<int>(state.range(0)));
  bench::pageDowns(state, ui->active());
}

// Each letter differs from the one before, so every key jumps rather than steps.
void LocatorJump(benchmark::State& state) {
  auto ui = openBrowse(static_cast<int>(state.range(0)));
  HeadlessWindow w = ui->active();
  int n = 0;
  for (auto _ : state) w.typeKey(static_cast<char>('B' + n++ * 7 % 24), "?LIST");
}

}  // namespace

int main(int argc, char** argv) {
  for (auto* bench :
       {benchmark::RegisterBenchmark("PageDown", PageDown), benchmark::RegisterBenchmark("LocatorJump", LocatorJump)}) {
    bench->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
  }
  bench::RatioReporter reporter(kSmall, kLarge);
  return bench::runAll(argc, argv, &reporter);
}

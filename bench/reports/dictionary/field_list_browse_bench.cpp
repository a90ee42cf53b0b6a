// The field list browse `BrowseRFL` on a KErfl of 1,000,000 fields against one of 1,000, in the
// same run, headless: a page down, a character typed into the number locator and a drag of the
// scroll thumb. Each operation's median time on the large table is reported as a ratio to its
// median on the small one; a browse reads only what it shows, so the ratios stay near 1.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/table_of_rows.h"
#include "reports/dictionary/field_list_browses.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/ui/headless.h"

namespace {

using namespace rt::ui;

constexpr int kSmall = 1000;
constexpr int kLarge = 1000000;

// An installation whose KErfl holds `rows` fields, spread over 100 file types and 1,000 sections.
std::filesystem::path makeInstallation(int rows) {
  return bench::installationWithRows<KErflRecord>(
      KErflDecl, rows,
      [](fixture::InstallationBuilder& build) {
        build.table(KErftDecl, "KERFT.BTV", std::span<const KErftRecord>{})
            .table(KErfsDecl, "KERFS.BTV", std::span<const KErfsRecord>{})
            .table(KErflDecl, "KERFL.BTV", std::span<const KErflRecord>{});
      },
      [](KErflRecord& record, int i) {
        record.SysID = i;
        record.RFT_SysID = i % 100 + 1;
        record.RFS_SysID = i % 1000 + 1;
        record.Sequence = i % 50;
        record.FieldName = "Field " + std::to_string(i);
        record.FieldNumber = i;
      });
}

// BrowseRFL open on the installation of `rows` fields, on its first tab.
std::unique_ptr<Headless> openBrowse(int rows) { return bench::openBrowse(makeInstallation(rows), BrowseRFL); }

void PageDown(benchmark::State& state) {
  auto ui = openBrowse(static_cast<int>(state.range(0)));
  bench::pageDowns(state, ui->active());
}

void LocatorCharacter(benchmark::State& state) {
  auto ui = openBrowse(static_cast<int>(state.range(0)));
  HeadlessWindow w = ui->active();
  int n = 0;
  for (auto _ : state) {
    w.typeKey(static_cast<char>('1' + n++ % 9), "?LIST");
    state.PauseTiming();
    w.key(Key::Backspace, "?LIST", Key::Backspace);
    state.ResumeTiming();
  }
}

void ThumbDrag(benchmark::State& state) {
  auto ui = openBrowse(static_cast<int>(state.range(0)));
  HeadlessWindow w = ui->active();
  int n = 0;
  for (auto _ : state) w.thumb("?LIST", 2 + n++ % 97);
}

}  // namespace

int main(int argc, char** argv) {
  for (auto* bench : {benchmark::RegisterBenchmark("PageDown", PageDown),
                      benchmark::RegisterBenchmark("LocatorCharacter", LocatorCharacter),
                      benchmark::RegisterBenchmark("ThumbDrag", ThumbDrag)}) {
    bench->Arg(kSmall)->Arg(kLarge)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
  }
  bench::RatioReporter reporter(kSmall, kLarge);
  return bench::runAll(argc, argv, &reporter);
}

// The field list browse `BrowseRFL` on a KErfl of 1,000,000 fields against one of 1,000, in the
// same run, headless: a page down, a character typed into the number locator and a drag of the
// scroll thumb. Each operation's median time on the large table is reported as a ratio to its
// median on the small one; a browse reads only what it shows, so the ratios stay near 1.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "bench/ratio_reporter.h"
#include "reports/dictionary/field_list_browses.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/errors.h"
#include "runtime/ui/headless.h"
#include "tools/fixture/installation_builder.h"

namespace {

using namespace rt::ui;

constexpr int kSmall = 1000;
constexpr int kLarge = 1000000;

// An installation whose KErfl holds `rows` fields, spread over 100 file types and 1,000 sections.
std::filesystem::path makeInstallation(int rows) {
  static std::map<int, std::filesystem::path> made;
  if (auto it = made.find(rows); it != made.end()) return it->second;
  std::string pattern = (std::filesystem::temp_directory_path() / "dictionary_bench_XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  fixture::InstallationBuilder(folder)
      .table(KErftDecl, "KERFT.BTV", std::span<const KErftRecord>{})
      .table(KErfsDecl, "KERFS.BTV", std::span<const KErfsRecord>{})
      .table(KErflDecl, "KERFL.BTV", std::span<const KErflRecord>{});
  KErflRecord record;
  rt::Table table(KErflDecl, record);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  table.open();
  table.stream();
  for (int i = 1; i <= rows; ++i) {
    record.SysID = i;
    record.RFT_SysID = i % 100 + 1;
    record.RFS_SysID = i % 1000 + 1;
    record.Sequence = i % 50;
    record.FieldName = "Field " + std::to_string(i);
    record.FieldNumber = i;
    table.add();
  }
  table.flush();
  table.close();
  std::filesystem::current_path(old);
  if (rt::errorCode() != 0) std::abort();
  return made[rows] = folder;
}

// BrowseRFL open on the installation of `rows` fields, on its first tab.
struct OpenBrowse {
  explicit OpenBrowse(int rows) {
    std::filesystem::current_path(makeInstallation(rows));
    ui = std::make_unique<Headless>(BrowseRFL);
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

void LocatorCharacter(benchmark::State& state) {
  OpenBrowse browse(static_cast<int>(state.range(0)));
  HeadlessWindow w = browse.window();
  int n = 0;
  for (auto _ : state) {
    w.typeKey(static_cast<char>('1' + n++ % 9), "?LIST");
    state.PauseTiming();
    w.key(Key::Backspace, "?LIST", Key::Backspace);
    state.ResumeTiming();
  }
}

void ThumbDrag(benchmark::State& state) {
  OpenBrowse browse(static_cast<int>(state.range(0)));
  HeadlessWindow w = browse.window();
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
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter(kSmall, kLarge);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

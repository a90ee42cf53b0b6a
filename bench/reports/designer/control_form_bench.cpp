// An insert through the variable field form `UpdateRCF_Field` (numbering, the placeholder's add,
// the window with its 100 report formats, OK) on a KErcf of 1,000,000 controls against one of
// 1,000, in the same run, headless. Numbering reads only the last key and the form reads nothing
// in proportion to KErcf, so the ratio of the medians stays near 1.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/table_of_rows.h"
#include "reports/designer/control_forms.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"
#include "suite/varnix32/shared_globals.h"

namespace {

using namespace rt::ui;

constexpr int kSmall = 1000;
constexpr int kLarge = 1000000;
constexpr int kFormats = 100;

// An installation whose KErcf holds `rows` controls spread over 100 report formats.
std::filesystem::path makeInstallation(int rows) {
  return bench::installationWithRows<KErcfRecord>(
      KErcfDecl, rows,
      [](fixture::InstallationBuilder& build) {
        std::vector<KErdfRecord> formats(kFormats);
        for (int i = 0; i < kFormats; ++i) {
          formats[static_cast<std::size_t>(i)].SysID = i + 1;
          formats[static_cast<std::size_t>(i)].ReportName = "Report " + std::to_string(i + 1);
        }
        build.table(KErdfDecl, "KERDF.BTV", std::span<const KErdfRecord>(formats))
            .table(KErflDecl, "KERFL.BTV", std::span<const KErflRecord>{})
            .table(KErcfDecl, "KERCF.BTV", std::span<const KErcfRecord>{});
      },
      [](KErcfRecord& record, int i) {
        record.SysID = i;
        record.ParentSysid = i;
        record.RDF_SysID = i % kFormats + 1;
        record.Level = "F";
        record.FieldType = "Variable";
        record.FieldName = "Field " + std::to_string(i);
      });
}

void InsertField(benchmark::State& state) {
  std::filesystem::current_path(makeInstallation(static_cast<int>(state.range(0))));
  Headless ui([] {
    Window w(window("Caller", {0, 0, 100, 30}).controls({button("?CALL", "Call", {2, 2, 40, 12})}));
    w.open();
    while (w.accept()) {
      if (accepted() != w.number("?CALL")) continue;
      RCF = KErcfRecord();
      RCF.RDF_SysID = 50;
      GlobalRequest = request::InsertRecord;
      UpdateRCF_Field();
      if (GlobalResponse != request::RequestCompleted) std::abort();
    }
  });
  HeadlessWindow caller = ui.window("Caller");
  for (auto _ : state) {
    caller.press("?CALL");
    ui.active().press("?OK");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("InsertField", InsertField)
      ->Arg(kSmall)
      ->Arg(kLarge)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMicrosecond);
  bench::RatioReporter reporter(kSmall, kLarge);
  return bench::runAll(argc, argv, &reporter);
}

// An insert through the variable field form `UpdateRCF_Field` (numbering, the placeholder's add,
// the window with its 100 report formats, OK) on a KErcf of 1,000,000 controls against one of
// 1,000, in the same run, headless. Numbering reads only the last key and the form reads nothing
// in proportion to KErcf, so the ratio of the medians stays near 1.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "bench/ratio_reporter.h"
#include "reports/designer/control_forms.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "runtime/data/errors.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"
#include "suite/varnix32/shared_globals.h"
#include "tools/fixture/installation_builder.h"

namespace {

using namespace rt::ui;

constexpr int kSmall = 1000;
constexpr int kLarge = 1000000;
constexpr int kFormats = 100;

// An installation whose KErcf holds `rows` controls spread over 100 report formats.
std::filesystem::path makeInstallation(int rows) {
  static std::map<int, std::filesystem::path> made;
  if (auto it = made.find(rows); it != made.end()) return it->second;
  std::string pattern = (std::filesystem::temp_directory_path() / "control_form_bench_XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  std::vector<KErdfRecord> formats(kFormats);
  for (int i = 0; i < kFormats; ++i) {
    formats[static_cast<std::size_t>(i)].SysID = i + 1;
    formats[static_cast<std::size_t>(i)].ReportName = "Report " + std::to_string(i + 1);
  }
  fixture::InstallationBuilder(folder)
      .table(KErdfDecl, "KERDF.BTV", std::span<const KErdfRecord>(formats))
      .table(KErflDecl, "KERFL.BTV", std::span<const KErflRecord>{})
      .table(KErcfDecl, "KERCF.BTV", std::span<const KErcfRecord>{});
  KErcfRecord record;
  rt::Table table(KErcfDecl, record);
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  table.open();
  table.stream();
  for (int i = 1; i <= rows; ++i) {
    record.SysID = i;
    record.ParentSysid = i;
    record.RDF_SysID = i % kFormats + 1;
    record.Level = "F";
    record.FieldType = "Variable";
    record.FieldName = "Field " + std::to_string(i);
    table.add();
  }
  table.flush();
  table.close();
  std::filesystem::current_path(old);
  if (rt::errorCode() != 0) std::abort();
  return made[rows] = folder;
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
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter(kSmall, kLarge);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

// The report designer from its start to its frame open and idle, headless, on an installation
// like the demo's: two companies, the suite INI files, the company list and the sign-on table.
// The baseline is the frame alone started on the same installation with the settings already read.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "conversion/central_table.h"
#include "ledger/location_table.h"
#include "reports/designer/dummy_open.h"
#include "runtime/ui/headless.h"
#include "shell/application_frame.h"
#include "shell/program_startup.h"
#include "suite/varnix32/login_table.h"
#include "tools/fixture/installation_builder.h"

namespace {

using namespace rt::ui;

LocationRecord company(std::string_view code, std::string_view name, std::string_view path) {
  LocationRecord record;
  record.CODE = code;
  record.NAME = name;
  record.PATH = path;
  return record;
}

// Makes the installation in a new folder and makes that folder the current directory.
void makeInstallation() {
  static bool made = false;
  if (made) return;
  made = true;
  std::string pattern = (std::filesystem::temp_directory_path() / "raptiq_bench_XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  const LocationRecord companies[] = {company("C1", "Demo Company", "O:\\DATA\\C1"),
                                      company("C2", "Second Company", "O:\\DATA\\C2")};
  fixture::InstallationBuilder(folder)
      .drive('O', ".")
      .ini("TarvinUtil.INI", "SETUP", "KEL:WorkingDirBTV", "O:\\KELVO\\_System\\")
      .ini("TarvinUtil.INI", "SETUP", "KEL:ProgramDirBTV", "O:\\")
      .ini("TarvinUtil.INI", "SETUP", "KEL:BaseFontSize", "9")
      .folder("KELVO\\_System")
      .folder("DATA\\C1")
      .folder("DATA\\C2")
      .table(LocationDecl, "KELVO\\_System\\LOCATION.BTV", std::span<const LocationRecord>(companies))
      .table(LoginDecl, "KELVO\\_System\\Login.BTV", std::span<const LoginRecord>{})
      .table(CentralDecl, "Central.BTV", std::span<const CentralRecord>{});
  std::filesystem::current_path(folder);
}

// Runs `program` until the frame is open and idle (the user signs on), then closes the frame.
template <class Start>
void runToIdleFrame(benchmark::State& state, Start start) {
  makeInstallation();
  for (auto _ : state) {
    Headless ui(start);
    HeadlessWindow signOn = ui.window("Sign On");
    signOn.press("?OK");
    state.PauseTiming();
    HeadlessWindow(ui, ui.windows().at(0).id).close();
    state.ResumeTiming();
  }
}

void RaptiqStartToIdleFrame(benchmark::State& state) {
  const shell::ShellProgram raptiq{"RAPTIQ", DummyOpen};
  runToIdleFrame(state, [&] { shell::ProgramStartup(raptiq); });
}
BENCHMARK(RaptiqStartToIdleFrame)->Unit(benchmark::kMillisecond);

void FrameAloneToIdle(benchmark::State& state) {
  const shell::ShellProgram raptiq{"RAPTIQ", DummyOpen};
  runToIdleFrame(state, [&] { shell::Main(raptiq); });
}
BENCHMARK(FrameAloneToIdle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

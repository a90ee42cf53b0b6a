// The report designer from its start to its frame open and idle, headless, on the demo
// installation. The baseline is the frame alone started on the same installation with the
// settings already read.
#include <benchmark/benchmark.h>

#include "programs/raptiq/raptiq_program.h"
#include "runtime/ui/headless.h"
#include "shell/application_frame.h"
#include "shell/program_startup.h"
#include "tests/support/scratch_folder.h"
#include "tools/demo_installation.h"

namespace {

using namespace rt::ui;

const shell::ShellProgram& raptiq = RaptiqProgram();

// The demo installation in a scratch folder, the current directory for the rest of the run.
void useDemoInstallation() {
  static fixture::ScratchFolder folder;
  static bool made = false;
  if (made) return;
  made = true;
  fixture::makeDemoInstallation(folder.path());
}

// Runs `program` until the frame is open and idle (the user signs on), then closes the frame.
template <class Start>
void runToIdleFrame(benchmark::State& state, Start start) {
  useDemoInstallation();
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
  runToIdleFrame(state, [] { shell::ProgramStartup(raptiq); });
}
BENCHMARK(RaptiqStartToIdleFrame)->Unit(benchmark::kMillisecond);

void FrameAloneToIdle(benchmark::State& state) {
  runToIdleFrame(state, [] { shell::Main(raptiq); });
}
BENCHMARK(FrameAloneToIdle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

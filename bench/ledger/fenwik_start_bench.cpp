// The ledger editor from its start to its company list shown, headless, on the demo installation,
// against the report designer from its start to its sign-on window on the same installation,
// measured in turns in the same run (counter "ratio": the ledger editor's time over the report
// designer's).
#include <benchmark/benchmark.h>

#include <chrono>

#include "ledger/ledger_frame.h"
#include "ledger/ledger_tool.h"
#include "programs/raptiq/raptiq_program.h"
#include "runtime/ui/headless.h"
#include "shell/program_startup.h"
#include "shell/utility_startup.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/suite_installation.h"
#include "tools/demo_installation.h"

namespace {

using namespace rt::ui;
using Clock = std::chrono::steady_clock;

const ledger::LedgerTool fenwik = ledger::ledgerEditor({});

// The demo installation in a scratch folder, the current directory for the rest of the run.
void useDemoInstallation() {
  static fixture::ScratchFolder folder;
  static bool made = false;
  if (made) return;
  made = true;
  fixture::makeDemoInstallation(folder.path());
}

// Seconds from the program's start until the window `title` is shown and the program idle; then
// `leave` ends the program, untimed.
template <class Leave>
double secondsToWindow(std::function<void()> program, std::string_view title, Leave leave) {
  fixture::resetSuiteRecords();
  auto start = Clock::now();
  Headless ui(std::move(program));
  HeadlessWindow shown = ui.window(title);
  double took = std::chrono::duration<double>(Clock::now() - start).count();
  leave(ui, shown);
  return took;
}

void FenwikStartToCompanyList(benchmark::State& state) {
  useDemoInstallation();
  double fenwikTime = 0, raptiqTime = 0;
  for (auto _ : state) {
    double took = secondsToWindow([] { shell::UtilityStartup(shell::FENWIK, [] { ledger::Main(fenwik); }); },
                                  "Select Company", [](Headless&, HeadlessWindow& select) { select.press("?Exit"); });
    fenwikTime += took;
    raptiqTime += secondsToWindow([] { RunRaptiq(); }, "Sign On",
                                  [](Headless& ui, HeadlessWindow& signOn) {
                                    signOn.press("?OK");
                                    HeadlessWindow(ui, ui.windows().at(0).id).close();
                                  });
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = fenwikTime / raptiqTime;
}
BENCHMARK(FenwikStartToCompanyList)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Entry of the ledger checker: the data-tool start-up, then the ledger tools' frame.
#include "ledger/ledger_frame.h"
#include "ledger/scans/gl_scans.h"
#include "runtime/qt/qt_run.h"
#include "runtime/sys/command_line.h"
#include "shell/utility_startup.h"

int main(int argc, char** argv) {
  rt::setCommandLine(rt::CommandLine(argc, argv));
  const ledger::LedgerTool ostrav = ledger::ledgerChecker(ledger::Test);
  rt::qt::run(argc, argv, [&] { shell::UtilityStartup(shell::OSTRAV, [&] { ledger::Main(ostrav); }); });
  return 0;  // a program that stops with a text ends with status 0 as well
}

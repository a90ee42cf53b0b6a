// Entry of the ledger editor: the data-tool start-up, then the ledger tools' frame.
#include "ledger/dummy_open.h"
#include "ledger/ledger_frame.h"
#include "runtime/qt/qt_run.h"
#include "runtime/sys/command_line.h"
#include "shell/utility_startup.h"

int main(int argc, char** argv) {
  rt::setCommandLine(rt::CommandLine(argc, argv));
  const ledger::LedgerTool fenwik = ledger::ledgerEditor(ledger::DummyOpen);
  rt::qt::run(argc, argv, [&] { shell::UtilityStartup(shell::FENWIK, [&] { ledger::Main(fenwik); }); });
  return 0;  // a program that stops with a text ends with status 0 as well
}

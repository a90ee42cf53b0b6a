// Entry of the converter: its table conversions registered, the data-tool start-up, then its
// company selection. The exit status is 0, or 1 when a run from the command line stopped, the
// program it was to start afterwards could not be started, or the converter refused to start.
#include "conversion/conversion_run.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/select_company.h"
#include "runtime/qt/qt_run.h"
#include "runtime/sys/command_line.h"
#include "shell/utility_startup.h"

int main(int argc, char** argv) {
  rt::setCommandLine(rt::CommandLine(argc, argv));
  conv::registerConversions();
  int halted = rt::qt::run(argc, argv, [] { shell::UtilityStartup(shell::MERLU, conv::SelectCompany); });
  return halted != 0 ? halted : conv::ExitStatus;
}

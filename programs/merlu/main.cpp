// Entry of the converter: the data-tool start-up, then its company selection.
#include <string>

#include "runtime/qt/qt_run.h"
#include "runtime/sys/command_line.h"
#include "shell/ultimate_debug.h"
#include "shell/utility_startup.h"

namespace {

// The first window of the program; it has no window yet and only leaves the converter's closing
// line in the debug log.
void SelectCompany() {
  shell::UD.WriteDebugLine("", "MERLU-Main: Prg Exit (INIDiags: " + std::to_string(shell::INIDiags) + ")");
}

}  // namespace

int main(int argc, char** argv) {
  rt::setCommandLine(rt::CommandLine(argc, argv));
  rt::qt::run(argc, argv, [] { shell::UtilityStartup(shell::MERLU, SelectCompany); });
  return 0;  // a program that stops with a text ends with status 0 as well
}

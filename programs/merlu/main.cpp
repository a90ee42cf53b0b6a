// Entry of the converter: the data-tool start-up, then its company selection.
#include "runtime/qt/qt_run.h"
#include "runtime/sys/command_line.h"
#include "shell/utility_startup.h"

namespace {

// The first window of the program; it has no windows yet and ends at once.
void SelectCompany() {}

}  // namespace

int main(int argc, char** argv) {
  rt::setCommandLine(rt::CommandLine(argc, argv));
  rt::qt::run(argc, argv, [] {
    shell::UtilityStartup({.name = "MERLU", .iniFile = "Tarvin.INI", .converter = true, .firstProcedure = SelectCompany});
  });
  return 0;  // a program that stops with a text ends with status 0 as well
}

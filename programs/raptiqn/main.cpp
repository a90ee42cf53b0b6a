// Entry of the report editor: the program start-up, then its frame.
#include "reports/editor/editor_main.h"
#include "runtime/qt/qt_run.h"
#include "runtime/sys/command_line.h"
#include "shell/program_startup.h"

int main(int argc, char** argv) {
  rt::setCommandLine(rt::CommandLine(argc, argv));
  rt::qt::run(argc, argv, [] { shell::ProgramStartup("RAPTIQN", editor::Main); });
  return 0;  // a program that stops with a text ends with status 0 as well
}

// Entry of the report designer: the program start-up, then the frame with the designer's launcher.
#include "reports/designer/dummy_open.h"
#include "runtime/qt/qt_run.h"
#include "runtime/sys/command_line.h"
#include "shell/program_startup.h"

int main(int argc, char** argv) {
  rt::setCommandLine(rt::CommandLine(argc, argv));
  rt::qt::run(argc, argv, [] { shell::ProgramStartup({.name = "RAPTIQ", .launcher = DummyOpen}); });
  return 0;  // a program that stops with a text ends with status 0 as well
}

// Entry of the report editor: the program start-up, then its frame.
#include "runtime/qt/qt_run.h"
#include "runtime/sys/command_line.h"
#include "shell/program_startup.h"

namespace {

// The frame of the program; it has no window yet and ends at once.
void Main() {}

}  // namespace

int main(int argc, char** argv) {
  rt::setCommandLine(rt::CommandLine(argc, argv));
  rt::qt::run(argc, argv, [] { shell::ProgramStartup("RAPTIQN", Main); });
  return 0;  // a program that stops with a text ends with status 0 as well
}

// Entry of the staff schedule browser: the program on the Qt front.
#include "programs/zepharon/zepharon_program.h"
#include "runtime/qt/qt_run.h"
#include "runtime/sys/command_line.h"

int main(int argc, char** argv) {
  rt::setCommandLine(rt::CommandLine(argc, argv));
  rt::qt::run(argc, argv, RunZepharon);
  return 0;  // a program that stops with a text ends with status 0 as well
}

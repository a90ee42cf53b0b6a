#include "programs/raptiq/raptiq_program.h"

#include "reports/launcher/dummy_open.h"
#include "shell/program_startup.h"

void RunRaptiq() { shell::ProgramStartup({.name = "RAPTIQ", .launcher = DummyOpen}); }

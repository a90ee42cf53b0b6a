// The report designer as a program: its start-up, then its frame, whose "&Dummy" (F6) starts the
// designer's launcher on a new thread. RunRaptiq returns when the frame has closed and the
// settings are written back. The entry runs it on the first program thread of whichever front
// draws the windows.
#pragma once

#include "shell/shell_program.h"

const shell::ShellProgram& RaptiqProgram();
void RunRaptiq();

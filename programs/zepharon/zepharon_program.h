// The staff schedule browser as a program: its start-up, then the shared frame, whose "&Data" menu
// starts the staff schedule browse ("KEsts") and the staff master browse ("KEstt"), each on a new
// thread of its own every time it is chosen. RunZepharon returns when the frame has closed, the
// settings are written back and the user is signed off.
#pragma once

#include "shell/shell_program.h"

const shell::ShellProgram& ZepharonProgram();
void RunZepharon();

// The start-up of the report programs and the staff browser, run once on the first thread before
// any window exists: the debug log, the suite settings from "TarvinUtil.INI", the repair of missing
// working and program directories (from "Tarvin.INI", the current directory or the default drive of
// the database kind, written back when changed), the version texts, then the frame `Main`.
//
// The working directory stands when it holds two characters or more; with KEL:GetWorkingDirFromPath
// = 1 in "KELVO\_System\PomerixGlobal.INI" under the current directory it becomes the current
// directory's "KELVO\_System\". Otherwise the directory whose "KELVO\_System\" holds the company
// list file is taken. The program directory stands when it holds two characters or more; otherwise
// the directory whose "KELVO\Live\" holds the program marker file is taken. KL_INIFileName stays
// "Tarvin.INI" once a fallback has read it, so the frame writes the settings back there. The
// directory reports ("WorkingDir Global Init Results", "ProgramDir Global Init Results") show when
// the marker file "fb_KLGlobal_Init.dat" is in the current directory or KEL:Show_Global_Init is 1.
#pragma once

#include <functional>
#include <string_view>

#include "shell/shell_program.h"

namespace shell {

// The start-up, then the shell's frame `Main` of the program.
void ProgramStartup(const ShellProgram& program);
// The start-up of a program with a frame of its own, which it calls in place of `Main`.
void ProgramStartup(std::string_view programName, const std::function<void()>& frame);
// The start-up up to the frame: everything ProgramStartup does before it calls the frame.
void PrepareProgram(std::string_view programName);

// When the repair of a missing working directory keeps the one read from "Tarvin.INI" (it must
// hold the company list file). The start-up keeps it unless KEL:GetWorkingDirFromPath is 1 in
// ".\KELVO\_System\PomerixGlobal.INI", and joins the file name to it as it stands (a directory
// from the INI ends in "\"). The ledger tools' frame keeps it only when that switch is 1, and puts
// a "\" between directory and file name when the directory lacks one.
enum class TarvinIniDirectory { KeptUnlessFromPath, KeptWhenFromPath };

// The repair of a missing working directory alone, as the start-up makes it; the ledger tools'
// frame makes it when it opens, with its own rule for the directory of "Tarvin.INI".
void repairWorkingDirectory(TarvinIniDirectory rule);

// The debug log as every start-up sets it up: prefix "!", file "DebugLog.txt".
void SetUpDebugLog();

}  // namespace shell

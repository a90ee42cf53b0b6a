// The application frame `Main` of the report programs and the staff browser: the MDI frame
// "KELVO for Windows" with its menus, status bar and main event loop on the first thread.
//
// Opening, it opens `Central`, `Location` and `Login` (without creation) and `Memory` and `KELVO`
// through the guarded open, signs the user on (VALIDATION; a refusal closes the frame at once) and
// restores its position from section "Main" of "TarvinUtil.INI". Its timer keeps the status bar
// (status text, date, time) and the title current; the title names the signed-on company once
// MEM:CO_CODE changes, and only a company whose record has that code. Another program's request
// "[KELVO]" (runtime/ui/dde_channel.h) minimises and at once restores it, which brings it before
// the user; other requests are ignored. "&Open Company" signs on
// again when no other thread (2 to 64) has a window open. Its menus are "&File", "&Edit" (the
// program's own items, then the clipboard's), the program's own menus and "&Help"; each of the
// program's own items starts its procedure on a new thread (shell_program.h). Closing writes the settings back to the
// file named by KL_INIFileName, closes the tables, saves the position and signs the user off. Returns when the frame is
// closed, with GlobalResponse 2.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/database_kind.h"
#include "shell/shell_program.h"

namespace shell {

void Main(const ShellProgram& program);

// The frame's title before a company is shown: "KELVO Tarvin for TopSpeed" and the like, "QUASK"
// in place of "KELVO" when MEM:COMPILEFLAG holds it.
std::string FrameTitle(const DatabaseKind& kind);
// The title naming a company: "KELVO RAPTIQ for TopSpeed - Demo Company"; without " - " and a name
// when no company record was found.
std::string CompanyTitle(std::string_view program, const DatabaseKind& kind,
                         std::optional<std::string_view> companyName);
// The frame's timer period: a declared period outside 1 to 100 hundredths becomes 100.
int TimerPeriod(int declared);

}  // namespace shell

// `Main`, the frame "KELVO for Windows" of the ledger tools, which their start-up calls.
//
// Opening (`LedgerFrameOpen`), it settles the working directory as the start-up does (from
// "Tarvin.INI", the current directory or the default drive, written back when it changes; the
// directory of "Tarvin.INI" stands only when KEL:GetWorkingDirFromPath is 1), names
// the company list `Location` by KLGFN:LOC:FileName and opens it (never created) with `Memory` and
// `KELVO`. Then the user picks a company (`SelectCompany`) and logs in (`AskForPassword`); either
// refused ends the program. The status bar shows the procedure at work, the day, the date and the
// time; "&Open Company" picks another company without a new login, refused while any other
// thread has a window open; a selection left with "E&xit" or refused keeps the company in use
// (the thread's Location record and the current directory). The tool's Edit items start their
// procedures on new threads. In the ledger checker the title reads "GL Utility - CODE - PATH" of
// the company in use after the login and every "&Open Company". Closing (`LedgerFrameClose`)
// writes the settings back once, to the INI file named by KL_INIFileName, and the program ends.
#pragma once

#include "ledger/ledger_tool.h"

namespace ledger {

void Main(const LedgerTool& tool);

// The title of the ledger checker's frame, from the calling thread's Location record.
void SetUtilityCaption();

}  // namespace ledger

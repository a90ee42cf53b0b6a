// `SelectCompany` of the converter, its first and only window "Select Company to Convert": the
// company list of Location (code order, an incremental locator of up to 30 characters), "Clean up
// temp files" (G:CLEANUPTEMPFILES), the program's and data's versions, "C&onvert" (a double click
// does the same) and "E&xit". The position is kept in "Tarvin.INI" [SelectCompany].
//
// Before the window opens: the SQL database kind is refused ("The SQL database kind cannot be
// converted by this program."); a company list in its old layout is converted
// (location_conversion.h); a list that cannot be opened ends the procedure with "Error Opening
// LOCATION!"; then a company named on the command line is converted (ConvertFromCommandLine), and
// by the second word the procedure ends (a program is started, "EXIT", any other word starts
// "Tarvin.exe") or the window opens. With "SILENT", an unknown company or a missing folder ends
// the procedure with a debug line "SM: ..." instead of opening the window.
//
// "C&onvert" reads the highlighted company again, refuses a blank code, a company no longer in the
// list and a missing folder with a note, rewrites a path ".\..." under KEL:ProgramDir of
// "Tarvin.INI" (written back only when that folder exists), then runs ConvertFiles in the company
// folder and comes back to the directory it started in. Every way out runs SelectCompanyClose,
// which writes the suite settings back. ExitStatus tells a command-line run's outcome.
#pragma once

#include <cstdint>

namespace conv {

void SelectCompany();

}  // namespace conv

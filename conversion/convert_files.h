// `ConvertFiles`, the conversion run: upgrades the data folder of the company in LOC (the current
// directory) in place, showing its progress in the window "Converting Files".
//
// First the run holds the company folder (folder_locks.h): a company another station is
// converting ends the run at once, RunStopped set, nothing touched, not even the log. Then, in
// order: the log (conversion_log.h), the working directory and database kind, the data version
// (data_version.h), the user's confirmation, the table checks, the missing-files question, the
// removal of "*.tmp" files when G:CLEANUPTEMPFILES is set, the conversions (conversion_plan.h),
// the log's trailer and "Conversion complete!", then the offer to view the log. A step's stop
// flag ends the run at once (the step has reported why); a run whose converters could not add or
// replace records ends through StopConversion ("Errors occurred."), never as complete.
//
// Silent mode (the third word of the command line "SILENT", or KEL:ConvertSilent = 1 in section
// "TestSettings" of PomerixGlobal.INI in the working directory) asks nothing and waits for nobody:
// every question takes its unattended answer, the debug log gets "SM: ..." lines in place of the
// questions, and every message goes to the conversion log and the debug log (conversion_log.h).
// Its caller hears of the outcome through Run and RunStopped: stopped ("SM: Stopped"), records
// refused or not replaced ("SM: Records Not Converted"), a file there that could not be
// classified ("SM: Unclassified Files"); a missing file alone is no failure.
#pragma once

namespace conv {

void ConvertFiles();

// Whether runs are silent (the command line or the setting above).
bool silentMode();

// Removes the current directory's "*.tmp" files, showing each name; never stops the run.
void CleanUpTempFiles();

}  // namespace conv

// One conversion of a folder at a time.
//
// A run replaces the tables of its company folder through one work file name ("CONV0001.BTV"),
// cleans up what an earlier run left there, and does the same in the Zip Codes folder, which
// several companies may share. Two runs in one folder would take each other's work files for
// their own. So a run holds the folder's lock file "CONV0001.LCK" (rt::LockFile) while it works
// there: the company folder's from before its conversion log is made to its end, the Zip Codes
// folder's from the Zip Codes check on. The lock goes with the run's process, however it ends, and
// holds between stations on a shared folder. The lock file is no table and no run replaces or
// removes it.
#pragma once

#include <string_view>

namespace conv {

inline constexpr std::string_view kLockFile = "CONV0001.LCK";

// Takes the company folder's lock (the current folder) for the run of company `code`: true. False
// when another run holds it or it cannot be taken, after telling so in a message naming the
// company, "Company <code> is being converted at another station.", written to the debug log and,
// unless the run is silent, shown; nothing is touched then.
bool takeCompanyFolder(std::string_view code);

// Takes the lock of the Zip Codes folder `folder` (a Windows path ending in a separator, or empty
// for the current folder): 0, also when it is the company folder, which the run holds already;
// 32 while another run holds it; else the error that kept the run from taking it.
int takeZipCodesFolder(std::string_view folder);

// Lets go of the folders the run holds.
void releaseFolders();

}  // namespace conv

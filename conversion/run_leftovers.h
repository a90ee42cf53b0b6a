// What an interrupted run of the converter leaves in a folder it converts tables in, removed at the
// start of the next run.
//
// Each converter fills the work file "CONV0001.BTV" beside the table it replaces and removes it
// once the table is replaced, so a run ended between the two leaves a whole copy of a table
// behind. The run-time's creates and copies of table files leave their new files when they are
// interrupted (rt::removeLeftovers).
#pragma once

#include <string_view>

namespace conv {

// The work file every converter fills, in the folder of the table it replaces.
inline constexpr std::string_view kWorkFile = "CONV0001.BTV";

// Removes from `folder` (a Windows path ending in a separator, or empty for the current directory)
// the work file an earlier run left, when no run holds it (rt::removeLeftoverWorkFile): the work
// file of another run that is still going on stays, whether it is filling it or about to move it.
// Then what interrupted creates and copies of the work file and of the tables of the conversion
// plan left there.
void removeRunLeftovers(std::string_view folder);

}  // namespace conv

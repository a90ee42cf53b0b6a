// `ConvertLocationFile`: the company list `Location` found in its old record layout (95 bytes: code,
// name, path) is rewritten in the current one (345 bytes, the SQL login fields blank), in the
// working directory, before the company selection lists it.
//
// The old file is first copied to "LOCATION_OLD_" + run stamp; the records go into the work file
// "LOCATION_NB.BTV" ("LOCATION_NT.TPS" for a TopSpeed list), which is copied to "LOCATION_NEW_" +
// run stamp and then over the list (a copy that is whole or not made), and removed. A work file
// that cannot be created or opened, an old file that cannot be opened or read to its end, or a
// record the work file refuses is shown ("Error code - text creating Location_NB." ...); the list
// then stays as it was, the work file is removed, and the answer is 1: the caller ends. 0: the
// list is converted.
#pragma once

#include <cstdint>
#include <string>

namespace conv {

// `stamp`: the run stamp (yyyymmdd_hhmmss); `extension`: "TPS" or "BTV"; `counter` counts the
// records added.
std::int32_t ConvertLocationFile(const std::string& stamp, const std::string& extension, std::int32_t& counter);

}  // namespace conv

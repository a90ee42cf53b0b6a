// The table layout checks of a conversion run: which record layout each table file of the company
// folder (the current directory) has.
//
// CheckAllFiles runs one check per table, in the fixed order of the run, from one member table:
// each table's file name, how many old sets are tried, what a missing file means, and the traits
// that vary between tables. The declarations come from the run's plan (conversion_plan.h): a
// table the plan does not name, or names without its current layout, is not checked. A check
// only opens, closes and, where a missing file is to be created, creates files; it never changes
// records and never stops the run. Its answer is the table's ConversionStatus ("NEW", "OLD",
// "OLD_2" .. "OLD_9", "CREATE", "SKIP" or blank), log lines, and the run's missing-files flag
// for a table it cannot classify. Every file a check opens is closed before it returns.
//
// Each check shows "Checking <T>" in the progress window's file prompt; after the last one the
// prompt reads "File:" again, CheckAllFiles writes a line of 60 "-" to the log and answers 0.
#pragma once

#include <cstdint>

namespace conv::checks {

std::uint8_t CheckAllFiles();

}  // namespace conv::checks

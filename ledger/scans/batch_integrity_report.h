// The batch integrity reports of the ledger checker, printed under the title "GL Batch Integrity
// Report". They read every ledger transaction of the company (`GLtrn`) in batch order
// (GLT:K_BATCH), check each batch against its batch row and its financial year in `PBnum`, and
// print one warning line for each inconsistency found; they change no data.
//
// Each runs on its caller's thread in the "Progress..." window: "Cancel" ends it with nothing
// shown; otherwise the report goes to the print preview once the last batch is checked, unless
// `GLtrn` holds no record. GlobalResponse is then 1 (completed) or 2 (cancelled).
#pragma once

#include <cstdint>
#include <string_view>

namespace ledger {

// `excludeMultiYear` non-zero leaves out the line of a batch with items in different years.
void GLTrpBatchTestReport(std::uint8_t excludeMultiYear);
// The same report with a line for each calendar year in which a batch does not balance, starting
// at the first batch at or after (`startType`, `startNumber`) when both are given.
void GLTrpBatchYrOOBReport(std::uint8_t excludeMultiYear, std::string_view startType, std::int32_t startNumber);

}  // namespace ledger

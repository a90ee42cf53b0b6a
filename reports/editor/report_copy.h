// Copying a report: a new header numbered after the highest, holding `header` (the source's
// values with the new code, name, date and time), and a copy of each of the source's controls
// numbered after the highest control, with the parents mapped onto the copies (a control whose
// parent was itself, or is not among the copied, is its own parent). The source is the header
// stored where the picker read it (its KErdf position); when it is gone, the copy fails with 35,
// whatever report took its SysID. All in one transaction: on a failure it is rolled back, "ERROR
// COPYING REPORT" says why, and nothing is stored.
#pragma once

#include <string>

#include "reports/tables/kerdf_table.h"

namespace editor {

// Answers true with the new header in the KErdf buffer.
bool copyReport(const std::string& sourceStored, const KErdfRecord& header);

}  // namespace editor

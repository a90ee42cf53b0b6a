// Storing a new report: its header as entered, numbered, and its Body control, which covers the
// printable width from the left edge, starts an eighth of the printable height down and is six
// eighths high ("B", page type "1FIL", "Body", "Other"). Both are added in one transaction: on a
// failure it is rolled back, the failure is shown ("ERROR CREATING REPORT") and nothing is stored.
#pragma once

#include "reports/tables/kerdf_table.h"

namespace editor {

// Stores `header` (its SysID is given here); answers true with the stored header in the KErdf
// buffer, false with the buffer cleared.
bool storeNewReport(const KErdfRecord& header);

}  // namespace editor

// Storing a new report: its header as entered, numbered, and its Body control, which covers the
// printable width from the left edge, starts an eighth of the printable height down and is six
// eighths high ("B", page type "1FIL", "Body", "Other"). Both are added in one transaction (over
// KErft too, so that the source type stays while it commits): on a failure it is rolled back, the
// failure is shown ("ERROR CREATING REPORT") and nothing is stored.
#pragma once

#include <string>

#include "reports/tables/kerdf_table.h"

namespace editor {

// Stores `header` (its SysID is given here); answers true with the stored header in the KErdf
// buffer, false with the buffer cleared. `fileType` is where its source type was read (KErft's
// position; empty for none): a source type no longer stored there (deleted at another station,
// whatever took its SysID since) stores nothing, and the failure names error 35.
bool storeNewReport(const KErdfRecord& header, const std::string& fileType);

}  // namespace editor

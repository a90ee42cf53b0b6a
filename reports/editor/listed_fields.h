// The sections and fields of the open report's source type as the page lists them (PFQ), for the
// insert menu and for the fields dropped from the field list or onto a group. Each field is kept
// where it was read (its KErfl position): inserting or dropping it reads that record again, never
// a field that took its SysID after another station deleted it.
#pragma once

#include <cstdint>

#include "reports/editor/page_model.h"

namespace editor {

// PFQ: each section of the source type that has fields, followed by its fields.
void listFields(PageModel& model, std::int32_t fileType);

// The field PFQ lists under `sysId` read again into the KErfl buffer; false when PFQ lists no such
// field (a section's 0 included) or it is no longer stored.
bool readListedField(const PageModel& model, std::int32_t sysId);

}  // namespace editor

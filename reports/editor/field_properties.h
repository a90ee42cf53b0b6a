// The property dialogs of the page's controls and of a group's members. Each edits the control's
// RQ entry (and the page-level ones its FQ entry) in buffers of its own: Save writes them back,
// Cancel leaves the queues as they were.
//
// Page-level dialogs take the page's counter and model and the control's page control number;
// the member dialogs take the group dialog's working copies and the member's CHILDID.
#pragma once

#include <cstdint>

#include "reports/editor/page_model.h"

namespace editor {

// A data field ("Field's Properties", window P87$BROWSEWINDOW).
void FieldProperties_F_Variable(std::int32_t& counter, PageModel& model, int control);
// A constant text (window P76$BROWSEWINDOW).
void FieldProperties_F_Constant(std::int32_t& counter, PageModel& model, int control);
// A data field and a constant inside a group (windows P130$BROWSEWINDOW, P98$BROWSEWINDOW).
void GroupFieldProperties_F_Variable(std::int32_t& counter, PageModel& working, std::int32_t childId);
void GroupFieldProperties_F_Constant(std::int32_t& counter, PageModel& working, std::int32_t childId);
// The report body, a box and a line (windows P63$BROWSEWINDOW, P12$BROWSEWINDOW, P1$BROWSEWINDOW).
void FieldProperties_B_Other(std::int32_t& counter, PageModel& model, int control);
void FieldProperties_X_Other(std::int32_t& counter, PageModel& model, int control);
void FieldProperties_L_Other(std::int32_t& counter, PageModel& model, int control);
// A group with its members (window P109$BROWSEWINDOW), on working copies of the queues and the
// counter that its Save makes the page's.
void FieldProperties_G_Group(std::int32_t& counter, PageModel& model, int control);

// The dialog of the control's level and field type, if any (none for "BC", "BCG", "I" ...).
void FieldPropertiesByType(std::int32_t& counter, PageModel& model, int control);

}  // namespace editor

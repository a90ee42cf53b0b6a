// Saving the open report: the margins into its KErdf header, then RQ into KErcf in four passes
// (deletions, numbering and adding of new controls, parents of new controls whose parent was
// numbered after them, a final write of every control stored before), all in one transaction
// over KErdf and KErcf.
//
// The passes work on a copy of RQ, which the model takes over only once the transaction is
// committed. At the first failure the transaction is rolled back, the failure is shown (its step
// in the title, the error code and text after " - "), and the tables and the model stay as they
// were. The header is read again by its SysID before its margins are set, so that what another
// window changed in it meanwhile is kept. A new control's number is the highest SysID of KErcf plus
// one, taken again when another station took it first (error 40).
#pragma once

#include "reports/editor/page_model.h"

namespace editor {

// Answers true when the report was saved. The caller has written the moved controls back.
bool saveReport(PageModel& model);

}  // namespace editor

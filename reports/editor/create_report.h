// `CreateReport`, "New Report Header": a new report's header entered over the defaults (Letter
// portrait, 1000 margins, Arial 10 regular, a "Form"), its source type from the "File Type:" list
// (the row current at opening unless another is chosen), stored with its Body control
// (report_creation.h). OK refuses a blank code or name, and margins that leave too little to
// print (printable_area.h), the focus on what to mend. Afterwards the KErdf buffer holds the new
// header, or a cleared record (SysID 0) after Cancel or a failure.
#pragma once

namespace editor {

void CreateReport();

}  // namespace editor

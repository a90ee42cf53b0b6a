// Saving the open report: the margins into its KErdf header, then RQ into KErcf in four passes
// (deletions, numbering and adding of new controls, parents of new controls whose parent was
// numbered after them, a final write of every control stored before), all in one transaction
// over KErdf and KErcf.
//
// What another station deleted meanwhile stays deleted. A report whose header is gone (or whose
// SysID now names a report made at another moment) is not written at all, and the user is told
// ("REPORT DELETED"). A stored control with no record under its SysID, or whose SysID now holds a
// control of another report, is neither written nor deleted, nor is a new control placed in such
// a control (at any depth): they leave the model, the rest is saved, and one message names them
// ("FIELDS NOT SAVED"). A control deleted here that is gone already counts as deleted. A control
// deleted here takes with it the stored controls under it that the page does not hold (members
// another station added to a group deleted here), found before anything is written.
//
// A control the page read while another program listed it as its unsaved drop (drop_log.h) is that
// program's: while the drop log still lists it at the save, it is neither written nor deleted (a
// change or deletion made to it here is named among the fields not saved, and it leaves the
// model); gone by then, it leaves the model, named only when it was changed here; once its program
// has saved it, it is written as any control.
//
// The passes leave RQ as it is: the SysIDs, parents and places they give new controls, and the
// entries they drop, reach RQ only once the transaction is committed. At the first failure the transaction is rolled
// back, the failure is shown (its step in the title, the error code and text after " - ", and that the report has not
// been saved), and the tables and the model stay as they were. The header is read again where it was read before its
// margins are set, so that what another window changed in it meanwhile is kept. A new control's number is the highest
// SysID of KErcf plus one, taken again when another station took it first (error 40).
#pragma once

#include <cstdint>
#include <vector>

#include "reports/editor/page_model.h"

namespace editor {

struct SaveResult {
  enum Outcome { Saved, Failed, ReportGone };
  Outcome outcome = Failed;
  // The controls left out of a save, by CHILDID: they are no longer in RQ, and the page takes
  // them off.
  std::vector<std::int32_t> notSaved;
};

// The caller has written the moved controls back.
SaveResult saveReport(PageModel& model);

}  // namespace editor

/*
 * Keeps the formats in a queue that feeds the combo, each entry with its record's position beside
 * the two shown columns. `open` fills the queue; `take` looks an accepted value up in it, reads
 * the record again by that position, and calls `open` when the read fails. Both use the control
 * number that `describe` hands over.
 */
#include "reports/designer/report_format_box.h"

#include <string>

#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/view.h"
#include "runtime/ui/events.h"
#include "shell/standard_warning.h"

namespace designer {

namespace ui = rt::ui;

ReportFormatBox::ReportFormatBox()
    : entries_({rt::queueField("SysID", &Entry::sysid), rt::queueField("ReportName", &Entry::name)}) {}

ui::ControlDesc ReportFormatBox::describe(std::string_view use, ui::Rect at, std::string_view idHeading,
                                          bool rightAligned) {
  std::string format = (rightAligned ? "52R(2)|M~" : "52L(2)|M~") + std::string(idHeading) +
                       (rightAligned ? "~C(0)@n-13@" : "~@n-13@") + "240L(2)|M~Report Name~@s60@";
  return ui::combo(std::string(use), "@n-13", at, 10, format).from(entries_).use(RCF.RDF_SysID).numbered(control_);
}

void ReportFormatBox::open(ui::Window& window) {
  entries_.free();
  rt::View view(KErdf, RDF_K__, "");
  view.open();
  // `set` runs only after a clean open, so the one check below reports whichever of the two calls
  // failed.
  if (rt::errorCode() == 0) view.set();
  if (rt::errorCode() != 0) shell::ShowWarning(36);
  while (view.isOpen()) {
    view.next();
    int error = rt::errorCode();
    if (error == rt::errRecordNotAvailable) break;
    if (error != 0) {
      shell::ShowWarningWithName(35, "KErdf");
      ui::post(ui::Event::CloseWindow);
      break;
    }
    Entry entry{RDF.SysID, RDF.ReportName, {}};
    entry.at = KErdf.position();
    entries_.add(entry);
  }
  view.close();
  if (entries_.records() == 0) {
    RCF.RDF_SysID = 0;
  } else {
    entries_.sort({&Entry::sysid});
  }
  window.display(control_);
}

bool ReportFormatBox::take(ui::Window& window, int event, int field) {
  // Until the box has its number `control_` is 0, and an event with field 0 would otherwise be
  // taken for the box's own.
  if (field != control_ || control_ == 0) return false;
  if (event != ui::Event::Accepted) return true;
  for (const Entry& entry : entries_) {
    if (entry.sysid != RCF.RDF_SysID) continue;
    // On success the KErdf buffer holds the chosen format, no longer the last one read by `open`.
    KErdf.reget(entry.at.str());
    if (rt::errorCode() == 0) return true;
    shell::ShowWarningWithName(35, "KErdf");  // gone, perhaps numbered again at another station
    // `open` frees and refills the queue this loop is walking, so the loop must be left straight
    // afterwards.
    open(window);
    break;
  }
  window.select(control_);
  return true;
}

}  // namespace designer

#include "reports/designer/control_clone.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "reports/tables/kercf_table.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"
#include "shell/record_numbering.h"

namespace ui = rt::ui;

namespace {

std::string errorDetail() { return std::to_string(rt::errorCode()) + " " + rt::error(); }

void warn(const std::string& what) {
  ui::message(what + "||KErcf Error: " + errorDetail(), "Warning", ui::Icon::Exclamation);
}

// The highest Sys ID + 1; 1 when the table is empty, the read fails or the highest is below 1.
std::int32_t nextControlId() { return std::max(1, shell::nextSysId(KErcf, RCF_K__).value_or(1)); }

}  // namespace

void CloneControl() {
  std::string name = RCF.FieldName.str();
  if (ui::message("OK to duplicate field " + name + "?", "Confirm Clone", ui::Icon::Question,
                  ui::Button::Yes | ui::Button::No, ui::Button::Yes) != ui::Button::Yes) {
    return;
  }
  ui::setWaitCursor(true);
  // The browse has read its highlighted control again: its record, never another that took its
  // Sys ID since (none when it is gone).
  KErcf.reget(KErcf.position());
  if (rt::errorCode() != 0) {
    warn("Unable to retrieve current field.");
  } else {
    KErcfRecord copy = RCF;
    std::int32_t id = nextControlId();
    RCF = copy;
    if (copy.ParentSysid == copy.SysID) RCF.ParentSysid = id;
    RCF.SysID = id;
    KErcf.add();
    if (rt::errorCode() != 0) warn("Unable to copy current field.");
  }
  ui::setWaitCursor(false);
}

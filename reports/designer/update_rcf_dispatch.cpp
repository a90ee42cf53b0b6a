/*
 * Routes a request for the control in RCF to a form, passing request and response through
 * GlobalRequest and GlobalResponse. Both globals are cleared on entry, and the request is put back
 * only once a form has been picked. A path that picks no form therefore answers RequestCancelled.
 */
#include "reports/designer/update_rcf_dispatch.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "reports/designer/control_forms.h"
#include "reports/tables/kercf_table.h"
#include "runtime/ui/dialogs.h"
#include "shell/guarded_open.h"
#include "shell/templates/procedure_steps.h"
#include "suite/varnix32/shared_globals.h"

namespace {

namespace ui = rt::ui;

// The form for a change of the control in the buffer, by its level.
void (*changeForm())() {
  std::string_view level = RCF.Level.clipped();
  // "F" is settled before the table because it needs a second field; a field type other than
  // "Constant", blank included, gets the variable field form.
  if (level == "F") return RCF.FieldType.clipped() == "Constant" ? UpdateRCF_Const : UpdateRCF_Field;
  struct Route {
    std::string_view level;
    void (*form)();
  };
  static constexpr Route kRoutes[] = {
      {"B", UpdateRCF_Body},  {"BC", UpdateRCF_Child}, {"BCG", UpdateRCF_GrandChild},
      {"L", UpdateRCF_Line},  {"X", UpdateRCF_Box},    {"I", UpdateRCF_Image},
      {"G", UpdateRCF_Group}, {"O", UpdateRCF_Object}, {"C", UpdateRCF_Cond},
  };
  // Levels are compared whole, so "BC" does not match "B" and the order of the rows does not
  // matter.
  for (const Route& route : kRoutes) {
    if (route.level == level) return route.form;
  }
  ui::message("Unknown RCF:Level");
  return UpdateRCF;
}

// Anything but Ok leaves the form pointer null in UpdateRCF_Dispatch, and the insert ends as
// cancelled.
bool confirmInsert() {
  return ui::message(
             "Inserting.||NOTE: Instead of <Insert>, please use the buttons below the browse to call to the "
             "appropriate form.||Do you wish to continue?",
             "Warning", ui::Icon::Asterisk, ui::Button::Ok | ui::Button::Cancel, ui::Button::Cancel) == ui::Button::Ok;
}

}  // namespace

void UpdateRCF_Dispatch() {
  std::int32_t localRequest = GlobalRequest;
  std::int32_t localResponse = request::RequestCancelled;
  GlobalRequest = 0;
  GlobalResponse = 0;
  shell::OpenTableForUse(KErcf, 0);
  void (*form)() = nullptr;
  switch (localRequest) {
    case request::ChangeRecord: form = changeForm(); break;
    case request::DeleteRecord: form = UpdateRCF; break;
    case request::InsertRecord:
      if (confirmInsert()) form = UpdateRCF;
      break;
    default: ui::message("invalid LocalRequest=" + std::to_string(localRequest)); break;
  }
  if (form != nullptr) {
    GlobalRequest = localRequest;
    form();
    // Taken right after the form returns, since GlobalResponse is shared and a later call may
    // overwrite it.
    localResponse = GlobalResponse;
  }
  shell::CloseTableForUse(KErcf);
  shell::answerCaller(localResponse);
}

/*
 * Runs a dialog's event loop and reduces every way out to one answer, saved or not. Keys and
 * buttons meet in the same Accepted event, which posts CloseWindow; the loop then runs on until
 * the window has closed. Other events go to the caller's onEvent.
 */
#include "reports/editor/property_dialog.h"

#include "reports/editor/procedure_window.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "runtime/base/bindings.h"
#include "runtime/base/text.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "shell/templates/procedure_steps.h"

namespace editor {

namespace ui = rt::ui;

std::string propertiesTitle(std::string_view name) { return std::string(rt::clip(name)) + " Properties"; }

bool runPropertyDialog(const PropertyDialogDesc& desc) {
  rt::BindScope bindings;
  rt::Table* const tables[] = {&KErfl, &KErfs};
  shell::openTablesForUse(tables);
  rt::Bindings::current().bind("RFL:Sequence", rt::bindingOf(RFL.Sequence));
  bool saved = false;
  {
    // The inner block destroys the window before the tables are released below.
    ProcedureWindow procedure(desc.procedure, desc.window);
    ui::Window& w = procedure.window();
    w.alert(ui::Key::Esc);
    w.alert(ui::Key::AltF4);
    w.setTitle(propertiesTitle(desc.name));
    if (desc.onOpen) desc.onOpen(w);
    while (procedure.accept()) {
      int event = ui::event();
      int field = ui::field();
      if (event == ui::Event::AlertKey && (ui::keycode() == ui::Key::Esc || ui::keycode() == ui::Key::AltF4)) {
        // Posted as a press of Cancel, so the keys take the same path as the button and leave
        // `saved` false.
        ui::post(ui::Event::Accepted, *desc.cancel);
        continue;
      }
      if (event == ui::Event::Rejected) {
        ui::beep();
        w.display();
        w.select(field);
        continue;
      }
      if (event == ui::Event::Accepted && (field == *desc.save || field == *desc.cancel)) {
        // A window closed without either button never gets here, and the answer stays false.
        saved = field == *desc.save;
        ui::post(ui::Event::CloseWindow);
        continue;
      }
      if (desc.onEvent) desc.onEvent(w, event, field);
    }
  }
  shell::releaseTablesForUse(tables);
  return saved;
}

}  // namespace editor

/*
 * Runs the designer's launcher window: the window description ties each button to a number in a
 * struct, and the event loop compares the accepted control with those numbers to choose a tool.
 * Setup and teardown pair up around the loop: the binding scope, the use of XXAR and the window's
 * registration are taken before it and given back after it. The window's position is restored
 * before the first event and saved inside the loop as the window closes.
 */
#include "reports/launcher/dummy_open.h"

#include <cstdint>
#include <memory>
#include <string>

#include "reports/designer/available_fields.h"
#include "reports/designer/browse_rcf.h"
#include "reports/designer/browse_rdf.h"
#include "reports/designer/dual_rcf_view.h"
#include "reports/designer/rdf_tu_gdi.h"
#include "reports/designer/rdf_tu_gdi_new.h"
#include "reports/dictionary/browse_rfs.h"
#include "reports/dictionary/browse_rft.h"
#include "reports/dictionary/field_list_browses.h"
#include "runtime/base/bindings.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/guarded_open.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"
#include "suite/varnix32/xxar_table.h"

namespace {

namespace ui = rt::ui;

constexpr std::string_view kProcedure = "DummyOpen";
// Stack sizes handed to `ui::start`: the comparison and available-fields tools get the smaller
// one, the other tools started that way the larger.
constexpr std::size_t kToolStack = 50000;
constexpr std::size_t kListStack = 25000;

// The launcher's buttons, numbered when its window is made.
struct LauncherButtons {
  // The loop takes an accepted value of 0 to mean no button, so 0 here stands for a button not yet
  // numbered.
  int canvas = 0;
  int fileTypes = 0;
  int sections = 0;
  int fieldList = 0;
  int formats = 0;
  int controls = 0;
  int comparison = 0;
  int availableFields = 0;
  int secondDesigner = 0;
  int close = 0;
};

// Takes `buttons` by reference so that the numbers reach the caller's struct. The browse rows step
// by 18, a height of 14 plus a gap of 4; the last starts at 146 and ends at 160, inside the
// panel's end at 22 + 144 = 166, so another row means a taller panel and lower buttons beneath it.
ui::WindowDesc launcherWindow(LauncherButtons& buttons) {
  return ui::window("Report Designer", {0, 0, 180, 224})
      .mdi()
      .font("MS Sans Serif", 8)
      .controls({
          ui::button("?BUTTON1", "User Defined Report Interface", {4, 4, 172, 14}).numbered(buttons.canvas),
          ui::panel("?PANEL1", {4, 22, 172, 144}),
          ui::string("?STRING5", "Browse", {10, 26, 60, 10}),
          ui::button("?RFTBUTTON", "Report File Types (RFT)", {10, 38, 160, 14}).numbered(buttons.fileTypes),
          ui::button("?RFSBUTTON", "Report Field Sections (RFS)", {10, 56, 160, 14}).numbered(buttons.sections),
          ui::button("?BUTTON4", "Report Field List (RFL)", {10, 74, 160, 14}).numbered(buttons.fieldList),
          ui::button("?BUTTON2", "Report Definition File (RDF)", {10, 92, 160, 14}).numbered(buttons.formats),
          ui::button("?BUTTON3", "Report Control File (RCF)", {10, 110, 160, 14}).numbered(buttons.controls),
          ui::button("?BUTTON10", "Dual RCF comparison", {10, 128, 160, 14}).numbered(buttons.comparison),
          ui::button("?AVAILABLEFIELDS", "Available Fields", {10, 146, 160, 14}).numbered(buttons.availableFields),
          ui::button("?REPORTDESIGNER", "Report Designer", {4, 172, 172, 14}).numbered(buttons.secondDesigner),
          ui::button("?BUTTON9", "Cl&ose", {126, 204, 50, 14}).numbered(buttons.close),
      });
}

}  // namespace

void DummyOpen() {
  // Declared before the window, so destroyed after it: the XAR fields bound below stay bound for
  // as long as the window exists.
  rt::BindScope bindings;
  shell::OpenTableForUse(XXAR, 1);
  rt::Bindings::current().bindGroup(std::make_shared<rt::RecordBinding>("XAR", XAR));
  LauncherButtons buttons;
  ui::Window w(launcherWindow(buttons));
  w.open();
  std::uint16_t instance = shell::RegisterWindow(kProcedure);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(shell::kPositionIni, kProcedure);
  while (w.accept()) {
    switch (ui::event()) {
      case ui::Event::Rejected:
        ui::beep(150, 16);
        w.select(ui::field());
        break;
      case ui::Event::OpenWindow: w.select(w.firstControl()); break;
      case ui::Event::GainFocus:
      case ui::Event::Sized:
      case ui::Event::Refresh: w.display(); break;
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown: shell::SaveWindowPosition(shell::kPositionIni, kProcedure); break;
      default: break;
    }
    // Posts the event instead of leaving the loop, so that this way of closing also passes through
    // the case above that saves the position.
    if (ui::accepted() == buttons.close) ui::post(ui::Event::CloseWindow);
    if (ui::accepted() == buttons.canvas) ui::start(RDFtuGDI, kToolStack);
    if (ui::accepted() == buttons.fileTypes) ui::start(BrowseRFT, kToolStack);
    if (ui::accepted() == buttons.sections) ui::start(BrowseRFS, kToolStack);
    if (ui::accepted() == buttons.fieldList) ui::start(BrowseRFL, kToolStack);
    if (ui::accepted() == buttons.formats) ui::start(BrowseRDF, kToolStack);
    if (ui::accepted() == buttons.controls) ui::start(BrowseRCF, kToolStack);
    if (ui::accepted() == buttons.comparison) ui::start(DualRCFview, kListStack);
    if (ui::accepted() == buttons.availableFields) ui::start(AvailableFields, kListStack);
    // Called directly, not through `ui::start`, so this loop goes on only when the call returns.
    if (ui::accepted() == buttons.secondDesigner) RDFtuGDINew();
    if (ui::accepted() != 0 && ui::accepted() != buttons.close) w.display();
    shell::showInStatus(w, " " + std::string(kProcedure));
  }
  shell::CloseTableForUse(XXAR);
  shell::UnregisterWindow(instance);
  MEM.KLPROCEDURENAME = "Main Menu";
  GlobalResponse = request::RequestCancelled;
}

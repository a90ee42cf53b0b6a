#include "reports/launcher/dummy_open.h"

#include <cstdint>
#include <string>

#include "reports/designer/rdf_tu_gdi.h"
#include "reports/dictionary/browse_rfs.h"
#include "reports/dictionary/browse_rft.h"
#include "reports/dictionary/field_list_browses.h"
#include "runtime/base/bindings.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"

namespace {

namespace ui = rt::ui;

constexpr std::string_view kProcedure = "DummyOpen";
constexpr std::string_view kPositionIni = "TarvinUtil.INI";
constexpr std::size_t kToolStack = 50000;

// The launcher's buttons, numbered when its window is made.
struct LauncherButtons {
  int canvas = 0;
  int fileTypes = 0;
  int sections = 0;
  int fieldList = 0;
  int close = 0;
};

ui::WindowDesc launcherWindow(LauncherButtons& buttons) {
  return ui::window("Report Designer", {0, 0, 180, 138})
      .mdi()
      .font("MS Sans Serif", 8)
      .controls({
          ui::button("?BUTTON1", "User Defined Report Interface", {4, 4, 172, 14}).numbered(buttons.canvas),
          ui::panel("?PANEL1", {4, 22, 172, 86}),
          ui::string("?STRING5", "Browse", {10, 26, 60, 10}),
          ui::button("?RFTBUTTON", "Report File Types (RFT)", {10, 38, 160, 14}).numbered(buttons.fileTypes),
          ui::button("?RFSBUTTON", "Report Field Sections (RFS)", {10, 56, 160, 14}).numbered(buttons.sections),
          ui::button("?BUTTON4", "Report Field List (RFL)", {10, 74, 160, 14}).numbered(buttons.fieldList),
          ui::button("?BUTTON9", "Cl&ose", {126, 116, 50, 14}).numbered(buttons.close),
      });
}

}  // namespace

void DummyOpen() {
  rt::BindScope bindings;
  LauncherButtons buttons;
  ui::Window w(launcherWindow(buttons));
  w.open();
  std::uint16_t instance = shell::RegisterWindow(kProcedure);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(kPositionIni, kProcedure);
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
      case ui::Event::CloseDown: shell::SaveWindowPosition(kPositionIni, kProcedure); break;
      default: break;
    }
    if (ui::accepted() == buttons.close) ui::post(ui::Event::CloseWindow);
    if (ui::accepted() == buttons.canvas) ui::start(RDFtuGDI, kToolStack);
    if (ui::accepted() == buttons.fileTypes) ui::start(BrowseRFT, kToolStack);
    if (ui::accepted() == buttons.sections) ui::start(BrowseRFS, kToolStack);
    if (ui::accepted() == buttons.fieldList) ui::start(BrowseRFL, kToolStack);
    MEM.KLPROCEDURENAME = std::string(" ") + std::string(kProcedure);
  }
  shell::UnregisterWindow(instance);
  MEM.KLPROCEDURENAME = "Main Menu";
  GlobalResponse = request::RequestCancelled;
}

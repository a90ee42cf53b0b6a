/*
 * Lays the tools out on a grid and runs an event loop that only looks after the window: focus,
 * redrawing and the stored position. No case handles Accepted, so choosing a tool sets nothing
 * outside the option group. The window is registered after it opens, and the number this gives is
 * needed to unregister it once the loop has ended.
 */
#include "reports/designer/rpt_toolbox.h"

#include <cstdint>
#include <string>

#include "runtime/base/bindings.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/prop.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"

namespace {

namespace ui = rt::ui;

constexpr std::string_view kToolboxProcedure = "RPTToolbox";

// A tool: its radio and the picture it shows, 24 units square, three to a row.
ui::ControlDesc tool(const char* use, const char* picture, int at) {
  // Steps of 26 leave 2 units between the squares. Tool 5 has column 2 and row 1, so it stands at
  // 56, 30; tool 8 at 56, 56 ends at 80, still inside the group.
  return ui::radio(use, "", {4 + (at % 3) * 26, 4 + (at / 3) * 26, 24, 24}).icon(picture);
}

ui::WindowDesc toolboxWindow() {
  return ui::window("Toolbox", {0, 0, 86, 86})
      .mdi()
      .font("MS Sans Serif", 8)
      .controls({
          ui::option("?OPTION1", "", {2, 2, 82, 82},
                     {tool("?OPTION1:EDIT", "EDIT1.ICO", 0), tool("?OPTION1:CUT", "CUT1.ICO", 1),
                      tool("?OPTION1:MOVE", "MOVE1.ICO", 2), tool("?OPTION1:LINE", "LINE1.ICO", 3),
                      tool("?OPTION1:BOX", "BOX.ICO", 4), tool("?OPTION1:TRASH", "TRASH1.ICO", 5),
                      tool("?OPTION1:IMAGE", "IMAGE1.ICO", 6), tool("?OPTION1:UNDO", "UNDO1.ICO", 7),
                      tool("?OPTION1:ZOOM", "ZOOM.ICO", 8)}),
      });
}

}  // namespace

void RPTToolbox() {
  rt::BindScope bindings;
  ui::Window w(toolboxWindow());
  w.open();
  std::uint16_t instance = shell::RegisterWindow(kToolboxProcedure);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(shell::kPositionIni, kToolboxProcedure);
  shell::acceptEvents(w, "RAPTIQ - " + std::string(kToolboxProcedure), [&w](int event, int field) {
    switch (event) {
      case ui::Event::Rejected:
        ui::beep(150, 16);
        w.select(field);
        break;
      case ui::Event::OpenWindow: w.select(w.firstControl()); break;
      case ui::Event::GainFocus:
      case ui::Event::Sized:
      case ui::Event::Refresh:
        // No redraw while AcceptAll is on, that is, while the window is accepting all its controls
        // in one pass.
        if (w.propNumber(0, ui::Prop::AcceptAll) == 0) w.display();
        break;
      case ui::Event::CloseWindow:
      // Saved on the closing event, while the window still exists to be measured.
      case ui::Event::CloseDown: shell::SaveWindowPosition(shell::kPositionIni, kToolboxProcedure); break;
      default: break;
    }
  });
  shell::UnregisterWindow(instance);
  shell::answerCaller(0);
}

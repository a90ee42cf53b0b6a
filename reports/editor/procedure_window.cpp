/*
 * Ties a window's registration, position and answer to the caller to the lifetime of one object,
 * with accept driving the event loop in between.
 */
#include "reports/editor/procedure_window.h"

#include "shell/font_scaling.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/memory_table.h"

namespace editor {

ProcedureWindow::ProcedureWindow(std::string_view procedure, const rt::ui::WindowDesc& desc)
    : procedure_(procedure), window_(desc) {
  shell::takeCallerRequest();
  window_.open();
  instance_ = shell::RegisterWindow(procedure_);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(shell::kPositionIni, procedure_);
}

ProcedureWindow::~ProcedureWindow() {
  // Still open only when the owner left the loop early; otherwise accept has already saved the
  // position.
  if (window_.isOpen()) {
    shell::SaveWindowPosition(shell::kPositionIni, procedure_);
    window_.close();
  }
  shell::UnregisterWindow(instance_);
  shell::answerCaller(response);
}

bool ProcedureWindow::accept() {
  shell::showInStatus(window_, " " + procedure_);
  if (!window_.accept()) return false;
  int event = rt::ui::event();
  // Saved as the closing event arrives, while the window still has a position to read.
  if (event == rt::ui::Event::CloseWindow || event == rt::ui::Event::CloseDown) {
    shell::SaveWindowPosition(shell::kPositionIni, procedure_);
  }
  return true;
}

}  // namespace editor

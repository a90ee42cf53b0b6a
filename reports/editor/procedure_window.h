// A window procedure of the editor as the shell's conventions run it: the caller's request taken,
// the window opened, registered in G:THREAD under the procedure's name, its font scaled and its
// position restored from the procedure's section of "TarvinUtil.INI"; while it runs the status
// text is a blank and the procedure's name; its position is saved when it is closed; on leaving
// the registry entry goes, the status text is "Main Menu" and GlobalResponse 2 unless set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/ui/window.h"

namespace editor {

class ProcedureWindow {
 public:
  ProcedureWindow(std::string_view procedure, const rt::ui::WindowDesc& desc);
  ~ProcedureWindow();
  ProcedureWindow(const ProcedureWindow&) = delete;
  ProcedureWindow& operator=(const ProcedureWindow&) = delete;

  rt::ui::Window& window() { return window_; }
  // The next event, false once the window has closed.
  bool accept();
  std::int32_t response = 0;

 private:
  std::string procedure_;
  rt::ui::Window window_;
  std::uint16_t instance_ = 0;
};

}  // namespace editor

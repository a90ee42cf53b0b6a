// The frame the editor's property dialogs share: a modal window on the page's thread under the
// procedure's name (G:THREAD, "TarvinUtil.INI", the status text), KErfl and KErfs opened through
// their use counters, the title "<name> Properties", Esc and Alt+F4 pressing Cancel, a rejected
// entry beeping and keeping the focus. The dialog edits buffers of its own; the frame answers
// whether it ended with Save, and the caller writes the buffers back only then.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/ui/window.h"
#include "runtime/ui/window_desc.h"

namespace editor {

struct PropertyDialogDesc {
  std::string procedure;
  rt::ui::WindowDesc window;  // caption "Field's Properties"; its Save and Cancel numbered below
  const int* save = nullptr;
  const int* cancel = nullptr;
  std::string name;  // the title is the clipped name and " Properties"
  // Once the window is open and titled.
  std::function<void(rt::ui::Window&)> onOpen = {};
  // Every other event of the dialog's own controls.
  std::function<void(rt::ui::Window&, int event, int field)> onEvent = {};
};

// Runs the dialog until Save or Cancel; true after Save.
bool runPropertyDialog(const PropertyDialogDesc& desc);

// The window title of a dialog on a control of that name.
std::string propertiesTitle(std::string_view name);

}  // namespace editor

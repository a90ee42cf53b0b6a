/*
 * Classifies controls by type and, for input and focus, by their current state as well.
 */
#include "runtime/ui/control_kinds.h"

namespace rt::ui {

bool editsText(ControlType type) {
  return type == ControlType::Entry || type == ControlType::Text || type == ControlType::Spin ||
         type == ControlType::Combo;
}

bool takesInput(const ControlState& s) {
  switch (s.type) {
    case ControlType::Entry:
    case ControlType::Text:
    case ControlType::Spin:
    case ControlType::Combo:
    case ControlType::Check:
    case ControlType::Option: return true;
    // A plain list has drop 0 and gives false; only a drop list counts.
    case ControlType::List: return s.drop > 0;
    default: return false;
  }
}

bool canFocus(const ControlState& s) {
  if (s.toolbar) return false;  // pressed on the frame's tool bar, the focus stays in the window
  switch (s.type) {
    case ControlType::Prompt:
    case ControlType::String:
    case ControlType::Image:
    case ControlType::Line:
    case ControlType::Box:
    case ControlType::Group:
    case ControlType::Progress:
    case ControlType::Panel:
    case ControlType::Tab: return false;
    // Types not named above, Region and Radio among them, qualify while their own flags allow it;
    // a hidden parent is not looked at.
    default: return !s.hidden && !s.disabled;
  }
}

}  // namespace rt::ui

// What each kind of control does: which edit a text, which the accept-all pass visits, which
// can take the focus.
#pragma once

#include "runtime/ui/front.h"

namespace rt::ui {

bool editsText(ControlType type);
bool takesInput(const ControlState& s);
bool canFocus(const ControlState& s);

}  // namespace rt::ui

// What each kind of control does: which edit a text, which the accept-all pass visits, which
// can take the focus.
#pragma once

#include "runtime/ui/front.h"

namespace rt::ui {

bool edits_text(ControlType type);
bool takes_input(const ControlState& s);
bool can_focus(const ControlState& s);

}  // namespace rt::ui

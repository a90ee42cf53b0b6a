// The record buttons of the application frames' tool bars.
//
// Insert, Change and Delete, the six record-navigation buttons and Help (and, where the frame's
// forms recall a field's last saved value, History), each with its picture and tip, under the
// numbers of runtime/ui/toolbar_buttons.h. Every button starts disabled: a window that sets
// nothing shows them all disabled, and a window enables the ones it handles (window_desc.h,
// WindowDesc::toolbar, says how the frame and its windows share them).
#pragma once

#include <vector>

#include "runtime/ui/window_desc.h"

namespace shell {

enum class HistoryButton { Without, With };

std::vector<rt::ui::ControlDesc> recordToolbar(HistoryButton history);

}  // namespace shell

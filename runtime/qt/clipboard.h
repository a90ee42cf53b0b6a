// The Edit actions of the run-time (cut, copy, paste) on the widget that has the keyboard focus,
// through QClipboard. For the event loop's thread only.
#pragma once

#include "runtime/ui/front.h"

namespace rt::qt {

// Acts on the focused line, text, spin or editable combo as its own editing keys would; a
// read-only one only copies. The text changed stays in the widget until the user leaves it, as
// typed text does. With the focus on any other widget nothing happens.
void runClipboardAction(ui::ClipboardAction action);

}  // namespace rt::qt

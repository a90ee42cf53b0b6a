// The day, date and time every frame keeps in its status bar: zone 3 the weekday ("Sunday" to
// "Saturday") and today's date in the picture @D4 ("Saturday, December 12, 2026"), zone 4 the
// time in the picture @T3.
#pragma once

#include "runtime/ui/window.h"

namespace shell {

void showDateAndTime(rt::ui::Window& frame);

}  // namespace shell

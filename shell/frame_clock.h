// The day, date and time every frame keeps in its status bar: zone 3 the weekday ("Sunday" to
// "Saturday") and today's date in the picture @D4 ("Saturday, December 12, 2026"), zone 4 the
// time in the picture @T3.
#pragma once

#include <string>
#include <vector>

#include "runtime/base/date_time.h"
#include "runtime/ui/window.h"

namespace shell {

void showDateAndTime(rt::ui::Window& frame);

// What zone 3 shows on `date`.
std::string dateZoneText(rt::Date date);

// The frames' status zones 1 to 4 (dialog units of the frames' font, Arial 8), each wide enough
// for the longest text it shows: zone 1 takes the rest; zone 2 a procedure name of 30
// characters; zone 3 the longest weekday and month names ("Wednesday, September 30, 2026");
// zone 4 the time.
std::vector<int> frameStatusZones();

}  // namespace shell

/*
 * Formats the current day and time afresh on each call and keeps no state in between, so the
 * status bar is as current as the last call.
 */
#include "shell/frame_clock.h"

#include <string>
#include <string_view>

#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"

namespace shell {
namespace {

// Each name fills a slot of nine characters: day 3 starts at 27 and gives "Wednesday", which needs
// no padding. A changed name must keep that width.
std::string weekdayName(rt::Date date) {
  static constexpr std::string_view names = "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";
  return std::string(rt::clip(names.substr(static_cast<std::size_t>(rt::weekdayOf(date)) * 9, 9)));
}

}  // namespace

std::string dateZoneText(rt::Date date) {
  return weekdayName(date) + ", " + rt::format(rt::Value::number(date), "@d4");
}

void showDateAndTime(rt::ui::Window& frame) {
  frame.setStatus(3, dateZoneText(rt::today()));
  frame.setStatus(4, rt::format(rt::Value::number(rt::clock()), "@t3"));
}

std::vector<int> frameStatusZones() { return {-1, 130, 140, 50}; }

}  // namespace shell

#include "runtime/base/date_time.h"

#include <chrono>
#include <ctime>

namespace rt {

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date (month 1..12).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil civil_from_days(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

const std::int64_t kDayZero = days_from_civil(1800, 12, 28);

Civil civil_of(Date date) { return civil_from_days(kDayZero + date); }

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr Time kPerSecond = 100;
constexpr Time kPerMinute = 60 * kPerSecond;
constexpr Time kPerHour = 60 * kPerMinute;

Time since_midnight(Time time) { return time > 0 ? time - 1 : 0; }

}  // namespace

Date date_of(int month, int day, int year) {
  std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
  std::int64_t y = floor_div(months, 12);
  int m = static_cast<int>(months - y * 12) + 1;
  return static_cast<Date>(days_from_civil(y, m, 1) + (day - 1) - kDayZero);
}

int year_of(Date date) { return civil_of(date).year; }
int month_of(Date date) { return civil_of(date).month; }
int day_of(Date date) { return civil_of(date).day; }
int weekday_of(Date date) { return static_cast<int>(date - floor_div(date, 7) * 7); }

Time time_of(int hour, int minute, int second, int hundredths) {
  return hour * kPerHour + minute * kPerMinute + second * kPerSecond + hundredths + 1;
}

int hour_of(Time time) { return since_midnight(time) / kPerHour; }
int minute_of(Time time) { return since_midnight(time) % kPerHour / kPerMinute; }
int second_of(Time time) { return since_midnight(time) % kPerMinute / kPerSecond; }
int hundredths_of(Time time) { return since_midnight(time) % kPerSecond; }

namespace {

struct LocalNow {
  std::tm parts;
  int hundredths;
};

LocalNow local_now() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  LocalNow result{};
  localtime_r(&seconds, &result.parts);
  auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  result.hundredths = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10);
  if (result.hundredths < 0 || result.hundredths > 99) result.hundredths = 0;
  return result;
}

}  // namespace

Date today() {
  std::tm t = local_now().parts;
  return date_of(t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
}

Time clock() {
  LocalNow now = local_now();
  int second = now.parts.tm_sec > 59 ? 59 : now.parts.tm_sec;  // a leap second reads as :59
  return time_of(now.parts.tm_hour, now.parts.tm_min, second, now.parts.tm_sec > 59 ? 99 : now.hundredths);
}

}  // namespace rt

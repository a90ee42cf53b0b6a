/*
 * Converts between calendar parts and two plain numbers: a date counts days from 28 December 1800,
 * which is 0, and a time counts hundredths of a second from midnight plus one, so midnight is 1.
 * Date conversions go through a day count based on 1970, shifted by `kDayZero`.
 */
#include "runtime/base/date_time.h"

#include <chrono>
#include <ctime>

namespace rt {

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date (month 1..12).
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before. 1 January 1970 becomes year 1969, day 306, and the final sum is 719468 - 719468 =
  // 0.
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

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing: the last day of an era, 146096, gives 145999 / 365 =
  // 399, where a plain division would give 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// A compile-time constant, so that dates built while other files' statics start up are right too.
constexpr std::int64_t kDayZero = daysFromCivil(1800, 12, 28);

Civil civilOf(Date date) { return civilFromDays(kDayZero + date); }

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr Time kPerSecond = 100;
constexpr Time kPerMinute = 60 * kPerSecond;
constexpr Time kPerHour = 60 * kPerMinute;

Time sinceMidnight(Time time) { return time > 0 ? time - 1 : 0; }

}  // namespace

// Months and days out of range carry over: month 13 of 2023 is January 2024, and day 0 is the last
// day of the month before.
Date dateOf(int month, int day, int year) {
  std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
  std::int64_t y = floorDiv(months, 12);
  int m = static_cast<int>(months - y * 12) + 1;
  return static_cast<Date>(daysFromCivil(y, m, 1) + (day - 1) - kDayZero);
}

int yearOf(Date date) { return civilOf(date).year; }
int monthOf(Date date) { return civilOf(date).month; }
int dayOf(Date date) { return civilOf(date).day; }
// Sunday is 0; flooring keeps dates before day 0 in range, so -1 gives 6.
int weekdayOf(Date date) { return static_cast<int>(date - floorDiv(date, 7) * 7); }

Time timeOf(int hour, int minute, int second, int hundredths) {
  return hour * kPerHour + minute * kPerMinute + second * kPerSecond + hundredths + 1;
}

int hourOf(Time time) { return sinceMidnight(time) / kPerHour; }
int minuteOf(Time time) { return sinceMidnight(time) % kPerHour / kPerMinute; }
int secondOf(Time time) { return sinceMidnight(time) % kPerMinute / kPerSecond; }
int hundredthsOf(Time time) { return sinceMidnight(time) % kPerSecond; }

namespace {

struct LocalNow {
  std::tm parts;
  int hundredths;
};

LocalNow localNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  LocalNow result{};
  localtime_r(&seconds, &result.parts);
  auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  result.hundredths =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10);
  // `to_time_t` may round up, which would make the remainder negative.
  if (result.hundredths < 0 || result.hundredths > 99) result.hundredths = 0;
  return result;
}

}  // namespace

Date today() {
  std::tm t = localNow().parts;
  return dateOf(t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
}

Time clock() {
  LocalNow now = localNow();
  int second = now.parts.tm_sec > 59 ? 59 : now.parts.tm_sec;  // a leap second reads as :59
  return timeOf(now.parts.tm_hour, now.parts.tm_min, second, now.parts.tm_sec > 59 ? 99 : now.hundredths);
}

}  // namespace rt

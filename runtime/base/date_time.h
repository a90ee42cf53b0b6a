// Dates and times as the run-time counts them.
//
// A Date is a day number: day 0 is 28 December 1800, a Sunday, so the weekday is the day number
// modulo 7 (0 Sunday .. 6 Saturday). A Time is hundredths of a second since midnight plus 1:
// 1 is midnight, 8640000 is 23:59:59.99; 0 means no time. Both are stored as LONG values.
#pragma once

#include <cstdint>

namespace rt {

using Date = std::int32_t;
using Time = std::int32_t;

// The day number of a calendar date. Months and days outside their range carry over as the
// run-time's date function does: month 13 is January of the next year, day 0 the last day of the
// month before.
Date dateOf(int month, int day, int year);

int yearOf(Date date);
int monthOf(Date date);    // 1..12
int dayOf(Date date);      // 1..31
int weekdayOf(Date date);  // 0 Sunday .. 6 Saturday

// The time number of a time of day (0..23, 0..59, 0..59, 0..99).
Time timeOf(int hour, int minute, int second = 0, int hundredths = 0);
// Parts of a time number; a time of 0 reads as midnight.
int hourOf(Time time);
int minuteOf(Time time);
int secondOf(Time time);
int hundredthsOf(Time time);

// Today's date and the time of day now, in the local time zone.
Date today();
Time clock();

}  // namespace rt

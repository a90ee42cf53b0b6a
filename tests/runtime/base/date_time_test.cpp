/*
 * Checks dates kept as day counts and times kept as hundredths of a second, by building them from
 * parts and taking them apart again.
 */
#include "runtime/base/date_time.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(DateTime, KnownDays) {
  struct Case {
    int month, day, year;
    Date date;
    int weekday;
  } cases[] = {
      {12, 28, 1800, 0, 0},      // day 0, a Sunday
      {12, 12, 2026, 82529, 6},  // a Saturday
      {1, 1, 1801, 4, 4},       {2, 29, 2000, 72746, 2}, {10, 31, 1959, 58015, 6}, {12, 27, 1800, -1, 6},
  };
  for (const Case& c : cases) {
    Date d = dateOf(c.month, c.day, c.year);
    EXPECT_EQ(d, c.date) << c.month << "/" << c.day << "/" << c.year;
    // The weekday is the day count modulo 7 with Sunday as 0, and must stay positive before day 0:
    // day -1 gives 6, not -1.
    EXPECT_EQ(weekdayOf(d), c.weekday) << d;
    EXPECT_EQ(yearOf(d), c.year);
    EXPECT_EQ(monthOf(d), c.month);
    EXPECT_EQ(dayOf(d), c.day);
  }
}

TEST(DateTime, PartsOutOfRangeCarryOver) {
  EXPECT_EQ(dateOf(13, 1, 2026), dateOf(1, 1, 2027));
  EXPECT_EQ(dateOf(3, 0, 2024), dateOf(2, 29, 2024));
  EXPECT_EQ(dateOf(0, 1, 2027), dateOf(12, 1, 2026));
  EXPECT_EQ(dateOf(1, 32, 2026), dateOf(2, 1, 2026));
  EXPECT_EQ(dateOf(12, 31, 2026) - dateOf(1, 1, 2026), 364);
}

TEST(DateTime, Times) {
  EXPECT_EQ(timeOf(0, 0), 1);
  // Times count from 1, not 0: 23:59:59.99 is 8639999 hundredths after midnight, plus 1.
  EXPECT_EQ(timeOf(23, 59, 59, 99), 8640000);
  Time t = timeOf(13, 45, 30, 7);
  EXPECT_EQ(hourOf(t), 13);
  EXPECT_EQ(minuteOf(t), 45);
  EXPECT_EQ(secondOf(t), 30);
  EXPECT_EQ(hundredthsOf(t), 7);
}

TEST(DateTime, TodayAndClockAreInRange) {
  EXPECT_GT(today(), dateOf(1, 1, 2020));
  Time now = clock();
  EXPECT_GE(now, 1);
  EXPECT_LE(now, 8640000);
}

}  // namespace
}  // namespace rt

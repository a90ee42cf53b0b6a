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
      {1, 1, 1801, 4, 4},
      {2, 29, 2000, 72746, 2},
      {10, 31, 1959, 58015, 6},
      {12, 27, 1800, -1, 6},
  };
  for (const Case& c : cases) {
    Date d = date_of(c.month, c.day, c.year);
    EXPECT_EQ(d, c.date) << c.month << "/" << c.day << "/" << c.year;
    EXPECT_EQ(weekday_of(d), c.weekday) << d;
    EXPECT_EQ(year_of(d), c.year);
    EXPECT_EQ(month_of(d), c.month);
    EXPECT_EQ(day_of(d), c.day);
  }
}

TEST(DateTime, PartsOutOfRangeCarryOver) {
  EXPECT_EQ(date_of(13, 1, 2026), date_of(1, 1, 2027));
  EXPECT_EQ(date_of(3, 0, 2024), date_of(2, 29, 2024));
  EXPECT_EQ(date_of(0, 1, 2027), date_of(12, 1, 2026));
  EXPECT_EQ(date_of(1, 32, 2026), date_of(2, 1, 2026));
  EXPECT_EQ(date_of(12, 31, 2026) - date_of(1, 1, 2026), 364);
}

TEST(DateTime, Times) {
  EXPECT_EQ(time_of(0, 0), 1);
  EXPECT_EQ(time_of(23, 59, 59, 99), 8640000);
  Time t = time_of(13, 45, 30, 7);
  EXPECT_EQ(hour_of(t), 13);
  EXPECT_EQ(minute_of(t), 45);
  EXPECT_EQ(second_of(t), 30);
  EXPECT_EQ(hundredths_of(t), 7);
}

TEST(DateTime, TodayAndClockAreInRange) {
  EXPECT_GT(today(), date_of(1, 1, 2020));
  Time now = clock();
  EXPECT_GE(now, 1);
  EXPECT_LE(now, 8640000);
}

}  // namespace
}  // namespace rt

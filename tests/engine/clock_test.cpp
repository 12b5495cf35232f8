// Calendar arithmetic of the game clock: tick counts, weekdays, month lengths.

#include "engine/clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::DateTime;

// Checks the conversion between calendar dates and tick counts, which start at 0 on 1 January of
// year 1 and run at ten million to the second. A table of known dates is taken through ticks,
// from_ticks and day_of_week, and a walk through 2024 then shows that consecutive days lie exactly
// one day apart. The last test covers the clocks that hand out such dates, one set by hand and one
// read from the system.
struct DateCase {
  DateTime date;
  int64_t ticks;
  int weekday;  // 0 = Sunday
};

// Ticks and weekdays as the proleptic Gregorian calendar gives them.
const std::vector<DateCase> kDates = {
    {{1, 1, 1, 0, 0, 0}, 0, 1},
    {{1600, 2, 29, 6, 0, 0}, 504646200000000000, 2},
    {{1900, 3, 1, 12, 0, 0}, 599317488000000000, 4},
    {{1970, 1, 1, 0, 0, 0}, 621355968000000000, 4},
    {{2000, 2, 29, 23, 59, 59}, 630874655990000000, 2},
    {{2016, 12, 31, 8, 30, 5}, 636187698050000000, 6},
    {{2024, 3, 10, 0, 0, 1}, 638456256010000000, 0},
    {{9999, 12, 31, 23, 59, 59}, 3155378975990000000, 5},
};

TEST(DateTime, TicksAndWeekdaysOfKnownDates) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(c.date.ticks(), c.ticks);
    EXPECT_EQ(DateTime::from_ticks(c.ticks), c.date);
    EXPECT_EQ(c.date.day_of_week(), c.weekday);
  }
}

TEST(DateTime, FromTicksDropsTheFractionOfASecond) {
  const DateTime t{2016, 12, 31, 8, 30, 5};
  // The largest remainder, one tick short of the next second; rounding to nearest would give
  // 8:30:06.
  EXPECT_EQ(DateTime::from_ticks(t.ticks() + 9'999'999), t);
}

TEST(DateTime, DaysInMonthFollowLeapYears) {
  struct MonthCase {
    int year, month, days;
  };
  // 1900 divides by 100 but not by 400, so its February has 28 days; months outside 1 to 12 give
  // 0.
  const std::vector<MonthCase> cases = {
      {2023, 1, 31}, {2023, 2, 28},  {2024, 2, 29}, {1900, 2, 28}, {2000, 2, 29},
      {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 0},  {2023, 13, 0},
  };
  for (const MonthCase& c : cases)
    EXPECT_EQ(DateTime::days_in_month(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(DateTime, EveryDayOfALeapYearRoundTripsThroughTicks) {
  // Starts one day early, so that 1 January 2024 also has a day before it to be measured against,
  // across the year's end.
  int64_t previous = DateTime{2023, 12, 31}.ticks();
  int weekday = DateTime{2023, 12, 31}.day_of_week();
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= DateTime::days_in_month(2024, m); ++d) {
      const DateTime date{2024, m, d, 13, 7, 42};
      const DateTime midnight{2024, m, d};
      ASSERT_EQ(DateTime::from_ticks(date.ticks()), date);
      ASSERT_EQ(midnight.ticks() - previous, 864'000'000'000);
      weekday = (weekday + 1) % 7;
      ASSERT_EQ(date.day_of_week(), weekday);
      previous = midnight.ticks();
    }
}

TEST(Clock, FixedClockAnswersWhatItWasGiven) {
  eng::FixedClock clock({2024, 6, 1, 9, 0, 0});
  EXPECT_EQ(clock.now(), (DateTime{2024, 6, 1, 9, 0, 0}));
  clock.set({2025, 1, 2});
  EXPECT_EQ(clock.now(), (DateTime{2025, 1, 2}));
  // The system clock gives a sound date.
  const DateTime now = eng::Clock().now();
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.day, DateTime::days_in_month(now.year, now.month));
}

}  // namespace

/*
 * Converts calendar dates to ticks and back by way of a day number in which 0001-01-01 is day 0.
 * ticks and from_ticks use the two civil-date helpers, which undo each other for valid dates, and
 * day_of_week reduces the same day number modulo 7. Rounding down instead of towards zero keeps
 * the arithmetic right before year 1.
 */
#include "engine/clock.h"

#include <ctime>

namespace eng {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsPerDay = 86'400;
constexpr int64_t kDaysPer400Years = 146'097;

// C++ division truncates towards zero, so one is taken off when a remainder is left and the signs
// differ: floor_div(-1, 7) is -1, not 0.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 0001-01-01 to the given date. Counting years from March puts the
// leap day at the end of the year, so each month's start is a fixed formula.
int64_t days_from_civil(int64_t y, int m, int d) {
  // January and February belong to the year that began the previous March.
  y -= m <= 2;
  const int64_t era = floor_div(y, 400);
  const int64_t year_of_era = y - era * 400;
  // March is month 0 here: 1 March gives day 0, 1 April 31 and 1 January 306.
  const int64_t day_of_year = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  constexpr int64_t kDaysFromMarch1Of0ToJan1Of1 = 306;
  return era * kDaysPer400Years + day_of_era - kDaysFromMarch1Of0ToJan1Of1;
}

void civil_from_days(int64_t days, DateTime& out) {
  const int64_t z = days + 306;  // days since 0000-03-01
  const int64_t era = floor_div(z, kDaysPer400Years);
  const int64_t day_of_era = z - era * kDaysPer400Years;
  // The corrections take out leap days, put back the skipped century ones and handle the era's
  // last day: 146096 becomes 145999, which gives year 399 where 146000 would give 400.
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t mp = (5 * day_of_year + 2) / 153;  // month counted from March
  out.day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Needs out.month already set, since January and February move back to the next calendar year.
  out.year = static_cast<int>(year_of_era + era * 400 + (out.month <= 2));
}

}  // namespace

bool DateTime::is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

int64_t DateTime::ticks() const {
  // Fields are not range-checked; hour 24 simply counts as hour 0 of the next day.
  const int64_t seconds = days_from_civil(year, month, day) * kSecondsPerDay +
                          int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
  return seconds * kTicksPerSecond;
}

DateTime DateTime::from_ticks(int64_t ticks) {
  const int64_t seconds = floor_div(ticks, kTicksPerSecond);
  const int64_t days = floor_div(seconds, kSecondsPerDay);
  // Lies in 0..86399 even for negative ticks: tick -1 falls in second 86399 of day -1, which is
  // 23:59:59.
  const int64_t in_day = seconds - days * kSecondsPerDay;
  DateTime t;
  civil_from_days(days, t);
  t.hour = static_cast<int>(in_day / 3600);
  t.minute = static_cast<int>(in_day / 60 % 60);
  t.second = static_cast<int>(in_day % 60);
  return t;
}

int DateTime::day_of_week() const {
  // 0001-01-01 was a Monday.
  const int64_t days = days_from_civil(year, month, day);
  // A remainder in 0..6, also for negative days; day 0 gives 1, Monday.
  return static_cast<int>(days + 1 - floor_div(days + 1, 7) * 7);
}

DateTime Clock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The Windows function takes its arguments in the opposite order to the POSIX one.
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace eng

/*
 * Does the date arithmetic behind the daily screens: days cut to midnight, months as one running
 * count, and the countdown text. month_after undoes the count that month_number makes, so the two
 * must change together.
 */
#include "game/daily/daily_dates.h"

#include <cstdio>

#include "engine/kv_store.h"
#include "engine/world.h"
#include "game/progress/save_load.h"
#include "game/ui/menu_widgets.h"

namespace grimstep {

namespace {
constexpr int kMonths = 12;
constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr const char* kMonthIds[kMonths] = {"JAN", "FEB", "MAR",  "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEPT", "OCT", "NOV", "DEC"};
}  // namespace

eng::DateTime day_of(const eng::DateTime& t) { return {t.year, t.month, t.day}; }

bool same_day(const eng::DateTime& a, const eng::DateTime& b) { return day_of(a) == day_of(b); }

eng::DateTime day_in_month(const eng::DateTime& t, int day) { return {t.year, t.month, day}; }

// December 2017 is month 24215; one more gives 24216, which splits into year 2018 and remainder 0,
// so January.
eng::DateTime month_after(const eng::DateTime& t, int months) {
  const int n = month_number(t) + months;
  return {n / kMonths, n % kMonths + 1, 1};
}

int month_number(const eng::DateTime& t) { return t.year * kMonths + t.month - 1; }

// Turns a week counted from Sunday as 0 into one from Monday: Sunday 0 becomes 6, Monday 1 becomes
// 0.
int weekday_from_monday(const eng::DateTime& t) { return (t.day_of_week() + 6) % 7; }

std::string month_name(int month) {
  if (month < 1 || month > kMonths) return "null";
  return localized(kMonthIds[month - 1]);
}

std::string short_year(int year) {
  const int y = year % 100;
  return (y < 10 ? "0" : "") + std::to_string(y);
}

// At midnight exactly this reads 24:00:00, and at 23:59:30 it reads 00:00:30.
std::string time_to_midnight(const eng::DateTime& now) {
  const int left = kSecondsPerDay - (now.hour * 3600 + now.minute * 60 + now.second);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
  return text;
}

bool daily_won(eng::World& world, const eng::DateTime& date) {
  const eng::KvStore* store = world.store();
  return store && store->has(save_load::daily_key(date));
}

}  // namespace grimstep

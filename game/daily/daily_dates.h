#pragma once
// The dates of the daily challenge: days without their time, the month names
// of the selected language, the countdown to the next daily, won dates.

#include <string>

#include "engine/clock.h"

namespace eng {
class World;
}

namespace grimstep {

// The day of `t` at midnight.
eng::DateTime day_of(const eng::DateTime& t);
bool same_day(const eng::DateTime& a, const eng::DateTime& b);
// Day `day` of the month that `t` lies in, at midnight.
eng::DateTime day_in_month(const eng::DateTime& t, int day);
// The first day of the month `months` months after the one `t` lies in.
eng::DateTime month_after(const eng::DateTime& t, int months);
// Months counted from year 0, to compare months.
int month_number(const eng::DateTime& t);
// 0 for Monday .. 6 for Sunday: the calendar's columns.
int weekday_from_monday(const eng::DateTime& t);

// The short name of month 1..12 in the selected language; "null" otherwise.
std::string month_name(int month);
// The last two digits of the year, as in "'17".
std::string short_year(int year);
// "hh:mm:ss" left from `now` to the next midnight.
std::string time_to_midnight(const eng::DateTime& now);

// The daily of that date has been won (its key is in the player's store).
bool daily_won(eng::World& world, const eng::DateTime& date);

}  // namespace grimstep

#pragma once
// Calendar date and time of day, with a clock that tests can fix.
//
// Dates follow the proleptic Gregorian calendar (Gregorian rules extended
// back to year 1), the same calendar the usual "ticks" count uses.

#include <cstdint>
#include <memory>

namespace eng {

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // 100-nanosecond ticks since 0001-01-01 00:00, the usual "ticks" count.
  int64_t ticks() const;
  // The date and time of a tick count; the part below one second is dropped.
  static DateTime from_ticks(int64_t ticks);
  int day_of_week() const;  // 0 = Sunday
  // 28 to 31; 0 for a month outside 1..12.
  static int days_in_month(int year, int month);
  static bool is_leap_year(int year);
  bool operator==(const DateTime&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const;  // local time
};

// Always answers the time it was given; for tests and replays.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t) : t_(t) {}
  DateTime now() const override { return t_; }
  void set(DateTime t) { t_ = t; }

 private:
  DateTime t_;
};

}  // namespace eng

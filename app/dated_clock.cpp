/*
 * Shifts the engine's clock by a whole number of days fixed at construction, so the date still
 * advances at midnight.
 */
#include "app/dated_clock.h"

namespace app {

namespace {
eng::DateTime date_only(const eng::DateTime& t) { return {t.year, t.month, t.day}; }
}  // namespace

DatedClock::DatedClock(const eng::DateTime& date)
    : shift_(date_only(date).ticks() - date_only(eng::Clock::now()).ticks()) {}

eng::DateTime DatedClock::now() const {
  // The qualified call reaches the base clock; a plain now() would call itself without end.
  return eng::DateTime::from_ticks(eng::Clock::now().ticks() + shift_);
}

eng::DateTime noon_of(const eng::DateTime& date) {
  return {date.year, date.month, date.day, 12, 0, 0};
}

}  // namespace app

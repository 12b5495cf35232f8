#pragma once
// The clock of a run started with --date: the real time of day on the given
// date, so that the daily challenge of any date can be played, and midnight
// still comes when it comes.

#include <cstdint>

#include "engine/clock.h"

namespace app {

class DatedClock : public eng::Clock {
 public:
  explicit DatedClock(const eng::DateTime& date);
  eng::DateTime now() const override;

 private:
  int64_t shift_ = 0;  // ticks from the real date to the given one
};

// A headless play's date: noon of the given day, the same every run.
eng::DateTime noon_of(const eng::DateTime& date);

}  // namespace app

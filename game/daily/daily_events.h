#pragma once
// Points the rows of the daily challenge's events at their handlers.

#include "game/core/event_table.h"

namespace grimstep {

void register_daily_events(event_rows& rows);

}  // namespace grimstep

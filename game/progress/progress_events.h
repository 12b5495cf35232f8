#pragma once
// Points the rows of the evacuation's events at their handlers.

#include "game/core/event_table.h"

namespace grimstep {

void register_progress_events(event_rows& rows);

}  // namespace grimstep

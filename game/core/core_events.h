#pragma once
// Points the rows of the board's own events at their handlers: moves, slides and the small handlers
// of the game manager.

#include "game/core/event_table.h"

namespace grimstep {

void register_core_events(event_rows& rows);

}  // namespace grimstep

#pragma once
// Points the rows of the level change, death and checkpoint events at their handlers.

#include "game/core/event_table.h"

namespace grimstep {

void register_flow_events(event_rows& rows);

}  // namespace grimstep

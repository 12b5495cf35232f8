#pragma once
// Points the rows of the level objects' events at their handlers: gates,
// boxes, walls and holes, floor hazards, teleports and droppers.

#include "game/core/event_table.h"

namespace grimstep {

void register_objects_events(event_rows& rows);

}  // namespace grimstep

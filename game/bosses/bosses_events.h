#pragma once
// Points the rows of the boss fights' events at their handlers.

#include "game/core/event_table.h"

namespace grimstep {

void register_bosses_events(event_rows& rows);

}  // namespace grimstep

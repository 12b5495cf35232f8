#pragma once
// Points the rows of the actors' events at their handlers: the AI turn, attacks, life checks,
// explosions, aims, victims and hiders.

#include "game/core/event_table.h"

namespace grimstep {

void register_actors_events(event_rows& rows);

}  // namespace grimstep

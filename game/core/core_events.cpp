/*
 * Points four event rows at their handlers by name; a name that has no row throws during
 * registration, leaving the later rows unset.
 */
#include "game/core/core_events.h"

#include "game/core/manager_events.h"
#include "game/core/move_events.h"

namespace grimstep {

void register_core_events(event_rows& rows) {
  set_event_handler(rows, "EV_move", EV_move);
  set_event_handler(rows, "EV_velocity", EV_velocity);
  set_event_handler(rows, "EV_pause", EV_pause);
  set_event_handler(rows, "EV_set_sound_old_stat", EV_set_sound_old_stat);
}

}  // namespace grimstep

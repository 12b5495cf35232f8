/*
 * Ties five event names in the table it is given to the functions of level_events.h, each name
 * spelled exactly like its function.
 */
#include "game/flow/flow_events.h"

#include "game/flow/level_events.h"

namespace grimstep {

void register_flow_events(event_rows& rows) {
  set_event_handler(rows, "EV_load_level", EV_load_level);
  set_event_handler(rows, "EV_fade_on", EV_fade_on);
  set_event_handler(rows, "EV_fade_off", EV_fade_off);
  set_event_handler(rows, "EV_show_dead_screen", EV_show_dead_screen);
  set_event_handler(rows, "EV_checkpoints", EV_checkpoints);
}

}  // namespace grimstep

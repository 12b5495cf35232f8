/*
 * Binds the event names of both boss fights to their handler functions in the given table. Events
 * are queued by name, so a string here must stay the same as the one passed when queuing.
 */
#include "game/bosses/bosses_events.h"

#include "game/bosses/boss_events.h"

namespace grimstep {

void register_bosses_events(event_rows& rows) {
  set_event_handler(rows, "EV_boss1_add_child", EV_boss1_add_child);
  set_event_handler(rows, "EV_boss_stay_frame", EV_boss_stay_frame);
  set_event_handler(rows, "EV_boss_dead", EV_boss_dead);
  set_event_handler(rows, "EV_boss2_start", EV_boss2_start);
  set_event_handler(rows, "EV_boss2_start_fall_culldown", EV_boss2_start_fall_culldown);
  set_event_handler(rows, "EV_boss2_end_fall_culldown", EV_boss2_end_fall_culldown);
  set_event_handler(rows, "EV_boss2_attak", EV_boss2_attak);
  set_event_handler(rows, "EV_boss1_end_switch_to_eye", EV_boss1_end_switch_to_eye);
  set_event_handler(rows, "EV_boss2_dead", EV_boss2_dead);
}

}  // namespace grimstep

/*
 * Connects four event rows of the caller's table to the evacuation handlers, each row found by a
 * text name that equals its handler's function name.
 */
#include "game/progress/progress_events.h"

#include "game/progress/evacuation_events.h"

namespace grimstep {

void register_progress_events(event_rows& rows) {
  set_event_handler(rows, "EV_check_EPoint_targets", EV_check_EPoint_targets);
  set_event_handler(rows, "EV_show_evacuation_point", EV_show_evacuation_point);
  set_event_handler(rows, "EV_start_evacuation", EV_start_evacuation);
  set_event_handler(rows, "EV_fin_level_after_pause", EV_fin_level_after_pause);
}

}  // namespace grimstep

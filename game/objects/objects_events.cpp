#include "game/objects/objects_events.h"

#include "game/objects/burning_places.h"
#include "game/objects/mines.h"

namespace grimstep {

void register_objects_events(event_rows& rows) {
  set_event_handler(rows, "EV_mine_timer_bang", EV_mine_timer_bang);
  set_event_handler(rows, "EV_mine_bang", EV_mine_bang);
  set_event_handler(rows, "EV_check_mines_visible", EV_check_mines_visible);
  set_event_handler(rows, "EV_start_burning_place", EV_start_burning_place);
  set_event_handler(rows, "EV_check_burning_place", EV_check_burning_place);
}

}  // namespace grimstep

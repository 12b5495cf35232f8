/*
 * Ties the EV_open_lab row to the laboratory's handler for it.
 */
#include "game/ui/ui_events.h"

#include "game/ui/laboratory.h"

namespace grimstep {

void register_ui_events(event_rows& rows) {
  set_event_handler(rows, "EV_open_lab", laboratory::EV_open_lab);
}

}  // namespace grimstep

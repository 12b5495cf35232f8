#include "game/content/content_events.h"

#include "game/content/lvl_66_boss3.h"
#include "game/content/lvl_66_end.h"
#include "game/content/trigger.h"

namespace grimstep {

void register_content_events(event_rows& rows) {
  set_event_handler(rows, "EV_check_triggers", EV_check_triggers);
  set_event_handler(rows, "EV_boss3_start", EV_boss3_start);
  set_event_handler(rows, "EV_boss3_end", EV_boss3_end);
  set_event_handler(rows, "EV_fingame_start", EV_fingame_start);
  set_event_handler(rows, "EV_level_66_end_close", EV_level_66_end_close);
}

}  // namespace grimstep

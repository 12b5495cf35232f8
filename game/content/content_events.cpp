#include "game/content/content_events.h"

#include "game/content/cinematic_end.h"
#include "game/content/level_01.h"
#include "game/content/trigger.h"

namespace grimstep {

void register_content_events(event_rows& rows) {
  set_event_handler(rows, "EV_check_triggers", EV_check_triggers);
  set_event_handler(rows, "EV_end_cinematic", EV_end_cinematic);
  set_event_handler(rows, "EV_level_01_start", EV_level_01_start);
  set_event_handler(rows, "EV_level_01_end", EV_level_01_end);
}

}  // namespace grimstep

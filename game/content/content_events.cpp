#include "game/content/content_events.h"

#include "game/content/trigger.h"

namespace grimstep {

void register_content_events(event_rows& rows) { set_event_handler(rows, "EV_check_triggers", EV_check_triggers); }

}  // namespace grimstep

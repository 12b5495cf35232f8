/*
 * Fetches the event table once and passes the same rows through nine subsystem registrars, core
 * first. A new subsystem needs its own call here before its events get handlers, as the flow
 * events do through register_flow_events.
 */
#include "game/game_events.h"

#include "game/actors/actors_events.h"
#include "game/bosses/bosses_events.h"
#include "game/content/content_events.h"
#include "game/core/core_events.h"
#include "game/core/event_table.h"
#include "game/daily/daily_events.h"
#include "game/flow/flow_events.h"
#include "game/objects/objects_events.h"
#include "game/progress/progress_events.h"
#include "game/ui/ui_events.h"

namespace grimstep {

void register_game_events() {
  event_rows& rows = event_table();
  register_core_events(rows);
  register_actors_events(rows);
  register_objects_events(rows);
  register_progress_events(rows);
  register_ui_events(rows);
  register_content_events(rows);
  register_bosses_events(rows);
  register_daily_events(rows);
  register_flow_events(rows);
}

}  // namespace grimstep

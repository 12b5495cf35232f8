/*
 * Connects the scripted levels' event names to the functions that play them, from level openings
 * and endings to the trigger check and the cinematic's close. Events are queued by name, so a
 * string here has to match the one used when queuing: catch_ene_eye_lvl, for example, adds
 * EV_lvl_eye_catch_fin1part and EV_lvl_eye_catch_fin2part by these exact spellings.
 */
#include "game/content/content_events.h"

#include "game/content/ene_eye_fin_lvl.h"
#include "game/content/eye_catch_finale.h"
#include "game/content/level_46_start.h"
#include "game/content/turn_end_actions.h"
#include "game/content/lvl_66_boss3.h"
#include "game/content/lvl_66_end.h"
#include "game/content/cinematic_end.h"
#include "game/content/level_01.h"
#include "game/content/trigger.h"

namespace grimstep {

void register_content_events(event_rows& rows) {
  set_event_handler(rows, "EV_check_triggers", EV_check_triggers);
  set_event_handler(rows, "EV_Invoke_lvl_special", EV_Invoke_lvl_special);
  set_event_handler(rows, "EV_level_46_start", EV_level_46_start);
  set_event_handler(rows, "EV_lvl_eye_catch_fin1part", EV_lvl_eye_catch_fin1part);
  set_event_handler(rows, "EV_lvl_eye_catch_fin2part", EV_lvl_eye_catch_fin2part);
  set_event_handler(rows, "EV_ene_eye_fin_lvl", EV_ene_eye_fin_lvl);
  set_event_handler(rows, "EV_boss3_start", EV_boss3_start);
  set_event_handler(rows, "EV_boss3_end", EV_boss3_end);
  set_event_handler(rows, "EV_fingame_start", EV_fingame_start);
  set_event_handler(rows, "EV_level_66_end_close", EV_level_66_end_close);
  set_event_handler(rows, "EV_end_cinematic", EV_end_cinematic);
  set_event_handler(rows, "EV_level_01_start", EV_level_01_start);
  set_event_handler(rows, "EV_level_01_end", EV_level_01_end);
}

}  // namespace grimstep

#include "game/actors/actors_events.h"

#include "game/actors/ai_events.h"
#include "game/actors/aim.h"
#include "game/actors/ene_attack.h"
#include "game/actors/explosions.h"
#include "game/actors/hero_attack.h"
#include "game/actors/life_checks.h"
#include "game/actors/victim_events.h"

namespace grimstep {

void register_actors_events(event_rows& rows) {
  set_event_handler(rows, "EV_AI_start", EV_AI_start);
  set_event_handler(rows, "EV_AI_end", EV_AI_end);
  set_event_handler(rows, "EV_hero_attak", EV_hero_attak);
  set_event_handler(rows, "EV_ene_attak", EV_ene_attak);
  set_event_handler(rows, "EV_check_npc_lifes", EV_check_npc_lifes);
  set_event_handler(rows, "EV_bang", EV_bang);
  set_event_handler(rows, "EV_bangs_on_death", EV_bangs_on_death);
  set_event_handler(rows, "EV_check_burning", EV_check_burning);
  set_event_handler(rows, "EV_show_aims", EV_show_aims);
  set_event_handler(rows, "EV_check_hiders", EV_check_hiders);
  set_event_handler(rows, "EV_all_victim_allert", EV_all_victim_allert);
  set_event_handler(rows, "EV_show_sign", EV_show_sign);
}

}  // namespace grimstep

/*
 * Binds event names to the free functions that carry them out, working on the row table its caller
 * hands in. The names are plain strings matched at run time, so the compiler can't catch a
 * mismatch: each has to keep its spelling, odd ones such as "EV_hero_attak" included, wherever the
 * event is queued by name.
 */
#include "game/actors/actors_events.h"

#include "game/actors/ai_events.h"
#include "game/actors/aim.h"
#include "game/actors/ene_attack.h"
#include "game/actors/explosions.h"
#include "game/actors/eye_poison.h"
#include "game/actors/hero_attack.h"
#include "game/actors/hidden_enemies.h"
#include "game/actors/life_checks.h"
#include "game/actors/sleeping.h"
#include "game/actors/sucker.h"
#include "game/actors/victim_events.h"

namespace grimstep {

// Handlers share one signature and receive the queue itself. EV_AI_start, EV_AI_end and
// EV_show_aims each call next_EV() on every path, early exits included, because moving on is left
// to them.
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
  set_event_handler(rows, "EV_check_hiden_ene", EV_check_hiden_ene);
  set_event_handler(rows, "EV_show_hiden_ene_focus", EV_show_hiden_ene_focus);
  set_event_handler(rows, "EV_sucker_morphing", EV_sucker_morphing);
  set_event_handler(rows, "EV_eye_poison", EV_eye_poison);
  set_event_handler(rows, "EV_eye_poison_morph", EV_eye_poison_morph);
  set_event_handler(rows, "EV_check_ENES_EYE", EV_check_ENES_EYE);
  set_event_handler(rows, "EV_start_sleeping", EV_start_sleeping);
}

}  // namespace grimstep

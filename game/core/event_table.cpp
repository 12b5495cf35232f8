/*
 * Maps event names to handler functions in one shared table that lives for the whole run. Rows
 * begin with a handler that ends its event at once, registration overwrites handlers by name, and
 * the queue looks the name up again on each dispatch. Registration therefore has to come before
 * the events it serves are dispatched, or they end without effect. Both lookups scan from the top
 * and stop at the first match, so names need to be unique.
 */
#include "game/core/event_table.h"

#include <stdexcept>
#include <string>

#include "game/core/events.h"

namespace grimstep {

// Because next_EV asks for another pass, a chain of such events is used up within one frame: three
// of them in front of an EV_pause add no waiting.
void end_pending_event(events& ev) { ev.next_EV(); }

// Every row starts with the default handler; each folder's register_*_events
// points the rows of the events it plays at its own handlers.
event_rows& event_table() {
  // Built on the first call and then shared, so a handler replaced through the returned reference
  // stays replaced for later lookups. The array has event_count slots: more rows than that fail to
  // compile, while fewer leave slots with an empty name and a null handler, so event_count has to
  // change with the list.
  static event_rows rows{{
      {"EV_move", end_pending_event},
      {"EV_AI_start", end_pending_event},
      {"EV_AI_end", end_pending_event},
      {"EV_hero_attak", end_pending_event},
      {"EV_ene_attak", end_pending_event},
      {"EV_check_npc_lifes", end_pending_event},
      {"EV_bang", end_pending_event},
      {"EV_velocity", end_pending_event},
      {"EV_bangs_on_death", end_pending_event},
      {"EV_check_burning", end_pending_event},
      {"EV_check_gates", end_pending_event},
      {"EV_show_aims", end_pending_event},
      {"EV_phase_obj_from_box", end_pending_event},
      {"EV_check_burning_place", end_pending_event},
      {"EV_start_burning_place", end_pending_event},
      {"EV_check_EPoint_targets", end_pending_event},
      {"EV_show_evacuation_point", end_pending_event},
      {"EV_start_evacuation", end_pending_event},
      {"EV_check_hiders", end_pending_event},
      {"EV_sucker_morphing", end_pending_event},
      {"EV_check_hiden_ene", end_pending_event},
      {"EV_check_broken_places", end_pending_event},
      {"EV_checkpoints", end_pending_event},
      {"EV_box_shuffle_content", end_pending_event},
      {"EV_rebuild_walls_and_holes", end_pending_event},
      {"EV_show_dead_screen", end_pending_event},
      {"EV_check_triggers", end_pending_event},
      {"EV_boss1_add_child", end_pending_event},
      {"EV_boss_dead", end_pending_event},
      {"EV_show_hiden_ene_focus", end_pending_event},
      {"EV_win_daily", end_pending_event},
      {"EV_show_continue_daily", end_pending_event},
      {"EV_fade_off", end_pending_event},
      {"EV_fade_on", end_pending_event},
      {"EV_load_level", end_pending_event},
      {"EV_open_daily", end_pending_event},
      {"EV_shake_closed_dail", end_pending_event},
      {"EV_open_lab", end_pending_event},
      {"EV_dailypoints", end_pending_event},
      {"EV_boss_stay_frame", end_pending_event},
      {"EV_level_01_start", end_pending_event},
      {"EV_level_01_end", end_pending_event},
      {"EV_pause", end_pending_event},
      {"EV_end_cinematic", end_pending_event},
      {"EV_mine_timer_bang", end_pending_event},
      {"EV_mine_bang", end_pending_event},
      {"EV_check_mines_visible", end_pending_event},
      {"EV_ground_block_activate", end_pending_event},
      {"EV_eye_poison", end_pending_event},
      {"EV_eye_poison_morph", end_pending_event},
      {"EV_check_ENES_EYE", end_pending_event},
      {"EV_ene_eye_fin_lvl", end_pending_event},
      {"EV_fin_level_after_pause", end_pending_event},
      {"EV_all_victim_allert", end_pending_event},
      {"EV_Invoke_lvl_special", end_pending_event},
      {"EV_lvl_eye_catch_fin1part", end_pending_event},
      {"EV_lvl_eye_catch_fin2part", end_pending_event},
      {"EV_boss2_end_fall_culldown", end_pending_event},
      {"EV_boss2_start_fall_culldown", end_pending_event},
      {"EV_boss2_attak", end_pending_event},
      {"EV_boss2_start", end_pending_event},
      {"EV_boss2_dead", end_pending_event},
      {"EV_boss1_end_switch_to_eye", end_pending_event},
      {"EV_set_sound_old_stat", end_pending_event},
      {"EV_teleportation", end_pending_event},
      {"EV_start_sleeping", end_pending_event},
      {"EV_show_sign", end_pending_event},
      {"EV_manual_update_aim", end_pending_event},
      {"EV_boss3_start", end_pending_event},
      {"EV_boss3_end", end_pending_event},
      {"EV_fingame_start", end_pending_event},
      {"EV_level_66_end_close", end_pending_event},
      {"EV_level_46_start", end_pending_event},
  }};
  return rows;
}

void set_event_handler(event_rows& rows, std::string_view name, event_handler handler) {
  for (event_row& row : rows)
    if (row.name == name) {
      row.handler = handler;
      return;
    }
  // The name is copied into a std::string because a literal cannot be joined to a string_view with
  // +.
  throw std::invalid_argument("no event row is named " + std::string(name));
}

event_handler find_event_handler(std::string_view name) {
  for (const event_row& row : event_table())
    if (row.name == name) return row.handler;
  // A null result differs from the default handler: control_events then returns without next_EV,
  // so an event with an unknown name stays at the head and blocks those behind it.
  return nullptr;
}

}  // namespace grimstep

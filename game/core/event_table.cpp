#include "game/core/event_table.h"

#include "game/actors/ai_events.h"
#include "game/actors/aim.h"
#include "game/actors/ene_attack.h"
#include "game/actors/explosions.h"
#include "game/actors/hero_attack.h"
#include "game/actors/life_checks.h"
#include "game/actors/victim_events.h"
#include "game/core/event_handlers_pending.h"
#include "game/flow/level_events.h"
#include "game/core/move_events.h"
#include "game/progress/evacuation_events.h"
#include "game/ui/nui.h"

namespace grimstep {

// A subsystem takes over an event by pointing its row at its own handler
// (and including the header that declares it).
std::array<event_row, event_count>& event_table() {
  static std::array<event_row, event_count> rows{{
      {"EV_move", EV_move},
      {"EV_AI_start", EV_AI_start},
      {"EV_AI_end", EV_AI_end},
      {"EV_hero_attak", EV_hero_attak},
      {"EV_ene_attak", EV_ene_attak},
      {"EV_check_npc_lifes", EV_check_npc_lifes},
      {"EV_bang", EV_bang},
      {"EV_velocity", EV_velocity},
      {"EV_bangs_on_death", EV_bangs_on_death},
      {"EV_check_burning", EV_check_burning},
      {"EV_check_gates", end_pending_event},
      {"EV_show_aims", EV_show_aims},
      {"EV_phase_obj_from_box", end_pending_event},
      {"EV_check_burning_place", end_pending_event},
      {"EV_start_burning_place", end_pending_event},
      {"EV_check_EPoint_targets", EV_check_EPoint_targets},
      {"EV_show_evacuation_point", EV_show_evacuation_point},
      {"EV_start_evacuation", EV_start_evacuation},
      {"EV_check_hiders", EV_check_hiders},
      {"EV_sucker_morphing", end_pending_event},
      {"EV_check_hiden_ene", end_pending_event},
      {"EV_check_broken_places", end_pending_event},
      {"EV_checkpoints", EV_checkpoints},
      {"EV_box_shuffle_content", end_pending_event},
      {"EV_rebuild_walls_and_holes", end_pending_event},
      {"EV_show_dead_screen", EV_show_dead_screen},
      {"EV_check_triggers", end_pending_event},
      {"EV_boss1_add_child", end_pending_event},
      {"EV_boss_dead", end_pending_event},
      {"EV_show_hiden_ene_focus", end_pending_event},
      {"EV_win_daily", end_pending_event},
      {"EV_show_continue_daily", end_pending_event},
      {"EV_fade_off", EV_fade_off},
      {"EV_fade_on", EV_fade_on},
      {"EV_load_level", EV_load_level},
      {"EV_open_daily", end_pending_event},
      {"EV_shake_closed_dail", end_pending_event},
      {"EV_open_lab", nui::EV_open_lab},
      {"EV_dailypoints", end_pending_event},
      {"EV_boss_stay_frame", end_pending_event},
      {"EV_level_01_start", end_pending_event},
      {"EV_level_01_end", end_pending_event},
      {"EV_pause", EV_pause},
      {"EV_end_cinematic", end_pending_event},
      {"EV_mine_timer_bang", end_pending_event},
      {"EV_mine_bang", end_pending_event},
      {"EV_check_mines_visible", end_pending_event},
      {"EV_ground_block_activate", end_pending_event},
      {"EV_eye_poison", end_pending_event},
      {"EV_eye_poison_morph", end_pending_event},
      {"EV_check_ENES_EYE", end_pending_event},
      {"EV_ene_eye_fin_lvl", end_pending_event},
      {"EV_fin_level_after_pause", EV_fin_level_after_pause},
      {"EV_all_victim_allert", EV_all_victim_allert},
      {"EV_Invoke_lvl_special", end_pending_event},
      {"EV_lvl_eye_catch_fin1part", end_pending_event},
      {"EV_lvl_eye_catch_fin2part", end_pending_event},
      {"EV_boss2_end_fall_culldown", end_pending_event},
      {"EV_boss2_start_fall_culldown", end_pending_event},
      {"EV_boss2_attak", end_pending_event},
      {"EV_boss2_start", end_pending_event},
      {"EV_boss2_dead", end_pending_event},
      {"EV_boss1_end_switch_to_eye", end_pending_event},
      {"EV_set_sound_old_stat", EV_set_sound_old_stat},
      {"EV_teleportation", end_pending_event},
      {"EV_start_sleeping", end_pending_event},
      {"EV_show_sign", EV_show_sign},
      {"EV_manual_update_aim", end_pending_event},
      {"EV_boss3_start", end_pending_event},
      {"EV_boss3_end", end_pending_event},
      {"EV_fingame_start", end_pending_event},
      {"EV_level_66_end_close", end_pending_event},
      {"EV_level_46_start", end_pending_event},
  }};
  return rows;
}

event_handler find_event_handler(std::string_view name) {
  for (const event_row& row : event_table())
    if (row.name == name) return row.handler;
  return nullptr;
}

}  // namespace grimstep

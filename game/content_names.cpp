#include "game/content_names.h"

#include <algorithm>
#include <array>

#include "game/core/kinds.h"

namespace grimstep {

namespace {

using enum ContentKind;

constexpr std::array kNames = {
    // Sounds: clips of the main scene's clip library.
    // The bosses' own sounds that no template names.
    ContentName{sound, "boss1_dead_start"},  // the beaten flyer groans
    ContentName{sound, "boss2_start"},  // the flyer takes off
    ContentName{sound, "boss2_fall"},  // the flyer is knocked down
    ContentName{sound, "boss2_wake_up"},  // the flyer rises again
    ContentName{sound, "boss2_attack"},  // the flyer slams the ground
    ContentName{sound, "boss2_morph"},  // the eye is back in the carcass
    ContentName{sound, "boss2_eye"},  // the carcass's eye opens
    ContentName{sound, "hit_body"},  // a boss's blow lands
    ContentName{sound, "airdrop"},  // a dropper drops a new thing from the sky
    ContentName{sound, "bang"},  // an explosion
    ContentName{sound, "bloob_fall"},  // a revealed hidden enemy lands
    ContentName{sound, "bloob_fotstep"},  // an enemy squelches near the camera
    ContentName{sound, "burning_place_start"},  // a burning place flares up, as loud as it is near the hero
    ContentName{sound, "burning_start"},  // a shotgun hit sets a burnable object on fire
    ContentName{sound, "click"},  // a screen group is shown, a button is pressed
    ContentName{sound, "console_bip"},  // a console blinks while its hack plays out
    ContentName{sound, "console_success"},  // a hacked console unlocks
    ContentName{sound, "coin"},  // an infinity box hands out the grenade's power-up
    ContentName{sound, "copter_start"},   // a level is loaded by name
    ContentName{sound, "copter_turn_up"},  // the first level's copter starts its engine
    ContentName{sound, "earthsquake"},  // the ground shakes as the first level opens
    ContentName{sound, "daily_close"},  // a console refuses a failed hack; the closed daily button is tapped
    ContentName{sound, "daily_pump"},  // the daily's pump fires: the day is won
    ContentName{sound, "dynamite_start"},  // a dynamite fuse is lit
    ContentName{sound, "dynamite_timer"},  // a lit dynamite ticks down, pitched by the count
    ContentName{sound, "egg_crack"},  // an egg of the nest is hit and holds
    ContentName{sound, "enedrop_emit"},  // an enemy climbs out of a hole
    ContentName{sound, "eating"},  // an infinity box restores the hero's lives
    ContentName{sound, "energy"},  // a battery arrives on its socket
    ContentName{sound, "eye_born"},  // poisoned enemies turn into eyes
    ContentName{sound, "eye_poof"},  // a poison burst
    ContentName{sound, "fin_lvl"},  // the finish screen opens
    ContentName{sound, "gate_close"},
    ContentName{sound, "gate_open"},
    ContentName{sound, "get_checkpoint"},  // a checkpoint is taken or a hint bought
    ContentName{sound, "hit_good_npc"},  // the hacking ball strikes a wall without points
    ContentName{sound, "ground_break"},  // broken floor gives way; a ground block fills a hole
    ContentName{sound, "jelly_alarm"},  // an enemy spots a target
    ContentName{sound, "jelly_wave_start"},  // the daily jelly wave starts rising
    ContentName{sound, "item_grenade"},  // an infinity box hands out grenades
    ContentName{sound, "item_jetpack"},  // an infinity box hands out the jetpack or its power-up
    ContentName{sound, "jetpack"},  // the hero takes off with the jetpack
    ContentName{sound, "jetpack_charging"},  // a charging place refills the jetpack
    ContentName{sound, "kv7_link_hit"},  // the hacking ball takes a point off a wall
    ContentName{sound, "load_gun"},  // the shotgun reloads one shell at a turn's end
    ContentName{sound, "mine_timer"},  // a mine's fuse; a dynamite's last tick
    ContentName{sound, "open_new_stuff"},  // a character is bought  // a dynamite runs out
    ContentName{sound, "photo_selfie"},  // the pad's confirm takes a photo
    ContentName{sound, "move_obj"},       // a pushed or swapped object starts moving
    ContentName{sound, "shotgun_fire"},  // the hero fires the shotgun
    ContentName{sound, "shotgun_fire_pup"},  // the hero fires the powered shotgun
    ContentName{sound, "shotgun_powerup"},  // an infinity box hands out the shotgun's power-up
    ContentName{sound, "smoke_bomb_start"},  // an evacuation point is revealed
    ContentName{sound, "step_1"},         // hero and victim steps, one of six at random
    ContentName{sound, "step_2"},
    ContentName{sound, "step_3"},
    ContentName{sound, "step_4"},
    ContentName{sound, "step_5"},
    ContentName{sound, "step_6"},
    ContentName{sound, "eye_generator"},  // the eye generator wakes
    ContentName{sound, "tube"},  // a steered eye goes down the drain
    ContentName{sound, "teleport_end"},  // the hero arrives through a teleport
    ContentName{sound, "teleport_start"},  // the hero steps into a teleport
    ContentName{sound, "throwing"},  // the hero throws a grenade; a conveyor pushes; the hacking square turns
    ContentName{sound, "victim_find_target"},  // a victim meets the hero; the chime of signs, alarms and console hints
    ContentName{sound, "victims_find_hero"},  // the rescued figures of the closing scene greet the hero
    ContentName{sound, "wall_break"},  // walls break; the powered jetpack lands

    // Effects: particle emitters under the game manager's effect pool.
    ContentName{effect, "add_checkpoint"},  // a checkpoint is taken
    ContentName{effect, "add_coin"},  // pick-ups burst "add_" plus the item's name
    ContentName{effect, "add_grenade"},
    ContentName{effect, "add_grenade_powerUP"},
    ContentName{effect, "add_health"},
    ContentName{effect, "add_jetpack"},
    ContentName{effect, "add_jetpack_powerUP"},
    ContentName{effect, "add_plus"},  // the plus sign over every pick-up
    ContentName{effect, "add_shotgun"},
    ContentName{effect, "add_shotgun_powerUP"},
    ContentName{effect, "bang"},  // an explosion: burst, small burst, scorch, glow and ring
    ContentName{effect, "bang_eye"},  // a poison burst, and a sucker spat out by a poisonous target
    ContentName{effect, "bang_eye_small"},
    ContentName{effect, "bang_glow"},
    ContentName{effect, "bang_small"},
    ContentName{effect, "bang_trail"},
    ContentName{effect, "bang_wave"},
    ContentName{effect, "bloob_trail"},  // the death trail an enemy leaves unless its template names another
    ContentName{effect, "bloob_trail_eye"},  // the stain a poison burst leaves
    ContentName{effect, "blue_alarm"},  // the mark over a victim that meets the hero
    ContentName{effect, "blue_question"},  // a locked console asks the hero for a follower
    ContentName{effect, "boss1_add_child"},  // an enemy climbs out of a hole
    ContentName{effect, "box_pieces"},  // a box breaks
    ContentName{effect, "burning"},  // a burning object's flames and glow
    ContentName{effect, "burning_glow"},
    ContentName{effect, "burning_place_fire"},  // a lit burning place
    ContentName{effect, "burn_eye"},  // the flame over an enemy turning into an eye
    ContentName{effect, "crack_wall_pieces"},  // a breakable wall falls
    ContentName{effect, "dead_effect"},  // the hit on the cell an item strikes
    ContentName{effect, "dust"},  // a breakable wall falls
    ContentName{effect, "dust_floor"},  // the powered jetpack lands; floor gives way, a hole is filled, a revealed enemy lands
    ContentName{effect, "energy"},  // sparks of a teleport or a battery arriving; a charging place refills
    ContentName{effect, "gilz"},  // a spent shotgun shell
    ContentName{effect, "glow"},  // the muzzle glow of a shot or a throw
    ContentName{effect, "hack"},  // the sparks of a console playing out its hack
    ContentName{effect, "hero_shoot"},  // the muzzle flash of a shot or a throw
    ContentName{effect, "hero_shoot2"},
    ContentName{effect, "kill_blob"},  // a sucker swallows its target
    ContentName{effect, "kill_blob_big"},  // a boss bursts
    ContentName{effect, "jelly_bloob"},  // a dying boss quivers
    ContentName{effect, "red_alarm"},  // the mark over an enemy that spots a target
    ContentName{effect, "success"},  // a character is bought
    ContentName{effect, "victim_heart"},  // hearts over the rescued figures of the closing scene
    ContentName{effect, "zzz"},  // sleep puffs over the hero

    // Templates: the kinds of enemy, which the daily building blocks and the
    // bosses create by name.
    ContentName{template_object, "mops"},
    ContentName{template_object, "sucker"},
    ContentName{template_object, "sucker_spider"},
    ContentName{template_object, "spider"},
    ContentName{template_object, "kraken"},
    ContentName{template_object, "kraken_spider"},
    ContentName{template_object, "exploder"},
    // Broken floor leaves a hole.
    ContentName{template_object, "hole"},
    ContentName{template_object, "eye"},  // what a poisoned enemy turns into
    // The pieces the daily board is built of (game/daily).
    ContentName{template_object, "dailypoint_place"},
    ContentName{template_object, "wall"},
    ContentName{template_object, "wall_crack"},
    ContentName{template_object, "broken_place"},
    ContentName{template_object, "door"},
    ContentName{template_object, "door_break"},
    ContentName{template_object, "door_block"},
    ContentName{template_object, "gate"},
    ContentName{template_object, "burning_place"},
    ContentName{template_object, "health"},
    ContentName{template_object, "grenade"},
    ContentName{template_object, "jetpack"},
    ContentName{template_object, "shotgun_powerUP"},
    ContentName{template_object, "grenade_powerUP"},  // also what the eye generator gives out
    ContentName{template_object, "jetpack_powerUP"},
    ContentName{template_object, "box"},
    ContentName{template_object, "iron_box"},
    ContentName{template_object, "barrel"},
    ContentName{template_object, "dynamite"},
    ContentName{template_object, "cactus"},
    ContentName{template_object, "bang_tank"},
    ContentName{template_object, "battery"},
    ContentName{template_object, "battery_place"},
    ContentName{template_object, "hider"},
    ContentName{template_object, "teleport"},
    ContentName{template_object, "mine"},
    ContentName{template_object, "mine_alert"},
    ContentName{template_object, "cars"},
    ContentName{template_object, "trigger"},
    ContentName{template_object, "trigger_autodestroy"},
    ContentName{template_object, "dummy"},
    ContentName{template_object, "daily_pump"},
    ContentName{template_object, "rnd_obj"},

    // Curves: the game manager's animation curves, sampled over a phase.
    ContentName{curve, "phase_go"},
    ContentName{curve, "phase_go_ene"},
    ContentName{curve, "phase_veloc"},
    ContentName{curve, "phase_obj_from_box"},
    ContentName{curve, "copter_evacuation_x"},
    ContentName{curve, "copter_evacuation_z"},
    ContentName{curve, "copter_rope"},
    ContentName{curve, "sucker_jump"},
    ContentName{curve, "jetpack"},
    ContentName{curve, "show_ene"},
    ContentName{curve, "NUIgroup_scx"},
    ContentName{curve, "NUIgroup_scy"},
    ContentName{curve, "NUIgroup_scx_end"},
    ContentName{curve, "NUIgroup_scy_end"},
    ContentName{curve, "ene_eye_fin_lvl"},
    ContentName{curve, "boss2_attack"},
    ContentName{curve, "boss2_falling"},

    // UI groups: screen groups of the main scene that the code shows by name;
    // each must have something to show (the content check asks).
    ContentName{ui_group, "add_coin_screen"},  // too few coins for a purchase
    ContentName{ui_group, "checkpoint_screen"},  // the offer to buy a locked checkpoint
    ContentName{ui_group, "cinematic"},
    ContentName{ui_group, "confirm_evacuation"},
    ContentName{ui_group, "controls"},
    ContentName{ui_group, "ep3_fin_msg"},  // the main menu once the third episode is done
    ContentName{ui_group, "continue_daily"},  // the daily's death: go on from its last checkpoint
    ContentName{ui_group, "daily_unlocked"},  // the daily button has opened
    ContentName{ui_group, "dead_screen"},
    ContentName{ui_group, "debug_screen"},
    ContentName{ui_group, "exit_game"},
    ContentName{ui_group, "fin_daily_screen"},
    ContentName{ui_group, "fin_level_screen"},
    ContentName{ui_group, "game_level"},
    ContentName{ui_group, "hack_panel"},  // a victim led onto a locked console
    ContentName{ui_group, "helppoint"},
    ContentName{ui_group, "cutscene"},
    ContentName{ui_group, "__tutor_run"},
    ContentName{ui_group, "lang_set"},
    ContentName{ui_group, "helppoint_shop"},
    ContentName{ui_group, "laboratory"},
    ContentName{ui_group, "main_menu"},
    ContentName{ui_group, "pause"},  // the pause button
    ContentName{ui_group, "rate_game_1"},
    ContentName{ui_group, "restart_level"},  // R or the pad's back button on the board
    ContentName{ui_group, "selfie_place"},  // a selfie spot is reached
    ContentName{ui_group, "selfie_result"},  // a photo was taken
    ContentName{ui_group, "select_hero"},  // the character select, also from the finish screen's offer
    ContentName{ui_group, "select_hero_help"},  // a gamepad's confirm on the daily abilities' hint

    // Object kinds: the names of grid and floor objects that the code
    // compares, carried by the templates of these things.
    ContentName{object_kind, kind::hero},
    ContentName{object_kind, kind::ene},
    ContentName{object_kind, kind::victim},
    ContentName{object_kind, kind::wall},
    ContentName{object_kind, kind::box},
    ContentName{object_kind, kind::door},
    ContentName{object_kind, kind::coin},
    ContentName{object_kind, kind::health},
    ContentName{object_kind, kind::evacuation_point},
    ContentName{object_kind, kind::copter},
    ContentName{object_kind, kind::ground_block},
    ContentName{object_kind, kind::hole},
    ContentName{object_kind, kind::broken_place},
    ContentName{object_kind, kind::battery},
    ContentName{object_kind, kind::battery_place},
    ContentName{object_kind, kind::charging_place},
    ContentName{object_kind, kind::mine},
    ContentName{object_kind, kind::burning_place},
    ContentName{object_kind, kind::bodypart},
    ContentName{object_kind, kind::egg},
    // Kinds whose templates come with the scripted levels and bosses.
    ContentName{kind_to_come, kind::fake_victim},
    ContentName{kind_to_come, kind::victim_ene},
};

}  // namespace

std::string_view content_kind_name(ContentKind kind) {
  switch (kind) {
    case sound: return "sound";
    case effect: return "effect";
    case template_object: return "template";
    case curve: return "curve";
    case ui_group: return "ui_group";
    case object_kind: return "kind";
    case kind_to_come: return "kind_to_come";
  }
  return "?";
}

std::span<const ContentName> content_names() { return kNames; }

bool is_content_name(ContentKind kind, std::string_view name) {
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](const ContentName& n) { return n.kind == kind && n.name == name; });
}

}  // namespace grimstep

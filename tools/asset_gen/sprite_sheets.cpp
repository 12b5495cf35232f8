/*
 * Holds the table of sprite sheets and paints them. A row gives a sheet's name, its grid, the size
 * of a tile, a text about its frames and a function that paints one frame. draw_sheet calls that
 * function once for each cell, on a canvas of its own, and pastes the tiles together row by row.
 * Because the table stores one kind of function pointer, small templates adapt painters that need
 * a further argument. The table is made on first use and then kept, so find_sheet can return
 * pointers into it.
 */
#include "tools/asset_gen/sprite_sheets.h"

#include <algorithm>

#include "tools/asset_gen/draw_aims.h"
#include "tools/asset_gen/draw_bosses.h"
#include "tools/asset_gen/draw_consoles.h"
#include "tools/asset_gen/draw_controls.h"
#include "tools/asset_gen/draw_daily_flow.h"
#include "tools/asset_gen/draw_daily.h"
#include "tools/asset_gen/draw_devices.h"
#include "tools/asset_gen/draw_effects.h"
#include "tools/asset_gen/draw_egg_nest.h"
#include "tools/asset_gen/draw_enemies.h"
#include "tools/asset_gen/draw_gates.h"
#include "tools/asset_gen/draw_hud_art.h"
#include "tools/asset_gen/draw_items.h"
#include "tools/asset_gen/draw_marks.h"
#include "tools/asset_gen/draw_menu_art.h"
#include "tools/asset_gen/draw_parachute.h"
#include "tools/asset_gen/draw_people.h"
#include "tools/asset_gen/draw_props.h"
#include "tools/asset_gen/draw_rope.h"
#include "tools/asset_gen/draw_cutscenes.h"
#include "tools/asset_gen/draw_selfie.h"
#include "tools/asset_gen/draw_scripted_levels.h"
#include "tools/asset_gen/draw_terrain.h"

namespace grimstep::assets {

namespace {

// Shared by the six hero sheets. Frames count from left to right and then down a grid of four
// columns, so 6 is the third tile of the second row. The text is not checked against the drawing,
// so a change to the poses needs a change here.
constexpr std::string_view kHeroFrames =
    "0 stand without item, 1 shotgun stand, 2 shotgun walk, 3 shotgun fire, 4 grenade stand, "
    "5 grenade walk, 6 grenade throw, 7 jetpack stand, 8 jetpack walk, 9 jetpack flight, "
    "10 knocked back, 11 dead, 12 walk without item, 13 cheer, 14 hurt, 15 asleep";
// Eight poses for the enemies' grids of four by two: 0 to 3 on the upper row, 4 to 7 on the lower.
// All enemy sheets share it, so a pose must keep its number for every kind.
constexpr std::string_view kEnemyFrames =
    "0 stay, 1 walk, 2 attack, 3 pushed, 4 fall, 5 alarmed, 6 hurt, 7 dead";
// Particle sheets: columns are the frames of a life, rows the shapes.
constexpr std::string_view kFireFrames =
    "columns: white-hot, fireball, breaking flames, smoke; two rows of lumps";
// For a grid of four by two: frames 0 to 3 are one lump thinning out, 4 to 7 the same life for the
// other.
constexpr std::string_view kFadingFrames = "columns: thick to thin; two rows of lumps";
// These sheets have a single row, so the frame number is the column and also the stage of the
// sign's life.
constexpr std::string_view kSignFrames = "columns: popping up small, too big, settling, settled";
// These sheets are one tile wide, so the frame number is the row and picks a shape, not a moment
// in time.
constexpr std::string_view kStainShapes = "rows: four shapes, one frame each";
// Here the frame number is a variant, not a step of an animation. neighbours_of_variant tells
// which sides it stands for.
constexpr std::string_view kVariantFrames = "look variant by side neighbours (kNeighbourVariant)";

// Sheets of one tile drawn by one function with a fixed argument.
template <auto draw, auto what>
void fixed_tile(Canvas& c, int) {
  // Both the painter and its argument are template parameters, so each pair becomes a plain
  // function that fits the table's pointer. The argument may be an enum value or a number, as with
  // the face buttons 0 to 3. The frame is dropped, so use this for sheets of one tile only: in a
  // larger grid all tiles would look alike.
  draw(c, what);
}
// Binds a sign at compile time but passes the frame on, unlike fixed_tile, because a sign is
// animated over four frames.
template <Sign sign>
void sign_tile(Canvas& c, int frame) {
  // The frame comes before the sign here, while enemy_tile below passes the kind before the frame.
  draw_sign_particle(c, frame, sign);
}
// Gives each enemy kind its own function for the table, so one painter serves all the enemy
// sheets.
template <EnemyKind kind>
void enemy_tile(Canvas& c, int frame) {
  // Kind first, then frame: the frame is the pose number listed in kEnemyFrames.
  draw_enemy_tile(c, kind, frame);
}
// Outfits count from 0 and sheet names from 1, so hero is outfit 0, hero_2 is outfit 1 and hero_6
// is outfit 5.
template <int outfit>
void hero_tile(Canvas& c, int frame) {
  // Frame first, then outfit. Both are whole numbers, so the compiler would not notice if they
  // were swapped.
  draw_hero_tile(c, frame, outfit);
}

// Shortens the commonest row: one tile of 64 by 64. The painter is called once, with frame 0.
// Sheets with another size or more frames must be written out in full, as road and boss1 are.
SheetInfo single(std::string_view name, std::string_view what, void (*draw)(Canvas&, int)) {
  // By position: name, tiles across, tiles down, tile width, tile height, text, painter.
  return {name, 1, 1, 64, 64, what, draw};
}

// Builds the whole table; sprite_sheets calls it once and keeps the result. Names are the keys for
// find_sheet, which stops at the first match, so a repeated name would hide the later row.
std::vector<SheetInfo> make_sheets() {
  // The two numbers after a name are tiles across and down, and the next two are one tile's width
  // and height, not the sheet's. The painter must handle every frame below across times down:
  // burning_place with 3 by 1 gets 0, 1 and 2. Some rows share a painter and take fewer frames
  // from it: lab_victim gets just frame 0 of the victim, the standing pose, and copter_small just
  // the first rotor position.
  std::vector<SheetInfo> sheets = {
      {"hero", 4, 4, 64, 64, kHeroFrames, hero_tile<0>},
      {"hero_2", 4, 4, 64, 64, kHeroFrames, hero_tile<1>},
      {"hero_3", 4, 4, 64, 64, kHeroFrames, hero_tile<2>},
      {"hero_4", 4, 4, 64, 64, kHeroFrames, hero_tile<3>},
      {"hero_5", 4, 4, 64, 64, kHeroFrames, hero_tile<4>},
      {"hero_6", 4, 4, 64, 64, kHeroFrames, hero_tile<5>},
      {"jet_flame", 4, 1, 32, 32, "four flickers of the jetpack flame", draw_jet_flame_tile},
      {"victim", 4, 4, 64, 64,
       "0 stand, 10 knocked back, 11 dead, 12 walk, 13 cheer; the rest stand", draw_victim_tile},
      {"mops", 4, 2, 64, 64, kEnemyFrames, enemy_tile<EnemyKind::mops>},
      {"sucker", 4, 2, 64, 64, kEnemyFrames, enemy_tile<EnemyKind::sucker>},
      {"sucker_spider", 4, 2, 64, 64, kEnemyFrames, enemy_tile<EnemyKind::sucker_spider>},
      {"spider", 4, 2, 64, 64, kEnemyFrames, enemy_tile<EnemyKind::spider>},
      {"kraken", 4, 2, 64, 64, kEnemyFrames, enemy_tile<EnemyKind::kraken>},
      {"kraken_spider", 4, 2, 64, 64, kEnemyFrames, enemy_tile<EnemyKind::kraken_spider>},
      {"exploder", 4, 2, 64, 64, kEnemyFrames, enemy_tile<EnemyKind::exploder>},
      {"eye", 4, 2, 64, 64, kEnemyFrames, enemy_tile<EnemyKind::eye>},
      single("coin", "gold coin", fixed_tile<draw_item_tile, Item::coin>),
      single("health", "red heart with a plus", fixed_tile<draw_item_tile, Item::health>),
      single("shotgun", "shotgun", fixed_tile<draw_item_tile, Item::shotgun>),
      single("grenade", "green grenade", fixed_tile<draw_item_tile, Item::grenade>),
      single("jetpack", "twin-tank jetpack", fixed_tile<draw_item_tile, Item::jetpack>),
      single("shotgun_powerUP", "shotgun on an orange burst, arrow badge",
             fixed_tile<draw_power_up_tile, Item::shotgun>),
      single("grenade_powerUP", "grenade on a lime burst, arrow badge",
             fixed_tile<draw_power_up_tile, Item::grenade>),
      single("jetpack_powerUP", "jetpack on a cyan burst, arrow badge",
             fixed_tile<draw_power_up_tile, Item::jetpack>),
      single("battery", "yellow battery with a bolt", fixed_tile<draw_item_tile, Item::battery>),
      single("box", "wooden crate", fixed_tile<draw_prop_tile, Prop::box>),
      single("iron_box", "riveted steel crate", fixed_tile<draw_prop_tile, Prop::iron_box>),
      single("barrel", "red drum with a flame sign", fixed_tile<draw_prop_tile, Prop::barrel>),
      single("bang_tank", "white gas tank with a red hazard band",
             fixed_tile<draw_prop_tile, Prop::bang_tank>),
      single("dynamite", "three red sticks with a lit fuse",
             fixed_tile<draw_prop_tile, Prop::dynamite>),
      single("cactus", "potted cactus", fixed_tile<draw_prop_tile, Prop::cactus>),
      single("dummy", "pile of rocks", fixed_tile<draw_prop_tile, Prop::dummy>),
      single("ground_block", "earth block with grass on top",
             fixed_tile<draw_prop_tile, Prop::ground_block>),
      single("door", "wooden door under a stone lintel", fixed_tile<draw_prop_tile, Prop::door>),
      single("door_block", "barred, padlocked door", fixed_tile<draw_prop_tile, Prop::door_block>),
      single("door_break", "cracked, splintered door",
             fixed_tile<draw_prop_tile, Prop::door_break>),
      {"gate", 4, 4, 64, 64, "row r: bars sunk r thirds into the floor (row 0 shut, row 3 open)",
       draw_gate_tile},
      single("infinity_box", "teal chest with a gold infinity sign", draw_infinity_box_tile),
      single("rnd_obj", "purple loot sack with a question mark", draw_rnd_obj_tile),
      single("teleport", "purple glowing pad", fixed_tile<draw_prop_tile, Prop::teleport>),
      {"transporter", 4, 1, 64, 64, "conveyor belt running 0 up (+z), 1 right, 2 down, 3 left",
       draw_transporter_tile},
      single("airdrop", "red and white landing target with a crate on a parachute",
             draw_airdrop_tile),
      single("enedrop_hole", "slimy pit with eyes in the dark", draw_enedrop_hole_tile),
      {"gumster", 4, 3, 64, 64, "0 awake, 8 leaping, 10 asleep; the rest awake", draw_gumster_tile},
      single("eye_drain", "open drain with a green glow, lying on the floor", draw_eye_drain_tile),
      single("eye_generator", "machine with an empty eye socket and two coils", draw_eye_generator_tile),
      {"generator_eye", 4, 1, 64, 64, "0 shut, 1 half open, 2 open, 3 wide open and glowing", draw_generator_eye_tile},
      single("survivor_pointer", "arrow pointing down at a survivor", draw_survivor_pointer_tile),
      {"energy_block", 4, 1, 64, 64,
       "steel block with a glowing core, bolt turned a quarter per frame", draw_energy_block_tile},
      single("console_locked", "floor console: red screen, shut padlock", draw_console_locked_tile),
      single("console_unlocked", "floor console: green screen, open padlock",
             draw_console_unlocked_tile),
      single("hack_square", "the hacking panel's dark circuit screen", draw_hack_square_tile),
      single("hack_ball", "the hacking panel's glowing ball", draw_hack_ball_tile),
      single("hack_wall", "a grey wall of the hacking panel, tinted in play", draw_hack_wall_tile),
      single("hack_point", "the gold chip under a wall's points", draw_hack_point_tile),
      single("daily_pump", "blue pump with a red valve wheel",
             fixed_tile<draw_prop_tile, Prop::daily_pump>),
      {"road", 1, 1, 256, 64, "asphalt strip with edge lines and a dashed yellow middle", draw_road_tile},
      {"car", 1, 1, 128, 64, "red car seen from above, driving right", draw_car_tile},
      {"jelly_wave", 1, 1, 256, 64, "green jelly band, wobbling front edge on top", draw_jelly_wave_tile},
      single("egg", "spotted egg", fixed_tile<draw_prop_tile, Prop::egg>),
      {"nest_egg", 3, 1, 64, 64, "0 whole, 1 cracked across, 2 split open and oozing",
       draw_nest_egg_tile},
      single("nest", "bowl of woven twigs with a slimy hollow", draw_nest_tile),
      single("flyer_eye", "the flyer's eye on the ground, red veins, amber iris",
             draw_flyer_eye_tile),
      single("flyer_pupil", "the flyer's black pupil with a glint", draw_flyer_pupil_tile),
      single("helppoint", "hint sign with a question mark",
             fixed_tile<draw_prop_tile, Prop::helppoint>),
      single("sign", "wooden arrow sign pointing left", fixed_tile<draw_prop_tile, Prop::sign>),
      {"boss1", 4, 1, 128, 128, "brood mother over 2 x 2 cells: 0 stay, 1 attack, 2 walk, 3 dead",
       draw_boss1_tile},
      {"boss2", 4, 1, 128, 128, "flyer over 2 x 2 cells: 0 airborne, 1 diving, 2 knocked down, 3 carcass",
       draw_boss2_tile},
      single("boss2_wing", "bat wing reaching left (the right one drawn mirrored)", draw_boss2_wing_tile),
      single("boss2_glaz", "the carcass's eye white with a red iris", draw_boss2_glaz_tile),
      {"boss2_pupil", 1, 1, 32, 32, "the carcass eye's pupil", draw_boss2_pupil_tile},
      {"boss_shadow", 1, 1, 128, 64, "a flying boss's shadow on the ground", draw_boss_shadow_tile},
      {"boss1_sweep", 1, 1, 128, 128, "the brood mother's ring of slashing claws", draw_boss1_sweep_tile},
      {"copter", 2, 1, 128, 128, "0 and 1: two rotor positions", draw_copter_tile},
      {"rope", 1, 1, 16, 64, "one rope segment, top edge to bottom edge", draw_rope_tile},
      {"copter_small", 1, 1, 128, 128, "the copter alone: the level select's next-level mark",
       draw_copter_tile},
      single("finger", "gloved hand pointing down", draw_finger_tile),
      single("tutor_hand", "the tutorial's gloved hand tapping, a ring at its fingertip", draw_tutor_hand_tile),
      {"cs_lvl_1_quake", 1, 1, 320, 180, "comic panel: the street cracks, monsters crawl out",
       fixed_tile<draw_cutscene_panel, CutscenePanel::lvl_1_quake>},
      {"cs_lvl_1_people", 1, 1, 320, 180, "comic panel: survivors behind a wall, the hero wonders",
       fixed_tile<draw_cutscene_panel, CutscenePanel::lvl_1_people>},
      {"cs_lvl_1_copter", 1, 1, 320, 180, "comic panel: hero and survivor cheer by the copter",
       fixed_tile<draw_cutscene_panel, CutscenePanel::lvl_1_copter>},
      {"cs_lvl_24_nap", 1, 1, 320, 180, "comic panel: the gumster asleep in the yard's doorway",
       fixed_tile<draw_cutscene_panel, CutscenePanel::lvl_24_nap>},
      {"cs_lvl_24_pipes", 1, 1, 320, 180, "comic panel: an eye peeps out of a pipe at the drain",
       fixed_tile<draw_cutscene_panel, CutscenePanel::lvl_24_pipes>},
      {"cs_lvl_24_drop", 1, 1, 320, 180, "comic panel: the eye drops, the gumster wakes with a start",
       fixed_tile<draw_cutscene_panel, CutscenePanel::lvl_24_drop>},
      {"cs_lvl_46_flight", 1, 1, 320, 180, "comic panel: the copter over the town at night, the hero at its door",
       fixed_tile<draw_cutscene_panel, CutscenePanel::lvl_46_flight>},
      {"cs_lvl_46_yard", 1, 1, 320, 180, "comic panel: a survivor waves from a yard, a slime prowls",
       fixed_tile<draw_cutscene_panel, CutscenePanel::lvl_46_yard>},
      {"cs_lvl_46_jump", 1, 1, 320, 180, "comic panel: the hero jumps head first out of the sky",
       fixed_tile<draw_cutscene_panel, CutscenePanel::lvl_46_jump>},
      {"stick_base", 1, 1, 128, 128, "the touch stick's ring with four direction notches",
       fixed_tile<draw_control_tile, Control::stick_base>},
      {"stick_knob", 1, 1, 128, 128, "the touch stick's knob",
       fixed_tile<draw_control_tile, Control::stick_knob>},
      {"dpad", 1, 1, 128, 128, "four-way d-pad cross",
       fixed_tile<draw_control_tile, Control::dpad>},
      {"dpad_light", 1, 1, 128, 128, "the d-pad's up arm lit (turned to the pressed arm)",
       fixed_tile<draw_control_tile, Control::dpad_light>},
      single("pad_badge", "a gamepad: one is connected",
             fixed_tile<draw_control_tile, Control::pad_badge>),
      single("pad_pointer", "yellow arrow pointing down: the gamepad's selected button",
             fixed_tile<draw_control_tile, Control::pad_pointer>),
      single("pad_y", "yellow Y face button in the upper right corner",
             fixed_tile<draw_face_button_tile, 0>),
      single("pad_b", "red B face button in the upper right corner",
             fixed_tile<draw_face_button_tile, 1>),
      single("pad_a", "green A face button in the upper right corner",
             fixed_tile<draw_face_button_tile, 2>),
      single("pad_x", "blue X face button in the upper right corner",
             fixed_tile<draw_face_button_tile, 3>),
      single("pad_ps_y", "green triangle face button in the upper right corner",
             fixed_tile<draw_shape_button_tile, 0>),
      single("pad_ps_b", "red circle face button in the upper right corner",
             fixed_tile<draw_shape_button_tile, 1>),
      single("pad_ps_a", "blue cross face button in the upper right corner",
             fixed_tile<draw_shape_button_tile, 2>),
      single("pad_ps_x", "pink square face button in the upper right corner",
             fixed_tile<draw_shape_button_tile, 3>),
      single("lab_victim", "a standing victim: the laboratory's figure", draw_victim_tile),
      single("daily_calendar", "calendar page: the daily button's way to the calendar", draw_daily_calendar_tile),
      single("daily_lock", "grey padlock on the closed daily button", draw_daily_lock_tile),
      single("daily_check", "white tick on a green disc: a daily won", draw_daily_check_tile),
      single("selfie_spot", "camera on a pink pad: a selfie spot", draw_selfie_spot_tile),
      {"selfie_frame", 1, 1, 320, 240, "viewfinder corners and a rec light, clear inside",
       draw_selfie_frame_tile},
      {"selfie_harbour_sky", 1, 1, 160, 120, "harbour photo, back: day sky, sun, clouds",
       fixed_tile<draw_selfie_layer, SelfieLayer::harbour_sky>},
      {"selfie_harbour_far", 1, 1, 160, 120, "harbour photo, middle: hills, lighthouse, bay",
       fixed_tile<draw_selfie_layer, SelfieLayer::harbour_far>},
      {"selfie_harbour_near", 1, 1, 160, 120, "harbour photo, front: pier and bollard",
       fixed_tile<draw_selfie_layer, SelfieLayer::harbour_near>},
      {"selfie_rooftops_sky", 1, 1, 160, 120, "rooftop photo, back: night sky, moon, stars",
       fixed_tile<draw_selfie_layer, SelfieLayer::rooftops_sky>},
      {"selfie_rooftops_far", 1, 1, 160, 120, "rooftop photo, middle: town with lit windows",
       fixed_tile<draw_selfie_layer, SelfieLayer::rooftops_far>},
      {"selfie_rooftops_near", 1, 1, 160, 120, "rooftop photo, front: roof edge, chimney, aerial",
       fixed_tile<draw_selfie_layer, SelfieLayer::rooftops_near>},
      {"selfie_square_near", 1, 1, 160, 120, "town square photo, front: cobbles, bunting, confetti",
       draw_selfie_square_near},
      {"wall", 4, 4, 64, 64, kVariantFrames, draw_wall_tile},
      {"wall_crack", 4, 4, 64, 64, kVariantFrames, draw_wall_crack_tile},
      {"hole", 4, 4, 64, 64, kVariantFrames, draw_hole_tile},
      {"floor", 4, 4, 64, 64, "sixteen floor slabs, any order", draw_floor_tile},
      {"background", 4, 4, 64, 64, "sixteen grass patches, any order", draw_background_tile},
      single("mine", "spiked mine with a red light", fixed_tile<draw_mark_tile, Mark::mine>),
      single("mine_alert", "yellow warning triangle", fixed_tile<draw_mark_tile, Mark::mine_alert>),
      {"burning_place", 3, 1, 64, 64, "0 off, 1 glowing, 2 burning", draw_burning_place_tile},
      single("broken_place", "cracked floor slab", fixed_tile<draw_mark_tile, Mark::broken_place>),
      single("battery_place", "battery socket with a striped border",
             fixed_tile<draw_mark_tile, Mark::battery_place>),
      {"charging_place", 2, 1, 64, 64, "0 without power, 1 powered", draw_charging_place_tile},
      single("evacuation_point", "helipad with an H",
             fixed_tile<draw_mark_tile, Mark::evacuation_point>),
      single("checkpoint", "grey pad with a flag and a lock",
             fixed_tile<draw_mark_tile, Mark::checkpoint>),
      single("checkpoint_open", "green glowing pad with a flag",
             fixed_tile<draw_mark_tile, Mark::checkpoint_open>),
      single("dailypoint_place", "blue diamond with a star",
             fixed_tile<draw_mark_tile, Mark::dailypoint_place>),
      single("arrow", "yellow floor arrow pointing left", fixed_tile<draw_mark_tile, Mark::arrow>),
      single("aim_shotgun", "red crosshair", fixed_tile<draw_aim_tile, Aim::shotgun>),
      single("aim_grenade", "orange target rings", fixed_tile<draw_aim_tile, Aim::grenade>),
      single("aim_jetpack", "cyan landing marker", fixed_tile<draw_aim_tile, Aim::jetpack>),
      single("aim_enemy", "red hatched danger cell", fixed_tile<draw_aim_tile, Aim::enemy>),
      single("aim_reload", "grey dashed cell (item empty)", fixed_tile<draw_aim_tile, Aim::reload>),
      single("shadow", "soft round shadow", fixed_tile<draw_mark_tile, Mark::shadow>),
      {"particles", 4, 4, 32, 32,
       "0 spark, 1 smoke, 2 glow, 3 flame, 4 heart, 5 question, 6 exclamation, 7 Z, "
       "8 wood chip, 9 slime blob, 10 plus, 11 star, 12 dust, 13 drop, 14 ring, 15 stone chip",
       draw_particle_tile},
      {"fx_fire", 4, 2, 32, 32, kFireFrames, draw_fire_particle},
      {"fx_smoke", 4, 2, 32, 32, kFadingFrames, draw_smoke_particle},
      {"fx_flash", 4, 1, 64, 64, "0 star, 1 smaller star, 2 ring, 3 faint ring",
       draw_flash_particle},
      {"fx_spark", 4, 2, 16, 16, "columns: a glint shrinking; rows: glint, diamond",
       draw_spark_particle},
      {"fx_goo", 4, 2, 32, 32, "columns: drop, stretched, splashing, droplets; two rows",
       draw_goo_particle},
      {"fx_chip", 4, 2, 16, 16, "columns: turned by 45 degrees each; rows: splinter, stone",
       draw_chip_particle},
      {"fx_confetti", 4, 4, 16, 16, "columns: a scrap turning over; rows: yellow, red, green, blue",
       draw_confetti_particle},
      {"fx_alarm", 4, 1, 32, 32, kSignFrames, sign_tile<Sign::alarm>},
      {"fx_question", 4, 1, 32, 32, kSignFrames, sign_tile<Sign::question>},
      {"fx_heart", 4, 1, 32, 32, kSignFrames, sign_tile<Sign::heart>},
      {"fx_sleep", 4, 1, 32, 32, kSignFrames, sign_tile<Sign::sleep>},
      {"fx_plus", 4, 1, 32, 32, kSignFrames, sign_tile<Sign::plus>},
      {"fx_scorch", 1, 4, 64, 64, kStainShapes, draw_scorch_stain},
      {"fx_splat", 1, 4, 64, 64, kStainShapes, draw_goo_stain},
      single("slot_frame", "light frame with studs around the chosen item button",
             draw_slot_frame_tile),
      {"power_badge", 1, 1, 40, 40, "magenta burst with a plain middle for the power-up count",
       draw_power_badge_tile},
      {"parachute", 1, 1, 96, 72, "a striped canopy, its cords meeting at the bottom middle",
       draw_parachute_tile},
      {"wind", 1, 1, 32, 128, "light streaks rushing past, seamless top to bottom", draw_wind_tile},
      {"celebration_glow", 1, 1, 256, 256, "rays around a bright middle", draw_celebration_glow},
  };
  // Handed over by value to the static in sprite_sheets. Take no pointers to rows in here, since
  // the vector they would lead into is local.
  return sheets;
}

}  // namespace

// The one place that owns the table. Callers get a constant reference, so neither the rows nor
// their addresses change after the first call.
const std::vector<SheetInfo>& sprite_sheets() {
  // Runs make_sheets on the first call only; later calls reuse the same vector.
  static const std::vector<SheetInfo> sheets = make_sheets();
  return sheets;
}

// Looks a sheet up by its exact name, so shotgun_powerUP needs its capitals. The result can be
// passed straight to draw_sheet once it has been checked for nullptr.
const SheetInfo* find_sheet(std::string_view name) {
  // Must be a reference: with a copy, the pointer returned below would lead into a vector that is
  // gone after the call.
  const auto& sheets = sprite_sheets();
  // A plain walk from the top of the table, which needs no sorting, so rows can stay grouped by
  // subject.
  auto it = std::find_if(sheets.begin(), sheets.end(),
                         [&](const SheetInfo& s) { return s.name == name; });
  // Gives the address of the row itself, valid for the rest of the run; an unknown name gives
  // nullptr.
  return it == sheets.end() ? nullptr : &*it;
}

// Paints a sheet from its description alone and does not look it up in the table, so it would also
// paint a row made by a caller. It needs a painter that is set and accepts every frame number of
// the grid.
eng::Picture draw_sheet(const SheetInfo& sheet) {
  // The full size is the grid times the tile: hero becomes 4 * 64 = 256 on each side, and boss1
  // with its 4 by 1 tiles of 128 becomes 512 by 128.
  Canvas whole(sheet.tiles_x * sheet.tile_width, sheet.tiles_y * sheet.tile_height);
  // Covers every cell of the grid, so frames that a sheet has no special picture for are painted
  // too. That is why the texts of victim and gumster say what the rest show.
  for (int frame = 0; frame < sheet.tiles_x * sheet.tiles_y; ++frame) {
    // A new canvas for each frame, so nothing is left over from the one before. The painter works
    // from its own tile's corner and needs to know neither the grid nor its place in it.
    Canvas tile(sheet.tile_width, sheet.tile_height);
    // The painter gets the running number, not a column and a row. One that thinks in rows, such
    // as the gate's, has to work them out from it.
    sheet.draw_tile(tile, frame);
    // The remainder gives the column and the quotient the row. Frame 10 of gumster, four tiles
    // across, is column 2, row 2, and goes to x = 128, y = 128. Both use tiles_x; dividing by
    // tiles_y would misplace tiles in any grid that is not square.
    whole.draw(tile, (frame % sheet.tiles_x) * sheet.tile_width,
               (frame / sheet.tiles_x) * sheet.tile_height);
  }
  // Converted once, after the last tile is in place.
  return whole.to_picture();
}

// Reads kNeighbourVariant backwards: the table leads from a mask of neighbours to a variant, and
// this finds a mask for a given variant. It lets a painter that only knows its frame number learn
// which sides have a neighbour.
Neighbours neighbours_of_variant(int variant) {
  // Tries all 16 masks of four bits from 0 up, so if several masks share a variant the lowest one
  // is returned. Bits 8, 4, 2 and 1 fill the fields of Neighbours in that order: mask 10 is 8 + 2
  // and sets the first and third. The order of the fields and the meaning of the bits in the table
  // must therefore agree.
  for (int mask = 0; mask < 16; ++mask)
    if (kNeighbourVariant[size_t(mask)] == variant)
      return {(mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0};
  // Reached when the table does not hold the variant at all; the caller gets a default Neighbours
  // and no sign of an error.
  return {};
}

}  // namespace grimstep::assets

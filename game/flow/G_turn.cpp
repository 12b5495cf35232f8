// The game manager's turn driver: its per-frame work, hero control, the move
// validator every mover uses, one turn's event sequence and the sequence
// that opens a cur_level.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/flow/level_events.h"
#include "game/input/joystick.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/hud.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"

namespace grimstep {

namespace {

// A direction held this long keeps moving the hero turn after turn.
constexpr float kHoldRepeat = 0.15f;
// Per second: how fast the ambient loop swells and fades.
constexpr float kAmbientRise = 2;
constexpr float kAmbientFall = 5;
// The water around the board: offset speed, period and shift.
constexpr float kWaveSpeed = 0.04f;
constexpr float kWavePeriod = 10;
constexpr float kWaveShift = 5;
// A direction vector picks an axis once its component passes this.
constexpr float kAxisPick = 0.7f;
// Where a pick-up's burst and the plus sign over it appear.
constexpr eng::Vec3 kPickupBurst{0, 1, 0};
constexpr eng::Vec3 kPlusSign{-0.45f, 1.1f, 0};
// Uses a power-up pick-up gives.
constexpr int kPowerUpUses = 2;

constexpr std::array<eng::Vec3, 4> kDirections{{{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}}};

// One event of a fixed sequence and whether it is queued this time.
struct QueuedStep {
  const char* name;
  bool wanted;
};

void append_steps(events& ev, std::span<const QueuedStep> steps) {
  for (const QueuedStep& s : steps)
    if (s.wanted) ev.add_EV(s.name, false);
}

bool queue_idle() { return G::EV && G::EV->EVS.empty(); }

std::string current_group() { return G::NUI ? G::NUI->cur_group : std::string(); }

bool is_follower(const hero* h, const obj* o) { return h && eng::contains(h->victims, o); }

// A follower never steps onto a follower that walks ahead of it.
bool walks_behind(const hero& h, const obj& follower, const obj& o) {
  for (const eng::Ref<obj>& v : h.victims) {
    if (v.get() == &o) return true;
    if (v.get() == &follower) return false;
  }
  return false;
}

bool has_usable_item(const hero* h) {
  return h && std::any_of(h->items.begin(), h->items.end(),
                          [](const hero::_item& i) { return i.enable && i.count > 0; });
}

// ---- per-frame work

bool ambient_wanted(const G& game) {
  if (!G::PL || !G::PL->enable_music) return false;
  if (!game.cur_level.lvl || game.audio.cutscene_ambient) return true;
  const std::string group = current_group();
  if (group == "cinematic" || group == "game_level" || group.empty() || group == "confirm_evacuation")
    return true;
  return G::EV && !G::EV->EVS.empty() && G::EV->EVS.front()->name == "EV_level_01_start";
}

void fade_ambient(G& game, float dt) {
  eng::AudioSource* ambient = game.audio.ambient.get();
  if (!ambient) return;
  if (ambient_wanted(game) && !parachutist_shown())
    ambient->volume = std::min(game.audio.max_ambient_volume, ambient->volume + kAmbientRise * dt);
  else
    ambient->volume = std::max(0.0f, ambient->volume - kAmbientFall * dt);
}

void move_water(G& game) {
  const double t = game.world().time().time * kWaveSpeed;
  game.world().materials().set_global("_WaveOffset", static_cast<float>(std::fmod(t, kWavePeriod)) - kWaveShift);
}

// The back key as desktop players know Escape: on the board it pauses and
// again resumes, in a menu it goes back, on the main menu it asks before
// quitting. R (or the pad's back button) asks before restarting the level;
// with the developer's hot keys on, R is theirs.
void answer_back_key(G& game) {
  if (!G::NUI || !queue_idle()) return;
  const eng::InputState& in = game.world().input();
  const std::string group = G::NUI->cur_group;
  const bool restart = (in.key_pressed("r") && !ask(signals().debug_keys_asked)) || in.action_pressed("restart");
  if (restart && group == "game_level" && game.cur_level.lvl) {
    G::NUI->show_group("restart_level");
    return;
  }
  if (!in.back_pressed() || ask(signals().wait_indicator_asked)) return;
  if (group == "game_level") {
    if (hud* screen = hud::instance()) screen->start_pause();
  } else if (group == "pause") {
    G::NUI->show_group("game_level");
  } else if (group == "main_menu") {
    G::NUI->show_group("exit_game");
  } else if (G::NUI->cur_group_S && G::NUI->cur_group_S->back_button) {
    G::NUI->previous_group();
  }
}

void answer_debug_keys(G& game) {
  if (!ask(signals().debug_keys_asked)) return;
  const eng::InputState& in = game.world().input();
  if (in.key_pressed("r")) game.load_level("");
  if (in.key_pressed("q") && G::NUI)
    G::NUI->show_group(G::NUI->cur_group == "debug_screen" ? "game_level" : "debug_screen");
}

// ---- pick-ups

// Gives the item the pick-up's power-up: two more uses of the same one, or
// two uses when another power-up was active.
void take_power_up(hero& h, hero_item which, const obj::_pickup& p) {
  hero::_item* it = h.item(which);
  if (!it) return;
  it->modifer_count = it->modifer == p.power_up ? it->modifer_count + kPowerUpUses : kPowerUpUses;
  if (p.arm) it->enable = true;
  h.add_item_count(which, p.amount);
  it->modifer = p.power_up;
  h.update_indicators();
}

// Adds the pick-up's amount to the item when the hero can take more.
bool restock(hero& h, hero_item which, const obj::_pickup& p) {
  hero::_item* it = h.item(which);
  if (!it) return false;
  const bool room = (p.taken_while_disabled && !it->enable) ||
                    (p.taken_below_capacity && it->count < it->maxcount);
  if (!room) return false;
  if (p.arm) it->enable = true;
  h.add_item_count(which, p.amount);
  return true;
}

// What the hero gains by entering the cell of `o`; false when `o` is no
// pick-up, or one the hero cannot take now (a full stock, a gun already
// owned, full health), so that it stands like any other object.
bool gain(hero& h, obj& body, const obj& o) {
  if (o.name == kind::door) {
    h.hit_door = true;
    return true;
  }
  const obj::_pickup& p = o.pickup;
  if (p.item == kind::health) {
    if (body.life >= h.max_life) return false;
    body.life = std::min(body.life + p.amount, h.max_life);
    return true;
  }
  if (p.item == kind::coin) {
    // Keyed by the main level name, which is what the level start compares
    // with: a coin taken on a "_road" or "_end" variant stays taken.
    if (G::PL && G::GAME) G::PL->add_coin(o.Vstart, G::GAME->main_lvlname());
    return true;
  }
  const std::optional<hero_item> which = item_named(p.item);
  if (!which) return false;
  if (p.power_up.empty()) return restock(h, *which, p);
  take_power_up(h, *which, p);
  return true;
}

// The hero collects or opens `o` on the cell `at`; false when `o` stays.
bool collect(G& game, hero& h, obj& body, obj& o, eng::Vec3 at) {
  if (!gain(h, body, o)) return false;
  const eng::Vec3 where = o.object()->position();
  if (o.name != kind::door) {
    const std::string burst = "add_" + o.name;
    game.add_effect(burst, where + kPickupBurst, 1);
    game.add_effect("add_plus", where + kPlusSign, 1);
  }
  o.life = 0;
  game.grid_remove_obj(at, &o);
  remove_from(game.cur_level.OBJS, &o);
  game.world().destroy(o.object());
  return true;
}

}  // namespace

// ---- the frame

void G::on_update() {
  const float dt = world().time().delta;
  fade_ambient(*this, dt);
  move_water(*this);
  answer_back_key(*this);
  if (prepare_level_request > 0) {
    if (prepare_level_request-- == 1) prepare_level();
  } else {
    answer_debug_keys(*this);
    if (first_end_phase > 0 && first_end_phase-- == 1) start_level_sequence();
    if (!cur_level.cinematic_mod)
      control_hero();
    else if (queue_idle())
      start_turn();
  }
  update_mute_sound();
}

void G::start_level_sequence() {
  hide_batery_sound = true;
  if (unload_on_start) {
    // The game was launched with a level scene already loaded.
    if (PL && PL->start_from_first_lvl) cur_level.start_from_menu = false;
    if (cur_level.start_from_menu) {
      cur_level.start_from_menu = false;
      goto_main_menu();
    } else {
      load_level_go("");
    }
    unload_on_start = false;
    return;
  }
  if (cur_level.heroS) {
    cur_level.heroS->update_indicators();
    if (cur_level.lvl) cur_level.lvl->hero_lvl = true;
  } else {
    if (cur_level.lvl) cur_level.lvl->hero_lvl = false;
    if (hud* screen = hud::instance()) screen->hide_item_icons();
  }
  check_XEV();
  if (!EV) return;
  // The level's flags do not gate these: every kind gets its first look.
  const QueuedStep steps[] = {
      {"EV_start_burning_place", true},
      {"EV_AI_end", true},
      {"EV_show_aims", true},
      {"EV_check_gates", true},
      {"EV_check_hiders", true},
      {"EV_box_shuffle_content", true},
      {"EV_rebuild_walls_and_holes", PL && PL->use_checkpoint},
      {"EV_check_burning_place", true},
      {"EV_check_triggers", true},
      {"EV_fade_off", true},
      {"EV_check_mines_visible", true},
      {"EV_check_ENES_EYE", !cur_level.heroS},
      {"EV_set_sound_old_stat", true},
  };
  append_steps(*EV, steps);
}

void G::start_turn() {
  if (!EV) return;
  ++turns_started;
  EV->after_mines_check_hiders = false;
  EV->after_mines_check_aims = false;
  signals().turn_started.emit();
  eye_move_block_check = false;
  const _level& lv = cur_level;
  const QueuedStep steps[] = {
      {"EV_pause", lv.cinematic_mod},
      {"EV_AI_start", true},
      {"EV_start_burning_place", lv.XEV_BURNING_PLACE},
      {"EV_move", true},
      {"EV_check_burning_place", lv.XEV_BURNING_PLACE},
      {"EV_check_burning", lv.XEV_ALL_BNG_ON_DEATH},
      {"EV_check_hiders", lv.XEV_HIDERS},
      {"EV_AI_end", true},
      {"EV_check_gates", true},
      {"EV_check_burning_place", lv.XEV_BURNING_PLACE},
      {"EV_check_EPoint_targets", true},
      {"EV_check_hiden_ene", true},
      {"EV_check_broken_places", true},
      {"EV_check_triggers", lv.XEV_TRIGGERS},
      {"EV_show_aims", true},
      {"EV_checkpoints", true},
      {"EV_dailypoints", lv.lvl && lv.lvl->is_daily},
      {"EV_check_mines_visible", lv.XEV_MINES},
      {"EV_Invoke_lvl_special", true},
  };
  append_steps(*EV, steps);
}

// ---- hero control

void G::control_hero() {
  if (first_end_phase != 0 || !queue_idle() || current_group() != "game_level") return;
  if (PL && !PL->first_ask_control) {
    NUI->show_group("controls");
    PL->first_ask_control = true;
    if (SL) SL->save_sets();
  }

  obj* mover = cur_level.heroO.get();
  if (!mover && cur_level.lvl && cur_level.lvl->controlable_ene) {
    mover = cur_level.lvl->controlable_ene.get();
    if (!eye_move_block_check) {
      eye_move_block_check = true;
      if (is_stuck(mover)) {
        start_turn();
        return;
      }
    }
  }
  if (!mover) return;
  const bool with_hero = mover == cur_level.heroO.get();
  // A hero without a usable item that is walled in with an enemy passes its turns.
  if (with_hero && !has_usable_item(cur_level.heroS.get()) && is_stuck(mover)) {
    start_turn();
    return;
  }

  if (JS && (JS->press || JS->hold2 > kHoldRepeat) && !(JS->arrow == eng::Vec3{})) {
    const eng::Vec3 target = mover->Vfrom + JS->arrow;
    if (!check_Vto(mover, target) && !out_of_world(target)) {
      mover->Vto = target;
      grid_move_obj(mover->Vfrom, target, mover);
      start_turn();
      // The turn is under way: nothing else may be commanded before it ends.
      return;
    }
  }

  signals().commands_polled.emit(with_hero);
  if (with_hero) select_item_by_number_key();

  if (JS && JS->press_real > 0 && with_hero) {
    JS->press_real = 0;
    if (Cam)
      if (const eng::Object* hit = Cam->raycast(world().input().pointer_position())) attack_at_marker(*hit);
  }
}

void G::select_item_by_number_key() {
  // The keys 1, 2 and 3 are the keyboard's item buttons of the HUD; the
  // player's own keys for them arrive as the actions.
  static constexpr const char* kItemKeys[] = {"1", "2", "3"};
  static constexpr const char* kItemActions[] = {"item_1", "item_2", "item_3"};
  const eng::InputState& in = world().input();
  const hero* h = cur_level.heroS.get();
  for (int i = 0; h && i < 3 && i < static_cast<int>(h->items.size()); ++i)
    if ((in.key_pressed(kItemKeys[i]) || in.action_pressed(kItemActions[i])) && h->items[i].enable)
      select_hero_item(i);
}

bool G::is_stuck(obj* M) {
  bool enemy = false;
  for (const eng::Vec3& d : kDirections) {
    const obj* o = get_obj(M->Vto + d);
    if (!o || o->moveable) return false;
    enemy = enemy || o->npc < 0;
  }
  return enemy;
}

eng::Vec3 G::get_arrow(eng::Vec3 MoveDir) {
  if (MoveDir.x > kAxisPick) return kDirections[0];
  if (MoveDir.x < -kAxisPick) return kDirections[1];
  if (MoveDir.z > kAxisPick) return kDirections[2];
  return kDirections[3];
}

eng::Vec3 G::rnd_arrow() {
  if (!GAME) return kDirections[0];
  return kDirections[GAME->world().random().range(0, static_cast<int>(kDirections.size()))];
}

// ---- the move validator

bool G::check_Vto(obj* OBJ, eng::Vec3 Vto) {
  obj* o = get_obj(Vto, OBJ);
  if (!o) return false;
  hero* h = cur_level.heroS.get();
  if (h && is_follower(h, OBJ) && walks_behind(*h, *OBJ, *o)) return true;
  obj* hero_obj = cur_level.heroO.get();
  if (h && OBJ == hero_obj && collect(*this, *h, *OBJ, *o, Vto)) return false;

  const bool follower = is_follower(h, o);
  if (!o->moveable || !(o->Vto == o->Vfrom || follower)) return true;

  const eng::Vec3 d = Vto - OBJ->Vfrom;
  const eng::Vec3 behind = o->Vto + d;
  const obj* e = get_obj(behind, o);
  o->skip_this_AI = true;
  const auto start_moving = [&] {
    o->Vfrom = o->object()->position();
    if (o->npc == 0) play_sound("move_obj", false, true);
  };

  if (o->name == kind::ground_block && e && e->name == kind::hole) {
    grid_lift_obj(o);
    o->Vto = Vto + d;
    start_moving();
    o->ground_block_activate = true;
  } else if (e || (OBJ == hero_obj && follower) || out_of_world(behind) || o->npc != 0) {
    // o cannot be pushed on: o and OBJ swap places.
    obj* steered = cur_level.lvl && cur_level.lvl->controlable_ene ? cur_level.lvl->controlable_ene.get() : hero_obj;
    const bool by_steered = OBJ == steered;
    const bool fresh_press = JS && JS->press;
    const bool hold_moves = PL && PL->use_move_hold;
    // A held direction does not shove a neighbour aside.
    if (by_steered && !follower && !fresh_press && hold_moves) return true;
    grid_lift_obj(o);
    o->Vto = OBJ->Vfrom;
    start_moving();
    if (by_steered && follower) {
      remove_from(h->victims, o);
      h->victims.insert(h->victims.begin(), eng::Ref<obj>(o));
    }
  } else {
    grid_lift_obj(o);
    o->Vto = Vto + d;
    start_moving();
  }
  grid_add_obj(o->Vto, o);
  return false;
}

}  // namespace grimstep

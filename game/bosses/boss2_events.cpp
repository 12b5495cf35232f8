/*
 * Plays the second boss's fight as queued events: waking, falling, rising, slamming, the switch of
 * control to its eye, and the eye's return. For the fall, the rise and the slam the boss's turn
 * code decides and sets the counters first; the event then shows the result over several frames,
 * driven by its phase. boss2_flying, 0 on the ground and 1 in the air, is shared with
 * update_boss2, which places the sprite and shadow by it. The switch clears the level's hero
 * pointers and the return restores them, so the two belong together.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/actors/hero.h"
#include "game/bosses/boss.h"
#include "game/bosses/boss_children.h"
#include "game/bosses/boss_events.h"
#include "game/bosses/boss_strike.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/ui/hud.h"

namespace grimstep {

namespace {

// The wake-up: the camera swings over, the boss takes off.
constexpr float kTakesOff = 1.5f;
// Half a second after take-off, just as boss2_flying reaches 1.
constexpr float kOutOfReach = 2;
constexpr float kStartEnds = 3;
// start_phase_boss2 counts down before it tests, so 5 gives a slam on the fifth turn at the
// latest, if the boss is still airborne.
constexpr int kFirstSlamIn = 5;
// The fall plays quicker than real time.
constexpr float kFallSpeed = 1.75f;
// On the event's clock, not in seconds: 0.7 at speed 1.75 is 0.4 s.
constexpr float kFallLands = 0.7f;
constexpr float kFallShake = 0.3f;
constexpr float kRiseEnds = 0.5f;
// The slam: down, the blow, back up; then the drop of new enemies.
constexpr float kSlamDives = 0.6f;
constexpr float kSlamHits = 0.7f;
constexpr float kSlamRises = 0.85f;
constexpr float kSlamClimbs = 0.9f;
constexpr float kSlamEnds = 1.2f;
constexpr float kSlamShake = 2;
constexpr eng::Vec3 kDustLift{0, 1.5f, 0};
constexpr int kDropReach = 4;
// Straight-line distance: an offset of (3, 0) is too near, (3, 1) at about 3.16 is allowed.
constexpr float kDropNoNearer = 3;
constexpr int kMaxChildren = 10;
// The eye's return: the carcass quivers, swallows the eye and opens it.
constexpr float kMorphShows = 0.5f;
constexpr float kQuiverUntil = 2.5f;
constexpr float kQuiverFrom = 1.5f;
constexpr float kEyeBorn = 2.3f;
constexpr float kEyeOpens = 2.65f;
constexpr std::array<float, 2> kEyeLooks = {4, 4.3f};
constexpr float kEyeBlinks = 4.2f;
constexpr float kReturnEnds = 5;
constexpr std::array<eng::Vec3, 4> kEyeBursts = {
    eng::Vec3{0, 2.5f, 0}, eng::Vec3{1, 2.5f, 0}, eng::Vec3{1, 2.5f, 1}, eng::Vec3{0, 2.5f, 1}};

// One frame's view of an event: p0 is the phase before the frame and rec.phase the one after, so
// that crossed can pick out the frame that passes a mark and a step runs once.
struct Step {
  events::_events& rec;
  boss& b;
  float p0;
  // The namespace is spelled out because this member hides the free function of the same name.
  bool crossed(float t) const { return grimstep::crossed(p0, t, rec.phase); }
};

// The running event's boss, its clock moved on by the frame time times speed.
boss* running_boss(events& ev, float& p0, float speed = 1) {
  events::_events& rec = *ev.EV;
  ene* e = rec.E.get();
  p0 = rec.phase;
  rec.phase += ev.world().time().delta * speed;
  return e ? e->isboss.get() : nullptr;
}

// The same for an event that has nothing to play without the game or its
// boss: it ends the event then and gives nullptr.
boss* boss_to_play(events& ev, float& p0, float speed = 1) {
  // On nullptr the event has already been ended, so the caller must return at once; another
  // next_EV would drop the event behind it.
  boss* b = running_boss(ev, p0, speed);
  if (G::GAME && b) return b;
  ev.next_EV();
  return nullptr;
}

void stretch(boss& b) {
  if (obj* o = b.own_obj()) o->switch_stretch = 1;
}

// The boss's node off its cell by the height of a curve, the body staying put.
void lift(boss& b, float height) {
  // Set from Vto each time, not from the current position, so heights do not add up over frames
  // and lift(b, 0) lands exactly on the cell.
  if (const obj* o = b.own_obj()) b.object()->set_position(o->Vto + eng::Vec3(0, height, 0));
}

const char* child_kind(eng::Random& r) {
  const int roll = r.range(0, 10);
  if (roll < 7) return "exploder";
  if (roll == 7) return "mops";
  if (roll == 8) return "spider";
  return "sucker";
}

// One or two new enemies a few cells from the hero, never right beside it.
void drop_children(events& ev, boss& b) {
  G* game = G::GAME;
  const obj* hero = game ? game->cur_level.heroO.get() : nullptr;
  if (!hero) return;
  live_children(b);
  std::vector<eng::Vec3> cells;
  for (int i = -kDropReach; i <= kDropReach; ++i)
    for (int j = -kDropReach; j <= kDropReach; ++j) {
      const eng::Vec3 off(static_cast<float>(i), 0, static_cast<float>(j));
      if (off.length() > kDropNoNearer && good_spawn_cell(hero->Vto + off)) cells.push_back(hero->Vto + off);
    }
  const std::vector<eng::Vec3> shuffled = ev.ShuffleV3List(cells);
  eng::Random& r = ev.world().random();
  const size_t wanted = static_cast<size_t>(r.range(1, 3));
  bool any = false;
  for (size_t i = 0; i < std::min(wanted, shuffled.size()); ++i) {
    // Strict, so with 10 in childs one more still comes, and with 11 none.
    if (static_cast<int>(b.childs.size()) > kMaxChildren) break;
    // spawn_child stands first so that it runs even when any is already true.
    any = spawn_child(b, child_kind(r), shuffled[i], false) || any;
  }
  if (any) ev.add_EV("EV_check_hiden_ene", true);
}

void dust_over_area(G& game, const boss& b) {
  const ene* e = b.ENE.get();
  if (!e || !e->AIM) return;
  for (const aim::_chain& line : e->AIM->chain)
    for (const aim::_chain_part& part : line.GO)
      if (part.T) game.add_effect("dust_floor", G::grid_pos(part.T->position()) + kDustLift, 3);
}

void show_item_buttons(bool shown) {
  hud* screen = hud::instance();
  if (!screen) return;
  if (!shown) {
    screen->hide_item_icons();
    return;
  }
  for (const auto* button : {&screen->it_shotgun, &screen->it_grenade, &screen->it_jetpack})
    if (*button) (*button)->object()->set_active(true);
}

}  // namespace

void EV_boss2_start(events& ev) {
  events::_events& rec = *ev.EV;
  G* game = G::GAME;
  const level* script = game ? game->cur_level.lvl.get() : nullptr;
  // Has to come before running_boss, which moves the phase off 0 and reads rec.E: the boss is
  // looked up here, through the BOSS2 that register_boss2 filled in.
  if (rec.phase == 0) {
    rec.hold_cam = true;
    signals().screen_wanted.emit("");
    if (script && script->BOSS2) rec.E = script->BOSS2->ENE;
    if (G::CamRoot) rec.V = G::CamRoot->position();
  }
  float p0 = 0;
  boss* b = running_boss(ev, p0);
  if (!game || !b) {
    signals().screen_wanted.emit("game_level");
    ev.next_EV();
    return;
  }
  const Step s{rec, *b, p0};
  // Measured from the saved start rather than the last position, so the swing follows the curve
  // and is over by phase 1.
  if (G::CamRoot)
    G::CamRoot->set_position(
        eng::lerp(rec.V, b->centre(), game->curves.phase_go.evaluate(eng::clamp01(rec.phase))));
  // Here the fight begins for the turn code too: fall_culldown 0 means airborne, and boss2_active
  // lets check_life end the boss and end_phase_boss2 count down its time on the ground.
  if (s.crossed(kTakesOff)) {
    b->set_frame(boss::kFrameStay);
    stretch(*b);
    game->play_sound("boss2_start");
    b->boss2_active = true;
    b->fall_culldown = 0;
    b->child_culldown = kFirstSlamIn;
  }
  if (rec.phase >= kTakesOff) b->boss2_flying = eng::clamp01(2 * (rec.phase - kTakesOff));
  if (s.crossed(kOutOfReach)) b->set_body_touchable(false);
  if (rec.phase < kStartEnds) return;
  signals().screen_wanted.emit("game_level");
  ev.next_EV();
}

// check_boss2_falling set fall_culldown when it queued this, so a second blast during the fall is
// ignored. The event shows the drop and makes the body hittable once it is down.
void EV_boss2_start_fall_culldown(events& ev) {
  float p0 = 0;
  boss* b = boss_to_play(ev, p0, kFallSpeed);
  if (!b) return;
  G* game = G::GAME;
  events::_events& rec = *ev.EV;
  const Step s{rec, *b, p0};
  if (p0 == 0) {
    game->play_sound("boss2_fall");
    b->set_frame(boss::kFrameAttack);
  }
  b->boss2_flying = 1 - eng::clamp01(rec.phase);
  lift(*b, game->curves.boss2_falling.evaluate(eng::clamp01(rec.phase)));
  if (s.crossed(kFallLands)) {
    b->set_frame(boss::kFrameDown);
    stretch(*b);
    game->cam_shake = kFallShake;
  }
  if (rec.phase <= 1) return;
  lift(*b, 0);
  b->set_body_touchable(true);
  ev.next_EV();
}

// end_phase_boss2 has already set fall_culldown to 0. The body is put out of reach only when the
// rise is over, just after 0.5 s, when 2 * 0.5 gives a full boss2_flying.
void EV_boss2_end_fall_culldown(events& ev) {
  float p0 = 0;
  boss* b = boss_to_play(ev, p0);
  if (!b) return;
  G* game = G::GAME;
  if (p0 == 0) {
    game->play_sound("boss2_wake_up");
    b->set_frame(boss::kFrameStay);
    stretch(*b);
  }
  b->boss2_flying = eng::clamp01(2 * ev.EV->phase);
  if (ev.EV->phase <= kRiseEnds) return;
  b->set_body_touchable(false);
  ev.next_EV();
}

void EV_boss2_attak(events& ev) {
  float p0 = 0;
  boss* b = boss_to_play(ev, p0);
  if (!b) return;
  G* game = G::GAME;
  events::_events& rec = *ev.EV;
  const Step s{rec, *b, p0};
  const float dt = ev.world().time().delta;
  if (p0 == 0) {
    game->play_sound("boss2_attack");
    b->set_frame(boss::kFrameAttack);
    stretch(*b);
  }
  lift(*b, game->curves.boss2_attack.evaluate(rec.phase));
  // The dive takes 0.1 s: at 0.65 the value is 0.5, and at 0.7, the hit, it is 0.
  if (rec.phase > kSlamDives && rec.phase < kSlamClimbs)
    b->boss2_flying = eng::clamp01(1 - 10 * (rec.phase - kSlamDives));
  else if (rec.phase >= kSlamClimbs)
    b->boss2_flying = eng::clamp01(b->boss2_flying + 2 * dt);
  if (s.crossed(kSlamHits)) {
    b->set_frame(boss::kFrameDown);
    game->cam_shake = kSlamShake;
    stretch(*b);
    dust_over_area(*game, *b);
  }
  if (s.crossed(kSlamRises)) b->set_frame(boss::kFrameStay);
  if (rec.phase <= kSlamEnds) return;
  // The climb adds only about 0.6 between 0.9 and 1.2 s (2 a second), so the rest is set outright.
  b->boss2_flying = 1;
  b->set_frame(boss::kFrameStay);
  lift(*b, 0);
  drop_children(ev, *b);
  if (game->cur_level.XEV_HIDERS) ev.add_EV("EV_check_hiders", true);
  strike_area(ev, *b);
  ev.next_EV();
}

// With heroO null, start_phase no longer runs the boss's moves, and the player's piece is the eye.
// end_phase_boss2 still runs and waits for the eye to come home; EV_boss2_dead then gives control
// back to the hero.
void EV_boss1_end_switch_to_eye(events& ev) {
  G* game = G::GAME;
  level* script = game ? game->cur_level.lvl.get() : nullptr;
  boss* b = script ? script->BOSS2.get() : nullptr;
  ene* eye = b ? b->boss2_eye.get() : nullptr;
  if (!game || !script || !eye) {
    ev.next_EV();
    return;
  }
  game->hide_aims();
  script->hero_lvl = false;
  show_item_buttons(false);
  game->cur_level.heroO = nullptr;
  game->cur_level.heroS = nullptr;
  game->cur_level.heroT = nullptr;
  // end_phase_boss2 accepts the eye only with show_after empty; one entry is taken off here.
  if (!eye->show_after.empty()) eye->show_after.erase(eye->show_after.begin());
  script->controlable_ene = eye->OBJ;
  signals().screen_wanted.emit("game_level");
  ev.next_EV();
}

void EV_boss2_dead(events& ev) {
  float p0 = 0;
  boss* b = boss_to_play(ev, p0);
  if (!b) return;
  G* game = G::GAME;
  events::_events& rec = *ev.EV;
  const Step s{rec, *b, p0};
  obj* own = b->own_obj();
  // Taken from the cell where possible, because the quiver below pushes the node off its place.
  const eng::Vec3 home = own ? own->Vto : b->object()->position();
  if (p0 == 0) {
    if (G::CamRoot) rec.V = G::CamRoot->position();
    game->play_sound("boss2_morph");
  }
  if (s.crossed(kMorphShows)) {
    b->set_frame(boss::kFrameAttack);
    stretch(*b);
  }
  if (rec.phase < kQuiverUntil) {
    if (G::CamRoot)
      G::CamRoot->set_position(
          eng::lerp(rec.V, b->centre(), game->curves.phase_go.evaluate(eng::clamp01(rec.phase))));
    eng::Random& looks = ev.world().cosmetic_random();
    const eng::Vec3 shake = home + eng::Vec3(looks.value() - 0.5f, 0, looks.value() - 0.5f);
    // The pull towards the random spot is 0 up to phase 1.5 and nears 1 at 2.5, so the quiver
    // builds up.
    b->object()->set_position(eng::lerp(b->object()->position(), shake, eng::clamp01(rec.phase - kQuiverFrom)));
  }
  if (s.crossed(kEyeBorn)) game->play_sound("eye_born");
  if (s.crossed(kEyeOpens)) {
    game->cam_shake = 0.5f;
    for (const eng::Vec3 at : kEyeBursts) game->add_effect("bang_eye_small", home + at, 4);
    b->object()->set_position(home);
    b->set_frame(boss::kFrameDead);
    stretch(*b);
  }
  for (const float t : kEyeLooks)
    if (s.crossed(t) && b->boss2_glaz) {
      b->boss2_glaz->set_active(true);
      game->play_sound("boss2_eye", false, true);
    }
  if (s.crossed(kEyeBlinks) && b->boss2_glaz) b->boss2_glaz->set_active(false);
  if (rec.phase <= kReturnEnds) return;
  b->glaz_timer = 2;
  // The switch to the eye cleared the level's hero pointers, so the hero is searched for in the
  // world.
  if (hero* h = ev.world().find_first<hero>()) {
    game->cur_level.heroS = h;
    game->cur_level.heroT = h->object();
    game->cur_level.heroO = h->object()->get_component<obj>();
    // It was kept out of harm while the eye went home.
    if (game->cur_level.heroO) game->cur_level.heroO->life_enable = true;
  }
  if (level* script = game->cur_level.lvl.get()) {
    script->hero_lvl = true;
    script->controlable_ene = nullptr;
  }
  show_item_buttons(true);
  for (const eng::Ref<obj>& part : b->BODYOBJS)
    if (part) part->aiming = part->life_enable = false;
  ev.add_EV("EV_check_EPoint_targets", true);
  ev.add_EV("EV_check_gates", true);
  ev.add_EV("EV_show_aims", false);
  signals().screen_wanted.emit("game_level");
  ev.next_EV();
}

}  // namespace grimstep

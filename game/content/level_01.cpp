/*
 * Plays the first level's opening and ending as events called once a frame, each comparing its
 * phase before and after the frame's step so that a cue fires once. The ending keeps the copter in
 * its record and moves through a run-up, a jump, the engine's spin-up and a take-off. Its phase
 * runs faster than the clock before and during the jump. Both the normal end and the one without a
 * copter go through the same closing routine, which credits the victims, reports the statistics
 * and opens the main menu.
 */
#include "game/content/level_01.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/victim.h"
#include "game/content/scene_steps.h"
#include "game/content/tutor.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/progress/level_statistics.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// The opening.
constexpr float kQuake = 0.25f;
constexpr float kLookUp = 1.25f;
constexpr float kOpeningEnd = 2;
constexpr float kQuakeShake = 2;

// The ending, by phase.
constexpr float kJumpStart = 1;
constexpr float kLanded = 2;
constexpr float kEngineOn = 2.25f;
constexpr float kSpunUp = 3;
constexpr float kTakeOff = 3.5f;
constexpr float kRunUpExtra = 0.7f;  // per second on top of the frame time, before the jump
constexpr float kJumpExtra = 1.5f;   // and during it
constexpr float kCameraEase = 2;
constexpr float kCameraReachZ = 2;
constexpr float kRotorSpin = 500;
constexpr float kEngineRise = 1.3f;
constexpr float kLandingStretch = 0.75f;
constexpr int kJumpFrame = 8;
constexpr eng::Vec3 kSeat{0.5f, 0.5f, 0.5f};
// The take-off: it lasts this long, climbs this high and flies this far
// up the board; the engine fades over its last quarter and the screen goes
// dark from 0.8 of it.
constexpr float kTakeOffSeconds = 2.5f;
constexpr float kClimb = 6;
constexpr float kFlyAway = 8;
constexpr float kEngineFadeFrom = 0.75f;
constexpr float kDarkFrom = 0.8f;

constexpr float kPi = 3.14159265f;

G::_level* level_state() { return G::GAME ? &G::GAME->cur_level : nullptr; }

void sound(const char* name, bool varied = false) {
  if (G::GAME) G::GAME->play_sound(name, true, varied);
}

// Entries without a living grid object are passed over, so the rider may be a later entry of the
// list, or none at all.
obj* first_victim() {
  G::_level* lv = level_state();
  if (!lv) return nullptr;
  for (const auto& v : lv->VICTIMS)
    if (v && v->OBJ) return v->OBJ.get();
  return nullptr;
}

obj* copter_of_level() {
  G::_level* lv = level_state();
  if (!lv) return nullptr;
  for (const auto& o : lv->ALL_OBJS)
    if (o && o->name == kind::copter) return o.get();
  return nullptr;
}

// The copter's model: child 0 holds the parked parts (child 1, its rotor
// at child 0) and the flying parts (child 2).
eng::Object* copter_model(obj* copter) {
  return copter && copter->object()->child_count() > 0 ? copter->object()->child(0) : nullptr;
}

eng::Object* copter_part(obj* copter, size_t part) {
  eng::Object* model = copter_model(copter);
  return model && model->child_count() > part ? model->child(part) : nullptr;
}

eng::AudioSource* engine_loop() { return G::GAME ? G::GAME->share_objs.copter_loop.get() : nullptr; }

// The screen darkens to black; true once it is black.
bool darken(float dt) {
  eng::Image* black = G::NUI ? G::NUI->post.black.get() : nullptr;
  // With no overlay to fade the answer is yes at once; otherwise the caller would wait for black
  // forever.
  if (!black) return true;
  // An inactive overlay is only asked for in this frame, at 0. Once it is active its alpha grows
  // by the frame time, so full black takes about a second more.
  if (!black->object()->active_self()) {
    signals().black_overlay_wanted.emit(0);
    return false;
  }
  black->colour = {0, 0, 0, eng::clamp01(black->colour.a + dt)};
  return black->colour.a >= 1;
}

// The jump of one rider from its cell into its seat, a of the way (0 to 1).
void jump(obj* rider, const obj& copter, float a) {
  if (!rider) return;
  // The sine lifts the target, not the rider, and the blend below scales it by a: halfway through
  // the rider is 0.5 above the straight line, and at a = 1 it sits exactly in the seat.
  const eng::Vec3 seat = copter.object()->position() + kSeat + eng::Vec3{0, 0, std::sin(a * kPi)};
  rider->object()->set_position(rider->Vto + (seat - rider->Vto) * eng::clamp01(a));
}

void finish_first_level() {
  if (G::PL) {
    // The victims are copied and counted from open_victims before add_opened_victims works on the
    // player. Without a player this part is skipped, and the report and the menu still follow.
    player& pl = *G::PL;
    pl.evaq_victims = pl.open_victims;
    pl.saved_lvl_victims += static_cast<int>(pl.open_victims.size());
    pl.add_opened_victims();
  }
  report_level_stat();
  if (G::GAME) G::GAME->goto_main_menu();
}

}  // namespace

void EV_level_01_start(events& ev) {
  events::_events& e = *ev.EV;
  const float before = e.phase;
  e.phase += ev.world().time().delta;
  const G::_level* lv = level_state();
  if (crossed(before, kQuake, e.phase) && G::GAME) {
    G::GAME->cam_shake = kQuakeShake;
    sound("earthsquake");
  }
  if (crossed(before, kLookUp, e.phase)) {
    if (lv && lv->heroT) question_mark_over(lv->heroT->position());
    sound("victim_find_target");
  }
  if (e.phase > kOpeningEnd) {
    show_play_with_move_hint();
    ev.next_EV();
  }
}

void EV_level_01_end(events& ev) {
  events::_events& e = *ev.EV;
  const float dt = ev.world().time().delta;
  const float before = e.phase;
  e.phase += dt;
  G::_level* lv = level_state();
  obj* hero_body = lv ? lv->heroO.get() : nullptr;
  obj* rider = first_victim();
  if (crossed(before, 0, e.phase)) {
    signals().screen_wanted.emit("");
    // The search through the level's objects is made once, and the result stays in the event's
    // record for the later frames.
    e.O = copter_of_level();
    if (hero_body) alarm_mark_over(hero_body->object()->position());
    if (rider) alarm_mark_over(rider->object()->position());
    sound("victim_find_target");
  }
  // Read again on each frame, so a copter that is lost midway takes the short ending below just
  // like one that was never there.
  obj* copter = e.O.get();
  if (!copter) {
    // A first level without its copter still ends.
    if (e.phase > 0) {
      finish_first_level();
      ev.next_EV();
    }
    return;
  }
  eng::Object& body = *copter->object();
  if (e.phase > 0 && G::CamRoot) {
    const eng::Vec3 c = body.position();
    const float first_z = body.child_count() > 0 ? body.child(0)->position().z : c.z;
    // The camera follows the model along z to at most 2 units past the copter's own position: with
    // the copter at z 10 and its model at 15 the goal is 12, so the departing copter flies ahead
    // of it. The lower bound is so far off that it sets no limit.
    const eng::Vec3 goal{c.x, 0, std::clamp(first_z, -1e9f, c.z + kCameraReachZ)};
    const eng::Vec3 at = G::CamRoot->position();
    G::CamRoot->set_position(at + (goal - at) * eng::clamp01(kCameraEase * dt));
  }
  // The run-up goes at 1.7 times the clock, about 0.59 seconds in all. Because before was taken
  // ahead of this extra, a cue it steps over still fires: from 0.85 with a frame of 0.1 the phase
  // becomes 0.95, then 1.02, and the jump starts in this frame.
  if (e.phase > 0 && e.phase < kJumpStart) e.phase += kRunUpExtra * dt;
  if (crossed(before, kJumpStart, e.phase)) {
    show_frame(hero_body, kJumpFrame);
    show_frame(rider, kJumpFrame);
    sound("throwing", true);
  }
  if (e.phase > kJumpStart && e.phase < kLanded) {
    e.phase += kJumpExtra * dt;
    // The extra step above can carry the phase past 2, so it is capped here and the riders end in
    // the seat, not beyond it. At 2.5 times the clock the jump lasts about 0.4 seconds.
    const float a = std::min(e.phase, kLanded) - kJumpStart;
    jump(hero_body, *copter, a);
    jump(rider, *copter, a);
  }
  if (crossed(before, kLanded, e.phase)) {
    copter->switch_stretch = kLandingStretch;
    for (obj* o : {hero_body, rider})
      if (o) o->object()->set_active(false);
    sound("item_jetpack", true);
  }
  eng::AudioSource* loop = engine_loop();
  if (crossed(before, kEngineOn, e.phase)) {
    sound("copter_turn_up");
    if (loop) {
      // Silenced before it starts, so that the loop fades in with the spin-up below instead of
      // coming in at its old volume.
      loop->volume = 0;
      if (!loop->is_playing()) loop->play();
    }
  }
  if (e.phase > kEngineOn && e.phase < kSpunUp) {
    const float d = e.phase - kEngineOn;
    // The angle is set from the square of the time, so the rotor gathers speed: 31.25 after 0.25,
    // 125 after 0.5.
    if (eng::Object* parked = copter_part(copter, 1); parked && parked->child_count() > 0)
      parked->child(0)->set_local_rotation({0, 0, d * d * kRotorSpin});
    if (loop) loop->volume = eng::clamp01(d * kEngineRise);
  }
  if (crossed(before, kSpunUp, e.phase)) {
    // The parked parts, whose rotor was turned until now, give way to the flying parts in the same
    // frame, so the two are not shown together.
    if (eng::Object* parked = copter_part(copter, 1)) parked->set_active(false);
    if (eng::Object* flying = copter_part(copter, 2)) flying->set_active(true);
  }
  if (e.phase > kTakeOff) {
    // The take-off: up and away along the board, in code rather than an
    // animation clip.
    const float t = eng::clamp01((e.phase - kTakeOff) / kTakeOffSeconds);
    // The squared time makes a slow start: halfway through, the model is only 1.5 up and 2 away, a
    // quarter of the full path.
    if (eng::Object* model = copter_model(copter))
      model->set_local_position({0, kClimb * t * t, kFlyAway * t * t});
    // Full volume up to t = 0.75, half at 0.875 and silent at 1.
    if (loop) loop->volume = 1 - 4 * std::clamp(t - kEngineFadeFrom, 0.f, 0.25f);
    // Darkening starts at phase 5.5 and needs about a second, longer than the flight has left; t
    // stays clamped at 1 meanwhile, so the model waits at its far point and the loop is already
    // silent when it is stopped.
    if (t > kDarkFrom && darken(dt)) {
      if (loop) loop->stop();
      finish_first_level();
      ev.next_EV();
    }
  }
}

}  // namespace grimstep

/*
 * Runs what both boss kinds share: turning hits into lost life, the area test, the step of the
 * whole body, and the hand-over of signals to the content callbacks. A turn's start and end both
 * settle damage through check_life before the callback lists run the moves of the particular boss.
 * Body parts only buffer hits: the lasting life is the boss's own, and a part is refilled once it
 * has been read. A boss kind hides the body, tries its steps and shows it again, since the step
 * test would otherwise meet the boss itself.
 */
#include "game/bosses/boss.h"

#include <algorithm>
#include <string>

#include "engine/object.h"
#include "engine/audio.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/bosses/boss_strike.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"
#include "game/objects/gate.h"

namespace grimstep {

namespace {

constexpr eng::Vec3 kFootprintCentre{0.5f, 0, 0.5f};
// The area around the body: the 2 by 2 footprint and one cell on each side.
constexpr float kAreaBelow = 1.1f;
// Both bounds are exclusive: with the boss at x = 4 the area runs from 2.9 to 6.1, so cells 3 to 6
// pass while 2 and 7 do not.
constexpr float kAreaAbove = 2.1f;
constexpr int kStartAlarm = 5;

}  // namespace

void boss::_sounds::reflect(eng::Reflector<_sounds>& r) {
  r.field("start", &_sounds::start)
      .field("attack", &_sounds::attack)
      .field("attack2", &_sounds::attack2)
      .field("start_dead", &_sounds::start_dead)
      .field("end_dead", &_sounds::end_dead);
}

void boss::reflect(eng::Reflector<boss>& r) {
  r.field("boss_name", &boss::boss_name)
      .field("BODYOBJS", &boss::BODYOBJS)
      .field("ENE", &boss::ENE)
      .field("childs", &boss::childs)
      .field("child_culldown", &boss::child_culldown)
      .field("wait_add_child", &boss::wait_add_child)
      .field("add_child_v3", &boss::add_child_v3)
      .field("life", &boss::life)
      .field("TM", &boss::TM)
      .field("trap", &boss::trap)
      .field("help_mesh", &boss::help_mesh)
      .field("turnable", &boss::turnable)
      .field("turnable_sc", &boss::turnable_sc)
      .field("_start", &boss::_start)
      .field("_start_phase", &boss::_start_phase)
      .field("_update", &boss::_update)
      .field("_end_phase", &boss::_end_phase)
      .field("sounds", &boss::sounds)
      .field("boss2_active", &boss::boss2_active)
      .field("fall_culldown", &boss::fall_culldown)
      .field("boss2_flying", &boss::boss2_flying)
      .field("boss2_registred", &boss::boss2_registred)
      .field("boss2_eye", &boss::boss2_eye)
      .field("boss2_GATE", &boss::boss2_GATE)
      .field("boss2_GATE2", &boss::boss2_GATE2)
      .field("boss2_glaz", &boss::boss2_glaz)
      .field("boss2_pupil", &boss::boss2_pupil)
      .field("pupil_timer", &boss::pupil_timer)
      .field("glaz_timer", &boss::glaz_timer)
      .field("boss2_wings", &boss::boss2_wings)
      .field("boss2_wing_left", &boss::boss2_wing_left)
      .field("boss2_wing_right", &boss::boss2_wing_right)
      .field("boss2_shadow", &boss::boss2_shadow)
      .method("start_boss2", &boss::start_boss2)
      .method("start_phase_boss1", &boss::start_phase_boss1)
      .method("end_phase_boss1", &boss::end_phase_boss1)
      .method("start_phase_boss2", &boss::start_phase_boss2)
      .method("end_phase_boss2", &boss::end_phase_boss2)
      .method("update_boss2", &boss::update_boss2);
}

void boss::on_create() {
  // Each boss answers only the signals about itself.
  turn_started_ = signals().boss_turn_started.subscribe([this](boss& b) {
    if (&b == this) start_phase();
  });
  turn_ended_ = signals().boss_turn_ended.subscribe([this](boss& b) {
    if (&b == this) end_phase();
  });
  attack_frame_ = signals().boss_attack_frame.subscribe([this](events& ev, boss& b) {
    if (&b == this) play_sweep(ev, *this);
  });
  blast_ = signals().boss_blast.subscribe([this](boss& b, eng::Vec3 at) {
    if (&b == this) check_boss2_falling(at);
  });
  revealed_ = signals().boss_revealed.subscribe([this](boss& b) {
    if (&b == this && G::GAME && !sounds.start.empty()) G::GAME->play_sound(sounds.start, true, false);
  });
}

// The kind's own _start comes last, on top of the defaults set here. start_boss2 gives the enemy
// its OBJ there, so own_obj may still be null before it.
void boss::on_start() {
  if (turnable) turnable_sc = turnable->local_scale();
  for (const eng::Ref<obj>& part : BODYOBJS)
    if (part) part->hide_from_get_obj = false;
  if (ENE) ENE->alarmed = kStartAlarm;
  if (help_mesh) help_mesh->set_active(false);
  check_life();
  show_life(false);
  _start.invoke();
}

void boss::on_update() { _update.invoke(); }

obj* boss::own_obj() const { return ENE ? ENE->OBJ.get() : nullptr; }

eng::Vec3 boss::centre() const { return object()->position() + kFootprintCentre; }

void boss::set_frame(int frame) {
  if (obj* o = own_obj(); o && o->AUV) o->AUV->setframe(static_cast<float>(frame));
}

bool boss::in_area(eng::Vec3 p) const {
  const eng::Vec3 here = object()->position();
  return p.x > here.x - kAreaBelow && p.x < here.x + kAreaAbove && p.z > here.z - kAreaBelow &&
         p.z < here.z + kAreaAbove;
}

void boss::set_body_touchable(bool on) {
  for (const eng::Ref<obj>& part : BODYOBJS)
    if (part) part->aiming = part->aim_block = part->life_enable = on;
}

// While hidden, the parts do not stand in the way of try_step. Callers must undo it once the steps
// are tried, or other lookups would miss the boss.
void boss::hide_body(bool hidden) {
  for (const eng::Ref<obj>& part : BODYOBJS)
    if (part) part->hide_from_get_obj = hidden;
}

void boss::show_life(bool shown) {
  if (TM) TM->object()->set_active(shown);
}

// Example: life 10 with parts at 10, 7 and 6 becomes 7, as the first hurt part in BODYOBJS order
// sets the loss, and both hurt parts go back to 10.
void boss::check_life() {
  const int before = life;
  bool counted = false;
  for (const eng::Ref<obj>& part : BODYOBJS) {
    if (!part || part->life >= kPartLife) continue;
    // Parts hit together by one blast cost the boss one part's loss.
    if (!counted) life -= kPartLife - part->life;
    counted = true;
    // Refilled even when not counted, otherwise the next look would charge the same hit again.
    part->life = kPartLife;
  }
  // Clamped so that the text below shows no negative number. Later looks at a dead boss come
  // through here too, so each death has its guard: boss1 must have had life on entry, and boss2
  // needs boss2_active, which boss2_defeat clears.
  if (life <= 0) {
    life = 0;
    G* game = G::GAME;
    if (game && game->audio.ambient) game->audio.ambient->stop();
    // The first boss's death is queued once, by the look that found it.
    if (boss_name == "boss1" && before > 0) {
      if (G::EV) add_EV_boss_dead(*G::EV, ENE);
    } else if (boss_name == "boss2" && boss2_active) {
      boss2_defeat();
    }
  }
  if (TM) TM->set_text(std::to_string(life));
}

// Hits taken since the last look are settled first, so a boss killed between turns makes no move.
void boss::start_phase() {
  check_life();
  if (life <= 0) return;
  show_life(true);
  if (G::GAME && G::GAME->cur_level.heroO) _start_phase.invoke();
}

// _end_phase runs even at life 0: end_phase_boss2 then waits for the eye to reach the body, while
// end_phase_boss1 returns by itself.
void boss::end_phase() {
  if (life > 0) show_life(true);
  check_life();
  _end_phase.invoke();
}

eng::Vec3 boss::towards_hero() const {
  const obj* hero = G::GAME ? G::GAME->cur_level.heroO.get() : nullptr;
  if (!hero) return {};
  return G::get_arrow((hero->object()->position() - centre()).normalized());
}

// Two passes, so the body moves whole or not at all: one blocked part leaves every Vto and the
// grid untouched. Callers hide the body first; with parts at x = 4 and 5, a step of +1 sends the
// first to 5, which its neighbour still holds.
bool boss::try_step(eng::Vec3 d) {
  G* game = G::GAME;
  if (!game) return false;
  for (const eng::Ref<obj>& part : BODYOBJS)
    if (part && (game->out_of_world(part->Vfrom + d) || game->get_obj(part->Vfrom + d))) return false;
  for (const eng::Ref<obj>& part : BODYOBJS) {
    if (!part) continue;
    part->Vto = part->Vfrom + d;
    game->grid_move_obj(part->Vfrom, part->Vto, part.get());
  }
  return true;
}

}  // namespace grimstep

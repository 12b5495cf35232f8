// The second boss, the flyer: asleep until its fight starts, then airborne
// and out of reach. An explosion beside it brings it down for a few turns,
// when it can be shot; in the air it hunts the hero and slams the ground.
// Beaten, it lets its eye escape, and the player steers the eye home.

#include <cmath>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/bosses/boss.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"
#include "game/objects/gate.h"

namespace grimstep {

namespace {

constexpr int kTurnsDown = 5;
constexpr int kSlamPauseMin = 8;
constexpr int kSlamPauseMax = 15;
constexpr int kSlamChance = 5;  // in 6, with the hero under it
constexpr float kWanderNear = 5;  // within this on both axes it may wander instead
constexpr float kHitFlash = 0.1f;
// Looks: the bob in the air, the shadow below, the eye's blinks and glances.
constexpr float kBobSpeed = 3.5f;
constexpr float kFlyHeight = 0.7f;
constexpr float kBobHeight = 0.15f;
constexpr eng::Vec3 kSpriteOnGround{0.5f, 0, 0.5f};
constexpr eng::Vec3 kShadowOffset{0.5f, 0.01f, 0.4f};
constexpr float kShadowSway = 0.1f;
constexpr float kWingFlapSpeed = 50;

// The second boss may stand still between two checks; the wanderer's step.
eng::Vec3 flight_step(const boss& b, eng::Vec3 towards) {
  const obj* hero = G::GAME ? G::GAME->cur_level.heroO.get() : nullptr;
  if (!hero) return towards;
  const eng::Vec3 d = hero->object()->position() - b.object()->position();
  const bool near = std::abs(d.x) < kWanderNear && std::abs(d.z) < kWanderNear;
  if (near && b.world().random().range(0, 2) == 0) return G::rnd_arrow();
  return towards;
}

}  // namespace

void boss::start_boss2() {
  if (ENE) ENE->OBJ = object()->get_component<obj>();
  set_frame(kFrameDown);
  register_boss2();
}

void boss::register_boss2() {
  G* game = G::GAME;
  if (boss2_registred || !game || !game->cur_level.lvl) return;
  boss2_registred = true;
  game->cur_level.lvl->BOSS2 = this;
}

void boss::start_phase_boss2() {
  G* game = G::GAME;
  ene* e = ENE.get();
  if (!game || !e) return;
  register_boss2();
  hide_body(true);
  set_body_touchable(fall_culldown != 0);
  --child_culldown;
  if (fall_culldown == 0) {
    const obj* hero = game->cur_level.heroO.get();
    const bool under = hero && e->AIM && e->AIM->check_aimed(hero->object());
    if (child_culldown <= 0 || (under && world().random().range(0, 6) < kSlamChance)) {
      e->wait_attak = true;
      child_culldown = world().random().range(kSlamPauseMin, kSlamPauseMax + 1);
    } else if (!try_step(flight_step(*this, towards_hero()))) {
      try_step(G::rnd_arrow());
    }
  }
  hide_body(false);
  if (e->AIM) e->AIM->object()->set_active(false);
}

void boss::end_phase_boss2() {
  G* game = G::GAME;
  ene* e = ENE.get();
  events* ev = G::EV;
  if (!game || !e || !ev) return;
  if (life <= 0) {
    ene* eye = boss2_eye.get();
    if (eye && eye->OBJ && eye->show_after.empty() && in_area(eye->OBJ->Vto)) {
      signals().screen_wanted.emit("");
      eye->OBJ->life = 0;
      eye->OBJ->switch_stretch = 1;
      ev->add_EV("EV_check_npc_lifes", false);
      ev->add_EV("EV_pause", false);
      ev->add_EV("EV_boss2_dead", false, e);
      if (boss2_GATE2) boss2_GATE2->battery_places.clear();
      boss2_eye = nullptr;
    }
    return;
  }
  if (fall_culldown > 0 && boss2_active) {
    if (--fall_culldown == 0) {
      for (const eng::Ref<obj>& part : BODYOBJS)
        if (part) part->aiming = true;
      ev->add_EV("EV_boss2_end_fall_culldown", true, e);
    }
  }
  if (fall_culldown == 0 && e->AIM) e->AIM->show_aim();
  if (e->wait_attak && game->cur_level.heroO) {
    ev->add_EV("EV_boss2_attak", true, e);
    e->wait_attak = false;
  }
}

void boss::check_boss2_falling(eng::Vec3 V3) {
  if (fall_culldown != 0 || !in_area(V3) || !G::EV) return;
  G::EV->add_EV("EV_boss2_start_fall_culldown", true, ENE);
  fall_culldown = kTurnsDown;
  if (obj* o = own_obj()) {
    o->substract_life(0);  // the red flash of a hit, without the loss
    o->hit_mesh_timer = kHitFlash;
  }
}

void boss::boss2_defeat() {
  G* game = G::GAME;
  events* ev = G::EV;
  if (!game || !ev) return;
  game->play_sound("boss1_dead_start", false, false);
  show_life(false);
  signals().screen_wanted.emit("");
  game->cam_shake = 1;
  if (obj* o = own_obj()) {
    o->switch_stretch = 1;
    o->npc = 0;
  }
  boss2_active = false;
  if (obj* hero = game->cur_level.heroO.get()) {
    hero->life_enable = false;
    hero->moveable = true;
  }
  // Its brood dies with it; its eye is about to break free.
  for (const eng::Ref<ene>& other : game->cur_level.ENES)
    if (other && !other->isboss && other != boss2_eye && other->OBJ && other->OBJ->npc < 0) other->OBJ->life = 0;
  for (const eng::Ref<obj>& o : game->cur_level.ALL_OBJS)
    if (o && o->is_wall && o->life_enable) o->life = 0;
  if (boss2_GATE) boss2_GATE->battery_places.clear();
  for (const char* name : {"EV_pause", "EV_pause", "EV_pause", "EV_check_hiders", "EV_check_npc_lifes",
                           "EV_check_gates"})
    ev->add_EV(name, true);
  for (const char* name : {"EV_boss1_end_switch_to_eye", "EV_check_hiden_ene", "EV_check_triggers"})
    ev->add_EV(name, false);
}

void boss::update_boss2() {
  const float t = static_cast<float>(world().time().time);
  const float dt = world().time().delta;
  const obj* own = own_obj();
  const float bob = std::sin(kBobSpeed * t);
  if (boss2_shadow) {
    const events* ev = G::EV;
    const bool moving = ev && !ev->EVS.empty() && ev->EVS.front()->name == "EV_move";
    const eng::Vec3 at = moving || !own ? object()->position() : own->Vto;
    boss2_shadow->set_position(at + kShadowOffset +
                               eng::Vec3(bob * boss2_flying, 0, -0.5f * bob * boss2_flying) * kShadowSway);
    boss2_shadow->set_active(boss2_flying > 0);
  }
  const int frame = own && own->AUV ? static_cast<int>(own->AUV->frame) : kFrameStay;
  if (boss2_wings) {
    boss2_wings->set_active(frame == kFrameStay);
    // Sprites are drawn unturned: the flap is a beat of the wings' height.
    const float flap = 0.8f + 0.2f * std::sin(kWingFlapSpeed * t);
    for (eng::Object* wing : {boss2_wing_left.get(), boss2_wing_right.get()})
      if (wing) wing->set_local_scale({1, 1, flap});
  }
  eng::Random& looks = world().cosmetic_random();
  if (frame == kFrameDead && boss2_glaz) {
    glaz_timer -= dt;
    if (glaz_timer < 0.1f && glaz_timer > 0) boss2_glaz->set_active(false);
    if (glaz_timer < 0 && glaz_timer > -1) {
      boss2_glaz->set_active(true);
      glaz_timer = looks.range(0.5f, 4.0f);
    }
  }
  if (boss2_pupil && boss2_pupil->active_in_hierarchy()) {
    pupil_timer -= dt;
    if (pupil_timer < 0) {
      boss2_pupil->set_local_position({looks.range(-0.2f, 0.2f), looks.range(-0.05f, 0.05f), 0.1f});
      pupil_timer = looks.range(0.2f, 2.0f);
    }
  }
  if (eng::Object* sprite = object()->child_count() > 0 ? object()->child(0) : nullptr) {
    const eng::Vec3 air = kSpriteOnGround + eng::Vec3(0, kFlyHeight + kBobHeight * bob, 0);
    sprite->set_local_position(kSpriteOnGround + (air - kSpriteOnGround) * boss2_flying);
  }
}

}  // namespace grimstep

/*
 * Works as a small state machine driven from two sides. The bound check moves the story on: it
 * waits for the survivors to follow, opens the trap, tests the ring round the eye and queues the
 * two finales. The per-frame update animates the marker that show_vd has placed, until the first
 * finale is queued. The flags main_door_open, fin1part, fin2part and check_powerUP go from false
 * to true here and guard their steps against running twice.
 */
#include "game/content/catch_ene_eye_lvl.h"

#include <algorithm>
#include <cmath>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/actors/victim.h"
#include "game/fx/AnimatedUV.h"
#include "game/content/scene_steps.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/objects/gate.h"

namespace grimstep {

namespace {

// From 0.01 to 1 at this speed the pop-in lasts about 0.28 seconds.
constexpr float kPopSpeed = 3.5f;
constexpr float kShownAlpha = 0.5f;
constexpr float kShownFor = 3;  // seconds on the timer: 2.5 half-opaque, then the fade
constexpr float kPopStart = 0.01f;
const eng::Vec3 kMarkerOffset{0, 0, 0.5f};
const eng::Vec3 kRing[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1},  {0, 0, -1},
                           {1, 0, 1}, {-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}};

// Takes a grid object off its cell onto its checkpoint place.
void move_to_checkpoint_place(G& game, obj& o) {
  // The grid entry is taken out under the old Vto, so this must come before Vto is overwritten.
  game.grid_remove_obj(o.Vto, &o);
  o.object()->set_position(o.checkpoint_place);
  o.Vfrom = o.Vto = o.checkpoint_place;
  game.grid_add_obj(o.checkpoint_place, &o);
  if (G::EV) G::EV->add_EV("EV_check_gates", false);
}

}  // namespace

void catch_ene_eye_lvl::reflect(eng::Reflector<catch_ene_eye_lvl>& r) {
  r.field("main_door_open", &catch_ene_eye_lvl::main_door_open)
      .field("TRAP", &catch_ene_eye_lvl::TRAP)
      .field("EYE", &catch_ene_eye_lvl::EYE)
      .field("vdT", &catch_ene_eye_lvl::vdT)
      .field("vdMR", &catch_ene_eye_lvl::vdMR)
      .field("vd_phase", &catch_ene_eye_lvl::vd_phase)
      .field("vd_alpha", &catch_ene_eye_lvl::vd_alpha)
      .field("hide_after", &catch_ene_eye_lvl::hide_after)
      .field("vic_VD", &catch_ene_eye_lvl::vic_VD)
      .field("fin1part", &catch_ene_eye_lvl::fin1part)
      .field("fin2part", &catch_ene_eye_lvl::fin2part)
      .field("fin1partDESTROY", &catch_ene_eye_lvl::fin1partDESTROY)
      .field("eye_generator", &catch_ene_eye_lvl::eye_generator)
      .field("eye_generator_trigger", &catch_ene_eye_lvl::eye_generator_trigger)
      .field("eye_UV", &catch_ene_eye_lvl::eye_UV)
      .field("check_powerUP", &catch_ene_eye_lvl::check_powerUP)
      .field("modifer_door_blocker", &catch_ene_eye_lvl::modifer_door_blocker)
      .field("rezerv_powerUP", &catch_ene_eye_lvl::rezerv_powerUP)
      .method("add_EV_check_catch_ene_eye_lvl", &catch_ene_eye_lvl::add_EV_check_catch_ene_eye_lvl);
}

void catch_ene_eye_lvl::on_start() { set_marker_opacity(0); }

void catch_ene_eye_lvl::on_update() {
  if (!fin1part) control_vd();
}

void catch_ene_eye_lvl::add_EV_check_catch_ene_eye_lvl() {
  G* game = G::GAME;
  if (!game) return;
  if (main_door_open) {
    // Once the finale is queued the ring has done its work; it is not tested again.
    if (!fin1part) check_catch_eye();
    // After the fade the timer keeps falling below zero, so -15 means fifteen seconds unseen.
    if (vd_alpha < -kPointOutAgainAfter && !fin1part) show_vd();
    // check_catch_eye may have set fin1part just above, and the update stops moving the marker
    // from then on, so it is put away here.
    if (fin1part) {
      if (vdT && vdT->active_self()) {
        vd_alpha = 0;
        control_vd();
        vdT->set_active(false);
      }
      if (eye_generator_trigger && eye_generator_trigger->opened && !fin2part) {
        if (G::EV) G::EV->add_EV("EV_lvl_eye_catch_fin2part", false);
        fin2part = true;
      }
    }
  } else {
    const auto& victims = game->cur_level.VICTIMS;
    // An empty reference counts as following, and an empty list passes too, which opens the door
    // at the first check.
    main_door_open = std::all_of(victims.begin(), victims.end(),
                                 [](const eng::Ref<victim>& v) { return !v || v->find_hero; });
    if (main_door_open) {
      open_trap();
      show_vd();
    }
  }
  check_power_up();
}

// Runs at the end of each check, door open or not, until the hero is once found with a grenade
// power-up.
void catch_ene_eye_lvl::check_power_up() {
  G* game = G::GAME;
  const hero* h = game ? game->cur_level.heroS.get() : nullptr;
  if (check_powerUP || !h) return;
  const hero::_item* grenade = h->item(hero_item::grenade);
  if (!grenade || grenade->modifer_count <= 0) return;
  if (modifer_door_blocker) move_to_checkpoint_place(*game, *modifer_door_blocker);
  if (rezerv_powerUP) world().destroy(rezerv_powerUP.get());
  check_powerUP = true;
}

void catch_ene_eye_lvl::open_trap() {
  if (G::GAME && TRAP) move_to_checkpoint_place(*G::GAME, *TRAP);
}

void catch_ene_eye_lvl::show_vd() {
  G* game = G::GAME;
  if (!game || !EYE) return;
  const eng::Vec3 eye = EYE->Vto;
  obj* chosen = nullptr;
  for (const eng::Ref<victim>& v : game->cur_level.VICTIMS) {
    obj* body = v ? v->OBJ.get() : nullptr;
    if (!body) continue;
    // With the eye at x 5, z 10, a survivor at x 7, z 8 needs no marker, while one at x 9, z 8 is
    // four columns off and stays a candidate.
    const bool below_the_eye = body->Vto.z < eye.z && std::abs(body->Vto.x - eye.x) <= kPointOutBeyond;
    if (!below_the_eye && (!chosen || body->Vto.z > chosen->Vto.z)) chosen = body;
  }
  // Nobody to point out leaves the marker and its timer as they were.
  if (!chosen) return;
  game->play_sound("victim_find_target", false, true);
  vic_VD = chosen;
  if (vdT) vdT->set_position(chosen->Vto + kMarkerOffset);
  stretch(chosen);
  vd_phase = kPopStart;
  vd_alpha = kShownFor;
  set_marker_opacity(kShownAlpha);
  control_vd();
}

void catch_ene_eye_lvl::control_vd() {
  const float dt = world().time().delta;
  if (obj* follows = vic_VD.get(); follows && vdT) {
    vdT->set_position(follows->object()->position() + kMarkerOffset);
    const bool close_below = EYE && follows->Vto.z < EYE->Vto.z && std::abs(follows->Vto.x - EYE->Vto.x) < kFadeWithin;
    // Cutting the timer to 0.5 skips the steady part and leaves the half-second fade.
    if (vd_alpha > kShownAlpha && close_below) vd_alpha = kShownAlpha;
  }
  if (vd_phase > 0) {
    vd_phase = eng::clamp01(vd_phase + kPopSpeed * dt);
    if (vdT) pop_wobble(*vdT, vd_phase);
  }
  // clamp01 ends the pop-in at exactly 1, so the equality holds. The timer then runs down from 3;
  // the opacity stays at 0.5 until the timer passes 0.5, then follows it to 0.
  if (vd_phase == 1) {
    vd_alpha -= dt;
    set_marker_opacity(std::clamp(vd_alpha, 0.0f, kShownAlpha));
  }
}

void catch_ene_eye_lvl::check_catch_eye() {
  G* game = G::GAME;
  if (!game || !EYE) return;
  for (const eng::Vec3 step : kRing) {
    const obj* o = game->get_obj(EYE->Vto + step);
    // One empty cell, or one occupant with npc of zero or less, breaks the ring and ends the test.
    if (!o || o->npc <= 0) return;
  }
  if (events* ev = G::EV) {
    ev->add_EV("EV_pause", false);
    ev->add_EV("EV_all_victim_allert", false);
    ev->add_EV("EV_pause", false);
    ev->add_EV("EV_lvl_eye_catch_fin1part", false);
  }
  fin1part = true;
}

void catch_ene_eye_lvl::set_marker_opacity(float alpha) {
  eng::Material* look = vdMR ? vdMR->shared_material() : nullptr;
  if (look) look->set_colour(eng::Material::kTint, {0.5f, 0.5f, 0.5f, alpha});
}

}  // namespace grimstep

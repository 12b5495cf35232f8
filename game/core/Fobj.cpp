/*
 * Gives each floor thing the behaviour of its kind, chosen by comparing `name` with the kind
 * constants. On start it enters itself in the current level's lists through G::GAME, then
 * evacuation points and burning places set up their look; the per-frame update works on those two
 * kinds alone, and destruction takes the entries out again. The counter phaseL is used differently
 * by each kind, so code that touches it has to check `name` first.
 */
#include "game/core/Fobj.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/check_point.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

// An evacuation point without targets shows its first child this many frames after it starts.
constexpr int kEvacuationRevealFrames = 5;
// The frame of a lit burning place, and how often a lit place spits fire.
constexpr int kLitFrame = 2;
constexpr int kFireEveryFrames = 6;

}  // namespace

void Fobj::reflect(eng::Reflector<Fobj>& r) {
  r.field("name", &Fobj::name)
      .field("AUV", &Fobj::AUV)
      .field("phaseL", &Fobj::phaseL)
      .field("Targets", &Fobj::Targets)
      .field("check", &Fobj::check)
      .field("is_checkpoint", &Fobj::is_checkpoint)
      .field("hiden_battery_place", &Fobj::hiden_battery_place);
}

void Fobj::on_start() {
  register_in_level();
  if (name == kind::evacuation_point) start_evacuation_point();
  if (name == kind::burning_place) start_burning_place();
}

void Fobj::register_in_level() {
  G* game = G::GAME;
  if (!game) return;
  G::_level& lv = game->cur_level;
  if (name == kind::broken_place) {
    lv.BROKEN_PLACE.emplace_back(this);
  } else if (name == kind::battery_place) {
    lv.BATTERYPS.emplace_back(this);
  } else if (name == kind::charging_place) {
    lv.CHARGINGPS.emplace_back(this);
  } else if (name == kind::mine) {
    lv.MINES.emplace_back(this);
    lv.XEV_MINES = true;
    if (phaseL > 0) signals().visible_mine_registered.emit(*this);
  } else if (name == kind::burning_place) {
    lv.BURNING_PLACE.emplace_back(this);
  }
  // The common list takes every kind, also those without a list of their own, such as evacuation
  // points.
  add_once(lv.FOBJS, this);
}

void Fobj::start_evacuation_point() {
  // Targets destroyed before this start must not count, or the point would hide and wait for
  // things that no longer exist.
  eng::drop_gone(Targets);
  if (!Targets.empty()) {
    // Hidden until its targets are gone (the evacuation checks reveal it).
    object()->set_active(false);
    return;
  }
  if (object()->child_count() > 0) object()->child(0)->set_active(false);
  phaseL = kEvacuationRevealFrames;
}

void Fobj::start_burning_place() {
  if (!AUV) AUV = object()->get_component<AnimatedUV>();
  if (!Targets.empty() && AUV) AUV->setframe(kLitFrame);
}

void Fobj::on_update() {
  if (name == kind::evacuation_point) {
    // The first test stops the countdown at 0: from 5, the fifth update reaches 0 and shows the
    // child, and later updates skip the decrement.
    if (phaseL > 0 && --phaseL == 0 && object()->child_count() > 0)
      object()->child(0)->set_active(true);
  } else if (name == kind::burning_place) {
    // The count also runs while the place is unlit, so one lit after six or more updates spits
    // fire at once, then every sixth update.
    ++phaseL;
    if (AUV && static_cast<int>(AUV->frame) == kLitFrame && phaseL >= kFireEveryFrames) {
      phaseL = 0;
      if (G::GAME)
        G::GAME->add_effect("burning_place_fire", object()->position() + eng::Vec3{0, 0.1f, 0}, 1);
    }
  }
}

void Fobj::on_destroy() {
  G* game = G::GAME;
  // The manager clears G::GAME when it is destroyed, so a floor thing that outlives it has no
  // lists left to leave.
  if (!game) return;
  G::_level& lv = game->cur_level;
  if (name == kind::burning_place) {
    remove_from(lv.BURNING_PLACE, this);
    game->check_XEV_BURNING_PLACE();
  } else if (name == kind::charging_place) {
    remove_from(lv.CHARGINGPS, this);
  } else if (name == kind::broken_place) {
    remove_from(lv.BROKEN_PLACE, this);
  } else if (name == kind::battery_place) {
    remove_from(lv.BATTERYPS, this);
  } else if (name == kind::mine) {
    remove_from(lv.MINES, this);
    game->check_XEV_MINES();
  }
  game->grid_remove_Fobj(object()->position(), this);
  remove_from(lv.FOBJS, this);
}

}  // namespace grimstep

#include "game/objects/console.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/objects/gate.h"
#include "game/objects/ground_cell.h"

namespace grimstep {

namespace {

// A follower this close to the hero's next cell, on both axes, counts as
// brought along.
constexpr float kBroughtAlong = 1.5f;
// Pauses that hold the board while the result plays, and one more before a
// blast.
constexpr int kResultPauses = 5;
// The result's animation: it blinks from 1 s left down to 0.6 s, and shows
// the outcome at 0.5 s.
constexpr float kResultSeconds = 1.2f;
constexpr float kBlinkFrom = 1.0f;
constexpr float kBlinkUntil = 0.6f;
constexpr float kOutcomeAt = 0.5f;
constexpr float kBlinkGap = 0.15f;
constexpr int kBlinkSparks = 10;
constexpr eng::Vec3 kOverScreen{0, 1, 0.5f};
constexpr eng::Vec3 kOverHead{0, 3, 1.5f};

// The hero leads at least one follower, and every one is close behind.
bool hero_brings_victims(const G& game) {
  const hero* h = game.cur_level.heroS.get();
  const obj* body = game.cur_level.heroO.get();
  if (!h || !body || h->victims.empty()) return false;
  return std::all_of(h->victims.begin(), h->victims.end(), [&](const eng::Ref<obj>& v) {
    if (!v) return false;
    const eng::Vec3 d = v->object()->position() - body->Vto;
    return std::fabs(d.x) < kBroughtAlong && std::fabs(d.z) < kBroughtAlong;
  });
}

}  // namespace

void console::reflect(eng::Reflector<console>& r) {
  r.field("GOlock", &console::GOlock)
      .field("GOunlock", &console::GOunlock)
      .field("culldown", &console::culldown)
      .field("add_hack", &console::add_hack)
      .field("hack_success", &console::hack_success)
      .field("life", &console::life)
      .field("GATE", &console::GATE)
      .method("check_lock", &console::check_lock)
      .method("hack_result", &console::hack_result)
      .method("manual_hack_success", &console::manual_hack_success);
}

void console::on_create() {
  if (GATE) {
    add_once(GATE->gobjs, object());
    // A gate made before its console took its first look without it.
    if (GATE->OBJ) GATE->check_gate(true);
  }
  kept_ = signals().kept_behind_checkpoint.subscribe([this](eng::Object& behind, bool& kept) {
    if (&behind != object()) return;
    manual_hack_success();
    kept = true;
  });
}

void console::on_start() {
  // A restart from a checkpoint may have hacked it before it started.
  if (GOlock) GOlock->set_active(!hack_success);
  if (GOunlock) GOunlock->set_active(hack_success);
}

bool console::locked() const { return GOlock ? GOlock->active_self() : !hack_success; }

void console::check_lock() {
  G* game = G::GAME;
  if (!game || !locked()) return;
  const obj* o = game->get_obj(ground_cell(*object()));
  if (!o) return;
  if (o->name == kind::hero) {
    if (hero_brings_victims(*game)) return;
    game->add_effect("blue_question", object()->position() + kOverScreen, 1);
    game->play_sound("victim_find_target", true, false);
  } else if (o->name == kind::victim) {
    signals().hack_panel_wanted.emit(*this);
  }
}

void console::hack_result(bool success) {
  hack_success = success;
  if (success) release_gate();
  if (events* ev = G::EV) {
    for (int i = 0; i < kResultPauses; ++i) ev->add_EV("EV_pause", false);
    if (success) {
      ev->add_EV("EV_check_gates", false);
    } else {
      ev->add_EV("EV_pause", false);
      ev->add_EV_bang(object()->position(), false);
    }
  }
  culldown = kResultSeconds;
  signals().hack_finished.emit(success);
  signals().screen_wanted.emit("game_level");
}

void console::manual_hack_success() {
  release_gate();
  hack_success = true;
  show_unlocked();
  if (GATE && GATE->OBJ) GATE->check_gate(true);
}

void console::release_gate() {
  if (GATE) remove_from(GATE->gobjs, object());
}

void console::show_unlocked() {
  if (GOunlock) GOunlock->set_active(true);
  if (GOlock) GOlock->set_active(false);
}

void console::on_update() {
  if (culldown <= kOutcomeAt) return;
  G* game = G::GAME;
  const float dt = world().time().delta;
  culldown -= dt;
  if (culldown <= kBlinkFrom) {
    add_hack -= dt;
    if (add_hack < 0 && culldown > kBlinkUntil && game) {
      game->add_effect("hack", object()->position() + kOverScreen, kBlinkSparks);
      game->play_sound("console_bip", true, true);
      add_hack = kBlinkGap;
    }
  }
  if (culldown > kOutcomeAt || !game) return;
  if (hack_success) {
    game->play_sound("console_success", true, false);
    show_unlocked();
  } else {
    game->add_effect("blue_alarm", object()->position() + kOverHead, 1);
    game->play_sound("daily_close", true, false);
  }
}

}  // namespace grimstep

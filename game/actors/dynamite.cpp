/*
 * Runs a bomb's countdown from lighting to the blast. Signals addressed to this bomb drive it: one
 * lights it through activate, the other ends a turn through check_timer, which does nothing until
 * the bomb is lit. At zero it doesn't explode by itself but takes its body's life and queues the
 * life check.
 */
#include "game/actors/dynamite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// The tick rises in pitch as the count runs down.
constexpr float kTickPitchTop = 1.5f;
constexpr float kTickPitchStep = 0.1f;
constexpr float kTickPitchLow = 0.75f;
constexpr float kLastTickPitch = 1.5f;
// The wobble of each later tick is milder than the pulse of the lighting turn.
constexpr float kTickStretch = 0.65f;
// On its last turn the bomb throbs three times a second.
constexpr float kPulsesPerSecond = 3;
constexpr float kPulseDepth = 0.05f;

// The argument is in whole turns, so 0.25 gives 1.
float sin_turns(float x) { return std::sin(x * 2 * std::numbers::pi_v<float>); }
float cos_turns(float x) { return std::cos(x * 2 * std::numbers::pi_v<float>); }

}  // namespace

void dynamite::reflect(eng::Reflector<dynamite>& r) {
  r.field("dynamite_timer", &dynamite::dynamite_timer)
      .field("timer", &dynamite::timer)
      .field("start_timer", &dynamite::start_timer)
      .field("active", &dynamite::active)
      .field("red_color", &dynamite::red_color)
      .field("green_color", &dynamite::green_color)
      .field("OBJ", &dynamite::OBJ)
      .field("signalGO", &dynamite::signalGO)
      .method("activate", &dynamite::activate)
      .method("check_timer", &dynamite::check_timer);
}

void dynamite::on_create() {
  if (OBJ) OBJ->is_dynamite = this;
  // The signals reach every bomb's subscription, so each compares addresses and reacts only to its
  // own.
  set_off_ = signals().dynamite_set_off.subscribe([this](dynamite& d) {
    if (&d == this) activate();
  });
  turn_ended_ = signals().dynamite_turn_ended.subscribe([this](dynamite& d) {
    if (&d == this) check_timer();
  });
}

void dynamite::on_start() {
  if (dynamite_timer) {
    const std::string& text = dynamite_timer->text;
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // A number at the start of the label's text wins over the start_timer field; an empty or
    // non-numeric text leaves the field as it was.
    if (error == std::errc()) start_timer = count;
  }
  // One extra, because the first tick after lighting shows the full count: a start of 3 sets 4,
  // the ticks show 3, 2, 1, 0, and the fourth sets the bomb off.
  timer = start_timer + 1;
  show_count(start_timer, green_color);
  if (signalGO) signalGO->set_active(false);
}

// Lighting a lit bomb again does nothing, so the count never restarts and the sound isn't
// repeated.
void dynamite::activate() {
  if (active) return;
  active = true;
  if (signalGO) signalGO->set_active(true);
  if (G::GAME) G::GAME->play_sound("dynamite_start", false, true);
}

void dynamite::check_timer() {
  if (!active || timer <= 0) return;
  --timer;
  show_count(timer, red_color);
  G* game = G::GAME;
  obj* body = OBJ.get();
  // True on the first tick only. With a start of 0 this same tick also reaches zero and goes on to
  // the blast below.
  if (timer == start_timer) {
    if (body) body->switch_stretch = 1;
  } else {
    if (body) body->switch_stretch = kTickStretch;
    if (timer > 0 && game) {
      // A count of 5 gives 1.0 and 1 gives 1.4; from 8 upwards the result would fall below 0.75
      // and is held there.
      const float pitch = kTickPitchTop - kTickPitchStep * static_cast<float>(timer);
      game->play_sound_pitch("dynamite_timer", std::clamp(pitch, kTickPitchLow, kTickPitchTop));
    }
  }
  // From here the timer is 0, and the guard at the top keeps later turns from setting the bomb off
  // twice.
  if (timer > 0) return;
  if (body) body->life = 0;
  if (G::EV) {
    G::EV->add_EV_check_npc_lifes(false);
    if (game && game->cur_level.XEV_HIDERS) G::EV->add_EV("EV_check_hiders", false);
  }
  if (game) game->play_sound_pitch("mine_timer", kLastTickPitch);
}

void dynamite::on_update() {
  if (active && timer == 1) pulse_last_turn();
}

void dynamite::show_count(int count, eng::Color colour) {
  if (!dynamite_timer) return;
  dynamite_timer->colour = colour;
  dynamite_timer->set_text(std::to_string(count));
}

// Scales the first child between 0.95 and 1.05 in x and z, slightly out of step, with y fixed. It
// reads the world's time and not its own, so bombs on their last turn throb together.
void dynamite::pulse_last_turn() {
  if (object()->child_count() == 0) return;
  const float t = static_cast<float>(world().time().time) * kPulsesPerSecond;
  const eng::Vec3 throb{sin_turns(t - 0.15f), 0, cos_turns(t)};
  object()->child(0)->set_local_scale(eng::Vec3{1, 1, 1} - throb * kPulseDepth);
}

}  // namespace grimstep

/*
 * Ends the cinematic by timing three moments on the event's phase, which here counts seconds. Past
 * 0.45 it clears the cinematic flags and fades the bars on each frame, at 0.8 it alarms the hero
 * once, and past 1.2 it asks for the game screen and passes the queue on.
 */
#include "game/content/cinematic_end.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/ui/hud.h"

namespace grimstep {

namespace {

constexpr float kModeEnds = 0.45f;
constexpr float kAlarm = 0.8f;
constexpr float kEnd = 1.2f;
constexpr float kBarsFade = 4;
constexpr float kBarsMost = 0.75f;
constexpr eng::Vec3 kSign{0, 1, 0.5f};

void fade_bars(float dt) {
  hud* screen = hud::instance();
  if (!screen) return;
  // At 4 per second even the most allowed, 0.75, is gone in about 0.19 seconds, well before the
  // alarm.
  screen->cinematic_planes_float = std::clamp(screen->cinematic_planes_float - kBarsFade * dt, 0.f, kBarsMost);
  for (const auto& bar : screen->cinematic_planes)
    if (bar) bar->colour.a = screen->cinematic_planes_float;
}

}  // namespace

void EV_end_cinematic(events& ev) {
  events::_events& e = *ev.EV;
  const float dt = ev.world().time().delta;
  const float before = e.phase;
  e.phase += dt;
  if (e.phase > kModeEnds) {
    if (ene* revealed = e.E.get()) revealed->cinematic = false;
    if (G::GAME) G::GAME->cur_level.cinematic_mod = false;
    fade_bars(dt);
  }
  const G::_level* lv = G::GAME ? &G::GAME->cur_level : nullptr;
  if (crossed(before, kAlarm, e.phase) && lv && lv->heroT) {
    G::GAME->add_effect("blue_alarm", lv->heroT->position() + kSign, 1);
    G::GAME->play_sound("victim_find_target", true, false);
  }
  if (e.phase > kEnd) {
    signals().screen_wanted.emit("game_level");
    ev.next_EV();
  }
}

}  // namespace grimstep

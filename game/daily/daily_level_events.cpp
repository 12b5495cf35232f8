/*
 * Runs the daily level's scripted moments: saving progress at passed checkpoints, playing the win
 * and offering a continue after a death. A handler hands control on with next_EV; the two timed
 * ones first add up delta time in the event's phase and return until it is long enough. Progress
 * goes into G::PL, which takes the hero's items and position here before the resume record is
 * written from it. The checkpoint list is shared with daily_point, which keeps it sorted by z and
 * takes its own entries out on destruction.
 */
#include "game/daily/daily_level_events.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/daily/daily_resume.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// A point counts as passed once the hero stands this close before it.
constexpr float kPassedAhead = 0.5f;

// The win: the camera swings to look at the pump from this side, the wave
// recedes at this speed, the finish screen comes at kWinEnd.
constexpr float kLookX = 4, kLookSpeed = 0.75f, kCameraFollow = 10;
constexpr float kWaveRecedes = 2, kWaveBehindCamera = 10;
constexpr float kWinEnd = 3;
// Sparks: a burst at once, then one now and then for the first second.
constexpr int kSparkBurst = 20, kSparkChance = 5;
constexpr float kSparkHeight = 2, kSparkSpreadX = 2, kSparkSpreadZ = 1;

constexpr float kContinueDelay = 0.5f;

void spark(eng::World& world, const eng::Object& pump) {
  eng::Random& looks = world.cosmetic_random();
  const float x = looks.range(-kSparkSpreadX, kSparkSpreadX),
              z = looks.range(-kSparkSpreadZ, kSparkSpreadZ);
  G::GAME->add_effect("energy", pump.position() + eng::Vec3{x, kSparkHeight, z}, 1);
}

}  // namespace

void EV_dailypoints(events& ev) {
  G* game = G::GAME;
  eng::Object* hero_node = game ? game->cur_level.heroT.get() : nullptr;
  hero* h = game ? game->cur_level.heroS.get() : nullptr;
  if (!hero_node || !h || !G::PL) {
    ev.next_EV();
    return;
  }
  auto& points = game->cur_level.DAILY_CP;
  eng::drop_gone(points);
  const float reach = hero_node->position().z + kPassedAhead;
  size_t passed = 0;
  // The list runs from south to north, so the walk stops at the first point not reached. With the
  // hero at z 9.6 the reach is 10.1, and a point at z 10 counts. When several are passed at once,
  // the last one's z stays in last_pos.
  while (passed < points.size() && points[passed]->position().z < reach) {
    G::PL->last_pos = {hero_node->position().x, 0, points[passed]->position().z};
    G::PL->items = h->items;
    ++passed;
  }
  if (passed > 0) store_daily_resume(ev.world(), *G::PL);
  // The passed points leave the list before they are destroyed, because daily_point::on_destroy
  // erases from that same list.
  const std::vector<eng::Ref<eng::Object>> gone(points.begin(),
                                                points.begin() + static_cast<long>(passed));
  points.erase(points.begin(), points.begin() + static_cast<long>(passed));
  for (const eng::Ref<eng::Object>& p : gone)
    if (p) ev.world().destroy(p.get());
  ev.next_EV();
}

void EV_win_daily(events& ev) {
  events::_events& e = *ev.EV;
  G* game = G::GAME;
  eng::Object* hero_node = game ? game->cur_level.heroT.get() : nullptr;
  const obj* body = game ? game->cur_level.heroO.get() : nullptr;
  level* script = game ? game->cur_level.lvl.get() : nullptr;
  // Checked on every call, so a hero who loses all life during the win ends the event without a
  // finish screen.
  if (!hero_node || !body || body->life <= 0 || !script) {
    ev.next_EV();
    return;
  }
  eng::World& world = ev.world();
  eng::Object* pump = script->daily_pump.get();
  const float dt = world.time().delta;
  // phase2 marks this setup as done; without it the burst, the sound and the pump's restart would
  // repeat on every call.
  if (e.phase2 == 0) {
    e.phase2 = 1;
    e.hold_cam = true;
    if (G::NUI) G::NUI->show_group({});
    // The z is where the hero stands now, so the target stays fixed even if the hero moves on.
    e.V = {kLookX, 0, hero_node->position().z};
    script->fin_lvl = true;
    if (pump) {
      // Its animations play from the start on every activation.
      pump->set_active(false);
      pump->set_active(true);
      for (int i = 0; i < kSparkBurst; ++i) spark(world, *pump);
    }
    game->play_sound("daily_pump", false, true);
  }
  if (e.phase < 1 && pump && world.cosmetic_random().range(0, kSparkChance) == 0)
    spark(world, *pump);
  e.phase += dt;
  game->share_objs.jelly_wave_z -= kWaveRecedes * dt;
  // The look point reaches e.V after 1 / 0.75, about 1.33 seconds, and the clamp holds it there
  // until the end.
  const eng::Vec3 look =
      eng::lerp(hero_node->position(), e.V, std::clamp(e.phase * kLookSpeed, 0.0f, 1.0f));
  if (G::CamRoot)
    G::CamRoot->set_position(eng::lerp(G::CamRoot->position(), look, kCameraFollow * dt));
  if (e.phase < kWinEnd) return;
  if (G::NUI) G::NUI->show_group("fin_daily_screen");
  ev.next_EV();
  // Places the wave relative to the camera, replacing the z it reached by receding about 6 units
  // in three seconds.
  if (G::CamRoot) game->share_objs.jelly_wave_z = G::CamRoot->position().z - kWaveBehindCamera;
}

void EV_show_continue_daily(events& ev) {
  ev.EV->phase += ev.world().time().delta;
  if (ev.EV->phase <= kContinueDelay) return;
  ev.next_EV();
  if (G::NUI) G::NUI->show_group("continue_daily");
  if (G::GAME) G::GAME->play_sound("click", false, true);
}

}  // namespace grimstep

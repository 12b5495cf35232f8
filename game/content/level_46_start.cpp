/*
 * Lifts the hero and queues the opening, whose event then brings it down over the first unit of
 * phase and plays the landing, standing up and looking about as single cues. The hero is found
 * again each frame; without one only the crash and the handover to play remain.
 */
#include "game/content/level_46_start.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/content/scene_steps.h"
#include "game/content/tutor.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

constexpr float kHeight = 5;
constexpr float kComesFrom = 20;  // units along z
constexpr int kFlyingFrame = 10;
constexpr int kStandFrame = 0;
constexpr float kLands = 1;
constexpr float kStandsUp = 2;
constexpr float kLooksAbout = 2.25f;
constexpr float kEnds = 2.5f;
constexpr float kLandingShake = 2;

// The hero comes down as it comes in, so that it stands on its cell when it lands.
eng::Vec3 lifted_by(float progress) {
  // Height and distance shrink together in a straight line: at 0.5 the hero is 2.5 up and 10 away,
  // and from 1 on the offset is zero.
  const float left = eng::clamp01(1 - progress);
  return {0, kHeight * left, kComesFrom * left};
}

}  // namespace

void start_level_46_opening(events& ev) {
  // Done before queueing, because the event sets this offset only once it runs; until then the
  // hero would be seen standing on its cell.
  if (G::GAME)
    if (obj* hero = G::GAME->cur_level.heroO.get()) hero->object()->set_position(hero->Vto + lifted_by(0));
  ev.add_EV_level_46_start();
}

void EV_level_46_start(events& ev) {
  const events::record rec = ev.EV;
  G* game = G::GAME;
  const float p0 = rec->phase;
  rec->phase += ev.world().time().delta;
  const float p = rec->phase;
  obj* hero = game ? game->cur_level.heroO.get() : nullptr;

  // The phase serves directly as progress because the landing is at 1. If kLands changes, it has
  // to be divided by it.
  if (hero)
    hero->object()->set_position(hero->Vto + lifted_by(p));
  if (hero && p0 == 0) show_frame(hero, kFlyingFrame);
  if (game && passed(p0, kLands, p)) {
    game->cam_shake = kLandingShake;
    game->play_sound("wall_break");
    stretch(hero);
  }
  if (hero && passed(p0, kStandsUp, p)) {
    show_frame(hero, kStandFrame);
    stretch(hero);
  }
  if (hero && passed(p0, kLooksAbout, p)) {
    question_mark_over(hero->Vto);
    game->play_sound("victim_find_target");
  }
  if (p > kEnds) {
    show_play_with_move_hint();
    ev.next_EV();
  }
}

}  // namespace grimstep

// The first boss, the walking brood mother: every few turns it lays a small
// enemy near the hero instead of acting; otherwise it sweeps the ring
// around its body when the hero stands in it, or walks towards the hero,
// and once cornered for a while it lashes out.

#include <string>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/bosses/boss.h"
#include "game/bosses/boss_children.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

constexpr int kMaxChildren = 4;  // at most this many alive before another is laid
constexpr int kSpawnPause = 5;
constexpr int kSpawnReach = 3;   // cells from the hero, on each axis
// Blocked this many turns in a row, it may attack instead of trying a side step.
constexpr int kCorneredAfter = 3;
constexpr int kSideStepChance = 4;  // in 10, once cornered

float signed_offset(eng::Random& r) {
  const float a = static_cast<float>(r.range(1, kSpawnReach + 1));
  return r.range(0, 2) == 0 ? -a : a;
}

}  // namespace

bool boss::try_to_add_ene() {
  G* game = G::GAME;
  const obj* hero = game ? game->cur_level.heroO.get() : nullptr;
  if (!hero || live_children(*this) > kMaxChildren || child_culldown >= 0) return false;
  eng::Random& r = world().random();
  const float dx = signed_offset(r);
  const float dz = signed_offset(r);
  const eng::Vec3 cell = hero->Vto + eng::Vec3(dx, 0, dz);
  if (!good_spawn_cell(cell)) return false;
  add_child_v3 = cell;
  wait_add_child = true;
  child_culldown = kSpawnPause;
  return true;
}

void boss::start_phase_boss1() {
  G* game = G::GAME;
  ene* e = ENE.get();
  if (!game || !e) return;
  --child_culldown;
  // The body still counts for the spawn cell; only its own steps look past it.
  const bool spawning = try_to_add_ene();
  hide_body(true);
  if (!spawning) {
    const obj* hero = game->cur_level.heroO.get();
    if (hero && e->AIM && e->AIM->check_aimed(hero->object())) {
      e->wait_attak = true;
    } else if (try_step(towards_hero())) {
      trap = 0;
    } else if (++trap < kCorneredAfter || world().random().range(0, 10) < kSideStepChance) {
      try_step(G::rnd_arrow());
    } else {
      trap = 0;
      e->wait_attak = true;
    }
  }
  hide_body(false);
  if (e->AIM) e->AIM->object()->set_active(false);
}

void boss::end_phase_boss1() {
  G* game = G::GAME;
  ene* e = ENE.get();
  if (!game || !e || life <= 0 || !G::EV) return;
  if (wait_add_child) {
    wait_add_child = false;
    G::EV->add_EV_boss1_add_child(e, add_child_v3);
  }
  obj* hero = game->cur_level.heroO.get();
  if (e->wait_attak && hero) {
    e->target = hero->object();
    G::EV->add_EV_ene_attak(e, hero);
    e->wait_attak = false;
  }
  if (e->AIM) e->AIM->show_aim();
}

}  // namespace grimstep

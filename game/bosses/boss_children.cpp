#include "game/bosses/boss_children.h"

#include "engine/object.h"
#include "game/actors/ene.h"
#include "game/bosses/boss.h"
#include "game/core/G.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// A child must reach the hero this quickly, or it would only wander.
constexpr int kReachToHero = 8;

}  // namespace

eng::Object* spawn_child(boss& b, const std::string& kind, eng::Vec3 cell, bool fall_rnd_place) {
  G* game = G::GAME;
  if (!game) return nullptr;
  eng::Object* child = game->add_obj(kind, cell);
  if (!child) return nullptr;
  ene* e = child->get_component<ene>();
  obj* o = child->get_component<obj>();
  if (e && o) {
    // Its own node holds it back until the first look, which drops it in.
    e->show_after.emplace_back(child);
    e->fall_rnd_place = fall_rnd_place;
    add_once(game->cur_level.ENES, e);
    e->OBJ = o;
    o->is_ene = e;
    o->pos2(cell);
    o->hide_from_get_obj = true;
    o->enable_meshrender(false);
  }
  b.childs.emplace_back(child);
  return child;
}

int live_children(boss& b) {
  eng::drop_gone(b.childs);
  return static_cast<int>(b.childs.size());
}

bool good_spawn_cell(eng::Vec3 cell) {
  G* game = G::GAME;
  obj* hero = game ? game->cur_level.heroO.get() : nullptr;
  return hero && !game->out_of_world(cell) && !game->get_obj(cell) &&
         game->astar_alarm(cell, hero, kReachToHero, false);
}

}  // namespace grimstep

#include "game/actors/ai_events.h"

#include <vector>

#include "engine/object.h"
#include "game/actors/ene.h"
#include "game/actors/hero.h"
#include "game/actors/victim.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// The enemy the player steers on levels without a hero takes no AI turn.
bool steered(const G::_level& lv, const ene& e) {
  return lv.lvl && lv.lvl->controlable_ene && lv.lvl->controlable_ene.get() == e.OBJ.get();
}

}  // namespace

void EV_AI_start(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  G::_level& lv = game->cur_level;
  for (const eng::Ref<obj>& o : lv.OBJS)
    if (o) o->skip_dmg = false;
  if (hero* h = lv.heroS.get()) {
    h->start_phase();
    eng::drop_gone(h->victims);
    const std::vector<eng::Ref<obj>> followers = h->victims;  // a step may reorder the list
    for (const eng::Ref<obj>& follower : followers)
      if (follower)
        if (victim* v = follower->object()->get_component<victim>()) v->start_phase();
  }
  // Copies of the lists throughout: a phase may add to or remove from them.
  const std::vector<eng::Ref<ene>> enemies = lv.ENES;
  for (const eng::Ref<ene>& e : enemies)
    if (e && !steered(lv, *e)) e->start_phase();
  game->skip_AI_start = false;
  ev.next_EV();
}

void EV_AI_end(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  G::_level& lv = game->cur_level;
  if (hero* h = lv.heroS.get()) h->end_phase();
  // Copies of the lists throughout: a phase may add to or remove from them.
  const std::vector<eng::Ref<obj>> objects = lv.OBJS;
  for (const eng::Ref<obj>& o : objects)
    if (o) o->end_phase();
  const std::vector<eng::Ref<victim>> victims = lv.VICTIMS;
  for (const eng::Ref<victim>& v : victims)
    if (v) v->end_phase();
  const std::vector<eng::Ref<ene>> enemies = lv.ENES;
  for (const eng::Ref<ene>& e : enemies)
    if (e && !steered(lv, *e)) e->end_phase();
  ev.next_EV();
}

}  // namespace grimstep

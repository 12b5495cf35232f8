#include "game/actors/life_checks.h"

#include <algorithm>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// The first pass takes the plain dead; the last one the explosives.
constexpr float kFirstPass = 0.05f;
constexpr float kLastPass = 0.4f;
// Where a removed object is sent so that no lookup finds it any more.
constexpr eng::Vec3 kFarAway{10000, 0, 10000};

bool dead(const obj& o) { return o.life_enable && o.life <= 0; }

// Takes the object off the board and destroys it; its own destruction shows
// the death effects and unregisters it.
void remove(G& game, obj& o) {
  game.grid_lift_obj(&o);
  o.Vto = kFarAway;
  game.world().destroy(o.object());
}

// An explosive's blast (or poison burst) right behind the check.
void queue_blast(G& game, events& ev, const obj& o) {
  const eng::Vec3 at = o.object()->position();
  if (o.eye_poison) {
    ev.add_EV_eye_poison(at, true);
    if (!game.cur_level.heroS) ev.add_EV("EV_check_ENES_EYE", false);
  } else {
    ev.add_EV_bang(at, true);
  }
}

// Removes the dead that this pass is for: before the last pass those that
// do not explode, in the last pass those that do.
void removal_pass(G& game, events& ev, bool last) {
  bool wall_fell = false;
  const std::vector<eng::Ref<obj>> objects = game.cur_level.OBJS;  // removals change the list
  for (const eng::Ref<obj>& ref : objects) {
    obj* o = ref.get();
    if (!o || !dead(*o) || o->object()->destroy_pending() || o->bang_on_death != last) continue;
    if (last) queue_blast(game, ev, *o);
    wall_fell = wall_fell || o->name == kind::wall;
    remove(game, *o);
  }
  if (!wall_fell) return;
  game.play_sound("wall_break", true, true);
  if (ev.after_mines_check_hiders && game.cur_level.XEV_HIDERS && !ev.EV_exist("EV_check_hiders")) {
    ev.add_EV("EV_check_hiders", true);
    ev.after_mines_check_hiders = false;
  }
}

}  // namespace

void EV_check_npc_lifes(events& ev) {
  G* game = G::GAME;
  events::_events& rec = *ev.EV;
  if (!game) {
    ev.next_EV();
    return;
  }
  if (rec.phase == 0 &&
      std::none_of(game->cur_level.OBJS.begin(), game->cur_level.OBJS.end(),
                   [](const eng::Ref<obj>& o) { return o && dead(*o); })) {
    ev.next_EV();
    return;
  }
  const float p0 = rec.phase;
  rec.phase += ev.world().time().delta;
  if (p0 <= kFirstPass && kFirstPass <= rec.phase && rec.phase < kLastPass) removal_pass(*game, ev, false);
  if (rec.phase > kLastPass) {
    removal_pass(*game, ev, true);
    ev.next_EV();
  }
}

}  // namespace grimstep

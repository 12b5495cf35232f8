#include "game/objects/mines.h"

#include <cmath>

#include "engine/object.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

constexpr float kFuseSeconds = 0.45f;
// The hero sees a mine on its own cell or on one of the eight around it.
constexpr float kSightReach = 1.5f;
constexpr eng::Vec3 kCueMark{0, 1, 0.5f};

Fobj* mine_of(const events::record& rec) {
  return rec->GO ? rec->GO->get_component<Fobj>() : nullptr;
}

// The blast at the mine, right behind the running event; the mine goes.
// The two flags let the blast's follow-ups finish even when it comes after
// the turn's own checks.
void go_off(events& ev, Fobj& mine) {
  mine.check = true;  // its own blast must not set it off a second time
  ev.add_EV_bang(mine.object()->position(), true);
  ev.after_mines_check_hiders = true;
  ev.after_mines_check_aims = true;
  ev.world().destroy(mine.object());
}

}  // namespace

void EV_mine_timer_bang(events& ev) {
  const events::record rec = ev.EV;
  Fobj* mine = mine_of(rec);
  const bool starting = rec->phase == 0;
  // A mine already going off (a blast, another fuse) needs no second fuse.
  if (!mine || (starting && mine->check) || !G::GAME) {
    ev.next_EV();
    return;
  }
  if (starting) {
    mine->check = true;
    G::GAME->play_sound("mine_timer", true, false);
  }
  rec->phase += ev.world().time().delta;
  if (rec->phase <= kFuseSeconds) return;
  go_off(ev, *mine);
  ev.next_EV();
}

void EV_mine_bang(events& ev) {
  if (Fobj* mine = mine_of(ev.EV)) go_off(ev, *mine);
  ev.next_EV();
}

void EV_check_mines_visible(events& ev) {
  G* game = G::GAME;
  const obj* hero = game ? game->cur_level.heroO.get() : nullptr;
  if (!hero) {
    ev.next_EV();
    return;
  }
  bool revealed = false;
  const eng::Vec3 at = hero->Vto;
  for (const eng::Ref<Fobj>& ref : game->cur_level.MINES) {
    Fobj* mine = ref.get();
    if (!mine || mine->phaseL != 0) continue;
    const eng::Vec3 p = mine->object()->position();
    if (std::abs(p.x - at.x) >= kSightReach || std::abs(p.z - at.z) >= kSightReach) continue;
    mine->phaseL = 1;
    signals().visible_mine_registered.emit(*mine);
    revealed = true;
  }
  if (revealed) {
    game->add_effect("blue_alarm", hero->object()->position() + kCueMark, 1);
    game->play_sound("victim_find_target", true, false);
  }
  ev.next_EV();
}

}  // namespace grimstep

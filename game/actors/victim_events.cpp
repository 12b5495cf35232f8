#include "game/actors/victim_events.h"

#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/actors/hider.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// Seconds after the last change before enemies look again.
constexpr float kFadeSeen = 0.25f;
// Marks the event as waiting for the fade; any value above 0 would do.
constexpr float kChanged = 0.01f;
constexpr eng::Vec3 kAlarmMark{0, 1, 0.5f};

}  // namespace

void EV_check_hiders(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  const events::record rec = ev.EV;
  // A copy: a hider that vanishes leaves the list.
  const std::vector<eng::Ref<hider>> hiders = game->cur_level.HIDERS;
  for (const eng::Ref<hider>& h : hiders) {
    if (!h) continue;
    const bool was_hiding = h->hide;
    h->check_targets();
    if (h->hide != was_hiding) rec->phase = kChanged;
  }
  if (rec->phase == 0) {
    ev.next_EV();
    return;
  }
  rec->phase += ev.world().time().delta;
  if (rec->phase <= kFadeSeen) return;
  const std::vector<eng::Ref<ene>> enemies = game->cur_level.ENES;
  for (const eng::Ref<ene>& e : enemies)
    if (e) e->after_hider();
  ev.next_EV();
}

void EV_all_victim_allert(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  bool any = false;
  for (const eng::Ref<obj>& ref : game->cur_level.ENE_TARGETS) {
    obj* o = ref.get();
    if (!o || (o->name != kind::victim && o->name != kind::fake_victim)) continue;
    game->add_effect("blue_alarm", o->object()->position() + kAlarmMark, 1);
    o->switch_stretch = 1;
    any = true;
  }
  if (any) game->play_sound("victim_find_target", false, true);
  ev.next_EV();
}

}  // namespace grimstep

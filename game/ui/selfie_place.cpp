/*
 * A photo request takes two steps: the trigger raises a flag, and a later update acts on it once
 * the event list is empty.
 */
#include "game/ui/selfie_place.h"

#include "engine/reflect.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/ui/selfie_cam.h"

namespace grimstep {

void selfie_place::reflect(eng::Reflector<selfie_place>& r) {
  r.field("SELFIE_BACK", &selfie_place::SELFIE_BACK)
      .field("need_open_selfie_place", &selfie_place::need_open_selfie_place)
      .field("close_selfie_event", &selfie_place::close_selfie_event)
      .method("open_selfie_place", &selfie_place::open_selfie_place);
}

void selfie_place::open_selfie_place() {
  if (!SELFIE_BACK) {
    close_selfie_event.invoke();
    return;
  }
  need_open_selfie_place = true;
}

bool selfie_place::player_alive() {
  if (!G::GAME) return false;
  const G::_level& lvl = G::GAME->cur_level;
  // A living hero is enough; otherwise the enemy under control must exist and have life above 0.
  if (lvl.heroO && lvl.heroO->life > 0) return true;
  return lvl.lvl && lvl.lvl->controlable_ene && lvl.lvl->controlable_ene->life > 0;
}

void selfie_place::on_update() {
  if (!need_open_selfie_place || !G::EV || !G::EV->EVS.empty()) return;
  // The flag drops before the life check, so a request that finds nobody alive is discarded and
  // not tried again on later updates.
  need_open_selfie_place = false;
  if (!player_alive()) return;
  if (selfie_cam* cam = selfie_cam::instance()) cam->open_place(*this);
}

}  // namespace grimstep

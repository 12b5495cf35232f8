/*
 * Turns a request for a hint into a screen, but not at once: open_helppoint only raises a flag,
 * and on_update acts on it in a frame when the event queue is empty. While it exists, the
 * component is registered in the level's HELPPOINTS, where the player's load code finds it to
 * switch on `oppened`.
 */
#include "game/progress/helppoint.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/core/level.h"

namespace grimstep {

void helppoint::reflect(eng::Reflector<helppoint>& r) {
  r.field("HELP_IMG", &helppoint::HELP_IMG)
      .field("need_open_helppoint", &helppoint::need_open_helppoint)
      .field("oppened", &helppoint::oppened)
      .method("open_helppoint", &helppoint::open_helppoint);
}

void helppoint::on_create() {
  if (G::GAME) add_once(G::GAME->cur_level.HELPPOINTS, this);
}

void helppoint::on_destroy() {
  if (G::GAME) remove_from(G::GAME->cur_level.HELPPOINTS, this);
}

void helppoint::open_helppoint() {
  if (!HELP_IMG.empty()) need_open_helppoint = true;
}

bool helppoint::player_alive() {
  const G::_level& lv = G::GAME->cur_level;
  if (const obj* hero = lv.heroO.get(); hero && hero->life > 0) return true;
  const obj* steered = lv.lvl ? lv.lvl->controlable_ene.get() : nullptr;
  return steered && steered->life > 0;
}

void helppoint::on_update() {
  if (!need_open_helppoint || !G::GAME || !G::EV || !G::EV->EVS.empty()) return;
  // Cleared before the check for life, so a request that comes due after death is dropped and does
  // not pop up later.
  need_open_helppoint = false;
  if (!player_alive()) return;
  signals().hint_picture_wanted.emit(HELP_IMG);
  signals().screen_wanted.emit(oppened && oppened->active_self() ? "helppoint" : "helppoint_shop");
}

}  // namespace grimstep

// The game manager's work for the hero's items: selecting and switching
// items, starting an item attack from a tapped marker, the aims' fades,
// and what follows the hero's death.

#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/actors/aim.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"

namespace grimstep {

void G::select_hero_item_if_no_ev(const std::string& item) {
  if (EV && EV->EVS.empty()) select_hero_item(item);
}

void G::select_hero_item(const std::string& item) {
  const hero* h = cur_level.heroS.get();
  if (const std::optional<hero_item> which = item_named(item); h && which)
    select_hero_item(h->item_index(*which));
}

void G::select_hero_item(int slot) {
  hero* h = cur_level.heroS.get();
  if (!h || slot < 0 || slot >= static_cast<int>(h->items.size())) return;
  signals().item_selected.emit(slot);
  const std::string& sound = h->items[slot].select_sound;
  if (!sound.empty()) play_sound(sound, false, false);
  set_hero_item(slot);
  if (obj* body = h->OBJ.get()) body->switch_stretch = 1;
}

void G::set_hero_item(int IT) {
  hero* h = cur_level.heroS.get();
  if (!h) return;
  h->cur_item = IT;
  for (const hero::_item& it : h->items)
    if (it.AIM) it.AIM->object()->set_active(false);
  const hero::_item* chosen = h->current_item();
  if (chosen && chosen->AIM && EV && EV->EVS.empty()) chosen->AIM->show_aim();
  h->update_indicators();
}

void G::change_hero_item(int to) {
  const hero* h = cur_level.heroS.get();
  if (!h || h->items.empty()) return;
  const int n = static_cast<int>(h->items.size());
  int i = h->cur_item;
  for (int step = 1; step < n; ++step) {
    i = ((i + to) % n + n) % n;
    const hero::_item& it = h->items[i];
    if (it.enable && it.count > 0) {
      select_hero_item(i);
      return;
    }
  }
}

void G::start_hero_attak(eng::Vec3 pos) {
  if (!EV) return;
  // The jetpack's turn leaves calm enemies be.
  if (const hero* h = cur_level.heroS.get())
    if (const hero::_item* it = h->current_item(); it && it->kind() == hero_item::jetpack)
      skip_AI_start = true;
  EV->add_EV_hero_attak(pos);
  start_turn();
  hide_aims();
}

void G::hide_aims() {
  eng::drop_gone(cur_level.AIMS);
  // A copy: an aim's start routine lists it again.
  const std::vector<eng::Ref<aim>> aims = cur_level.AIMS;
  for (const eng::Ref<aim>& a : aims)
    if (a) a->restart();
}

void G::attack_at_marker(const eng::Object& hit) {
  const hero* h = cur_level.heroS.get();
  const hero::_item* it = h ? h->current_item() : nullptr;
  if (it && it->AIM && it->AIM->part_of(&hit)) start_hero_attak(hit.position());
}

void G::hero_dead() {
  if (NUI) NUI->show_group({});
  // The daily offers to go on from its last checkpoint instead.
  const bool daily = cur_level.lvl && cur_level.lvl->is_daily;
  if (EV) EV->add_EV(daily ? "EV_show_continue_daily" : "EV_show_dead_screen", false);
}

void G::hero_continue_daily() {
  if (PL) PL->use_last_pos = true;
  load_level("");
}

}  // namespace grimstep

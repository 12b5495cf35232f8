/*
 * Paints the in-level display from the current level's hero and the player's settings. Lives, item
 * slots and the touch control are repainted when called, reading G::GAME or G::PL at that moment.
 * The power-up hint and the cinematic bars run instead on counters in unscaled time: one call sets
 * them going, and on_update or update_cinematic_planes moves them on. A pause may come by signal
 * or by direct call, and both end in start_pause.
 */
#include "game/ui/hud.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/level_title.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

constexpr size_t kLifeIcons = 3;
constexpr eng::Color kLifeLeft{1, 1, 1, 1};
constexpr eng::Color kLifeLost{0, 0, 0, 1};
// A spent item's picture: a dim shadow of itself, its counter greyed.
constexpr eng::Color kSpentPicture{0.35f, 0.35f, 0.4f, 0.45f};
constexpr eng::Color kStockedPicture{1, 1, 1, 1};
constexpr eng::Color kSpentCounter{0.6f, 0.6f, 0.65f, 1};
constexpr eng::Color kStockedCounter{1, 1, 1, 1};

// The badge is the parent object of the modiferT text; a missing text or parent counts as no
// badge.
bool badge_shown(const hero::_item& it) {
  const eng::Text* counter = it.modiferT.get();
  const eng::Object* badge = counter ? counter->object()->parent() : nullptr;
  return badge && badge->active_self();
}

}  // namespace

void hud::reflect(eng::Reflector<hud>& r) {
  r.field("panel", &hud::panel)
      .field("hero_life", &hud::hero_life)
      .field("it_shotgun", &hud::it_shotgun)
      .field("it_grenade", &hud::it_grenade)
      .field("it_jetpack", &hud::it_jetpack)
      .field("item_pictures", &hud::item_pictures)
      .field("power_up_hint", &hud::power_up_hint)
      .field("power_up_hint_left", &hud::power_up_hint_left)
      .field("tutor_move", &hud::tutor_move)
      .field("tutor_attak", &hud::tutor_attak)
      .field("tutor_item", &hud::tutor_item)
      .field("D_pad", &hud::D_pad)
      .field("swiper", &hud::swiper)
      .field("swiper_scrool_rect", &hud::swiper_scrool_rect)
      .field("pause_lvl_txt", &hud::pause_lvl_txt)
      .field("cinematic_planes", &hud::cinematic_planes)
      .field("cinematic_planes_float", &hud::cinematic_planes_float)
      .method("start_game_level", &hud::start_game_level)
      .method("update_hero_lives", &hud::update_hero_lives)
      .method("hide_item_icons", &hud::hide_item_icons)
      .method("start_pause", &hud::start_pause)
      .method("start_cinematic_planes", &hud::start_cinematic_planes)
      .method("update_cinematic_planes", &hud::update_cinematic_planes);
}

void hud::on_create() {
  screen_component::on_create();
  hide_tutor_hints();
  set_shown(power_up_hint, false);
  pause_wanted_ = signals().pause_wanted.subscribe([this] { start_pause(); });
}

void hud::on_update() {
  // Zero or less means no hint is running, so the hint is hidden once, in the frame where the
  // count crosses zero.
  if (power_up_hint_left <= 0) return;
  power_up_hint_left -= world().time().unscaled_delta;
  if (power_up_hint_left <= 0) set_shown(power_up_hint, false);
}

void hud::start_game_level() {
  // The touch stick unless the player chose the d-pad: it follows a finger
  // or a mouse drag from anywhere on the board.
  const bool dpad = G::PL && G::PL->enable_dpad;
  // With no player loaded, dpad is false and the touch stick is used.
  set_shown(D_pad, dpad);
  set_shown(swiper, !dpad);
  if (eng::ScrollView* swipe = swiper_scrool_rect.get()) swipe->set_enabled(!dpad);
}

hud_margins hud::board_margins() {
  // Held while a finger or the mouse is down: the touch stick follows the
  // finger, and the board must not move under a drag.
  if (panel && !world().input().pointer_down())
    margins_ = covered_bands(*panel, static_cast<float>(world().screen().height));
  // While a pointer is down, or without a panel, this is the last value measured.
  return margins_;
}

// The maximum comes from the hero and the current life from its body: max_life 2 with life 1 gives
// one white icon, one black and the third hidden. Without a hero the icons are hidden.
void hud::update_hero_lives() {
  const hero* h = G::GAME ? G::GAME->cur_level.heroS.get() : nullptr;
  const obj* body = G::GAME ? G::GAME->cur_level.heroO.get() : nullptr;
  for (size_t k = 0; k < hero_life.size() && k < kLifeIcons; ++k) {
    eng::Image* icon = hero_life[k].get();
    if (!icon) continue;
    const int life_number = static_cast<int>(k);
    const bool shown = h && life_number < h->max_life;
    icon->object()->set_active(shown);
    if (shown) icon->colour = body && life_number < body->life ? kLifeLeft : kLifeLost;
  }
}

void hud::hide_item_icons() {
  for (const auto* button : {&it_shotgun, &it_grenade, &it_jetpack})
    if (*button) (*button)->object()->set_active(false);
}

void hud::show_item_slots() {
  const hero* h = G::GAME ? G::GAME->cur_level.heroS.get() : nullptr;
  if (!h) return;
  bool badge = false;
  for (const hero::_item& it : h->items) {
    eng::Text* counter = it.indicator.get();
    // The counter's parent is the slot, and a picture belongs to it when it has that same parent;
    // moving either one in the layout breaks the match, and the picture is no longer dimmed.
    const eng::Object* slot = counter ? counter->object()->parent() : nullptr;
    if (!slot) continue;
    const bool spent = it.count <= 0;
    counter->colour = spent ? kSpentCounter : kStockedCounter;
    for (const auto& picture : item_pictures)
      if (picture && picture->object()->parent() == slot) picture->colour = spent ? kSpentPicture : kStockedPicture;
    badge = badge || (it.enable && badge_shown(it));
  }
  player* pl = G::PL;
  // The hint is given once per player: the seen flag is set and saved before it shows. A missing
  // hint object returns here first, so the flag is not spent on a hint that cannot appear.
  if (!badge || !pl || pl->power_up_hint_seen || !power_up_hint) return;
  pl->power_up_hint_seen = true;
  if (G::SL) G::SL->save_sets();
  set_shown(power_up_hint, true);
  power_up_hint_left = kPowerUpHintSeconds;
}

void hud::hide_tutor_hints() {
  set_shown(tutor_move, false);
  set_shown(tutor_attak, false);
  set_shown(tutor_item, false);
}

void hud::start_pause() {
  // While EVS holds events the request is dropped, not kept for later.
  if (G::EV && !G::EV->EVS.empty()) return;
  if (G::NUI) G::NUI->show_group("pause");
  if (G::GAME) set_text(pause_lvl_txt, level_title(G::GAME->cur_level.name));
}

void hud::start_cinematic_planes() {
  cinematic_planes_float = 0;
  for (const auto& bar : cinematic_planes)
    if (bar) bar->colour = {0, 0, 0, 0};
}

void hud::update_cinematic_planes() {
  // Once full, the bars' colours are no longer written here, which leaves them free for a fade
  // from elsewhere. The min below makes the count land exactly on kLetterboxOpacity, so this test
  // ends the rise.
  if (cinematic_planes_float >= kLetterboxOpacity) return;
  // Once the mode is over the bars fade out under the event that ends it.
  if (G::GAME && !G::GAME->cur_level.cinematic_mod && G::EV && G::EV->EV_exist("EV_end_cinematic")) return;
  cinematic_planes_float = std::min(
      cinematic_planes_float + kLetterboxRise * world().time().unscaled_delta, kLetterboxOpacity);
  for (const auto& bar : cinematic_planes)
    if (bar) bar->colour = {0, 0, 0, cinematic_planes_float};
}

}  // namespace grimstep

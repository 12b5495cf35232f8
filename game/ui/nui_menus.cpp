// The result screens' statistics and the board screen's steering widgets,
// until they join their screens' components.

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "game/core/G.h"
#include "game/progress/player.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// Shows `count` + "/" + `total` on the text and its plate when `total` is
// above 0, else hides the plate.
void show_count_on_plate(const eng::Ref<eng::Text>& text, int count, int total) {
  if (!text) return;
  set_shown(plate_of(*text), total > 0);
  if (total > 0) text->set_text(std::to_string(count) + "/" + std::to_string(total));
}

}  // namespace

void nui::_game_level::reflect(eng::Reflector<_game_level>& r) {
  r.field("D_pad", &_game_level::D_pad)
      .field("swiper", &_game_level::swiper)
      .field("swiper_scrool_rect", &_game_level::swiper_scrool_rect);
}

void nui::reflect_menus(eng::Reflector<nui>& r) {
  r.field("result_victims", &nui::result_victims)
      .field("result_coins", &nui::result_coins)
      .field("result_victims2", &nui::result_victims2)
      .field("result_coins2", &nui::result_coins2)
      .field("game_level", &nui::game_level)
      .method("start_game_level", &nui::start_game_level);
}

void nui::update_level_statistic() {
  if (!G::PL) return;
  const player& pl = *G::PL;
  for (const auto* text : {&result_victims, &result_victims2})
    show_count_on_plate(*text, pl.saved_lvl_victims, pl.total_lvl_victims);
  for (const auto* text : {&result_coins, &result_coins2})
    show_count_on_plate(*text, pl.saved_lvl_coins, pl.total_lvl_coins);
}

void nui::start_game_level() {
  eng::ScrollView* swipe = game_level.swiper_scrool_rect.get();
  if (swipe) swipe->set_enabled(true);
  if (!G::PL || !G::PL->enable_dpad) {
    set_shown(game_level.D_pad, false);
    return;
  }
  set_shown(game_level.swiper, false);
  if (swipe) swipe->set_enabled(false);
}

}  // namespace grimstep

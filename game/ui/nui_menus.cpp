// The result screens' statistics, until they join their screens' component.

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

void nui::reflect_menus(eng::Reflector<nui>& r) {
  r.field("result_victims", &nui::result_victims)
      .field("result_coins", &nui::result_coins)
      .field("result_victims2", &nui::result_victims2)
      .field("result_coins2", &nui::result_coins2);
}

void nui::update_level_statistic() {
  if (!G::PL) return;
  const player& pl = *G::PL;
  for (const auto* text : {&result_victims, &result_victims2})
    show_count_on_plate(*text, pl.saved_lvl_victims, pl.total_lvl_victims);
  for (const auto* text : {&result_coins, &result_coins2})
    show_count_on_plate(*text, pl.saved_lvl_coins, pl.total_lvl_coins);
}

}  // namespace grimstep

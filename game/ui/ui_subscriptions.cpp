#include "game/ui/ui_subscriptions.h"

#include <string>

#include "engine/object.h"
#include "engine/ui_widgets.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// The game screen's button of the named item.
eng::Object* item_icon(const nui& ui, const std::string& item) {
  const eng::Ref<eng::Button>* button = item == "shotgun"   ? &ui.it_shotgun
                                        : item == "grenade" ? &ui.it_grenade
                                        : item == "jetpack" ? &ui.it_jetpack
                                                            : nullptr;
  return button && *button ? (*button)->object() : nullptr;
}

// Back to the character select when the balance now covers the character shown there.
void back_to_shop(nui& ui) {
  if (!G::GAME || !G::PL || ui.last_group != "select_hero") return;
  const G::_chars* shown = G::GAME->character(ui.NUI_select_hero.cur_shown);
  if (shown && G::PL->balance() >= shown->cost) ui.previous_group();
}

}  // namespace

std::vector<subscription> subscribe_to_game(nui& ui) {
  game_signals& s = signals();
  const auto answering = [&ui] { return G::NUI == &ui; };
  std::vector<subscription> out;
  out.push_back(s.screen_wanted.subscribe([&ui, answering](const std::string& name) {
    if (answering()) ui.show_group(name);
  }));
  out.push_back(s.current_screen_asked.subscribe([&ui, answering](std::string& name) {
    if (answering()) name = ui.cur_group;
  }));
  out.push_back(s.confirmation_asked.subscribe([&ui, answering](int& answer) {
    if (answering()) answer = ui.confirm;
  }));
  out.push_back(s.hint_picture_wanted.subscribe([&ui, answering](const std::string& sprite) {
    if (!answering()) return;
    if (eng::Image* picture = ui.helppoint_image.get()) picture->set_sprite(sprite);
  }));
  out.push_back(
      s.item_icon_asked.subscribe([&ui, answering](const std::string& item, eng::Object*& icon) {
        if (answering()) icon = item_icon(ui, item);
      }));
  out.push_back(s.cutscene_level_changed.subscribe([&ui, answering] {
    if (answering()) ui.clear_cutscene_holder();
  }));
  out.push_back(s.coin_collected.subscribe([&ui, answering] {
    if (answering()) ui.report_coins_stat();
  }));
  out.push_back(s.level_results_counted.subscribe([&ui, answering] {
    if (!answering()) return;
    ui.update_level_statistic();
    ui.report_level_stat();
  }));
  out.push_back(s.episode_changed.subscribe([&ui, answering] {
    if (!answering()) return;
    ui.print_opened_victims();
    ui.set_levels_group();
  }));
  out.push_back(s.back_to_shop_asked.subscribe([&ui, answering] {
    if (answering()) back_to_shop(ui);
  }));
  return out;
}

}  // namespace grimstep

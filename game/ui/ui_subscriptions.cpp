/*
 * Connects the game's signals to the screens, so that lower layers can open a screen or ask about
 * one without knowing the UI. Some signals are commands, such as showing a group or refreshing
 * item slots. Others are questions, answered by writing into a reference the asker passes. Every
 * handler first checks that its UI manager is the current one, and those that need a particular
 * screen do nothing when it has no instance.
 */
#include "game/ui/ui_subscriptions.h"

#include <string>

#include "engine/object.h"
#include "engine/ui_widgets.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/objects/console.h"
#include "game/progress/player.h"
#include "game/ui/character_select.h"
#include "game/ui/hack_panel.h"
#include "game/ui/hud.h"
#include "game/ui/level_shops.h"
#include "game/ui/main_menu.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"
#include "game/ui/result_screens.h"

namespace grimstep {

namespace {

// The game screen's button of the item.
eng::Object* item_icon(hero_item which) {
  // Null stands for both a missing game screen and an unset button, so the asker has to be ready
  // for no icon.
  const hud* screen = hud::instance();
  if (!screen) return nullptr;
  const eng::Ref<eng::Button>* button = nullptr;
  switch (which) {
    case hero_item::shotgun:
      button = &screen->it_shotgun;
      break;
    case hero_item::grenade:
      button = &screen->it_grenade;
      break;
    case hero_item::jetpack:
      button = &screen->it_jetpack;
      break;
  }
  return *button ? (*button)->object() : nullptr;
}

// Back to the character select when the balance now covers the character shown there.
void back_to_shop(nui& ui) {
  const character_select* shop = character_select::instance();
  // The return happens only if the group shown before was the character select; otherwise
  // previous_group would lead to some other screen.
  if (!G::GAME || !G::PL || !shop || ui.last_group != "select_hero") return;
  const G::_chars* shown = G::GAME->character(shop->cur_shown);
  // A balance equal to the cost is enough: 50 covers a cost of 50, while 49 leaves the player
  // where they are.
  if (shown && G::PL->balance() >= shown->cost) ui.previous_group();
}

}  // namespace

std::vector<subscription> subscribe_to_game(nui& ui) {
  game_signals& s = signals();
  // The comparison is made anew at each signal, not once at subscription, so a manager starts or
  // stops answering as G::NUI changes. The manager is captured by reference, so it must outlive
  // the handlers' use.
  const auto answering = [&ui] { return G::NUI == &ui; };
  std::vector<subscription> out;
  out.push_back(s.screen_wanted.subscribe([&ui, answering](const std::string& name) {
    if (answering()) ui.show_group(name);
  }));
  out.push_back(s.black_overlay_wanted.subscribe([&ui, answering](float opacity) {
    eng::Image* black = ui.post.black.get();
    if (!answering() || !black) return;
    ui.start_post();
    black->colour = {0, 0, 0, opacity};
  }));
  out.push_back(s.current_screen_asked.subscribe([&ui, answering](std::string& name) {
    // When this manager does not answer, the asker's string stays untouched, so whatever value it
    // held beforehand stands as the default.
    if (answering()) name = ui.cur_group;
  }));
  out.push_back(s.focus_start_asked.subscribe([&ui, answering](eng::Object*& button) {
    if (!answering() || !ui.cur_group_S) return;
    // The list's order is the priority: the first button that is set and can be clicked gets the
    // focus. If none qualifies, the asker's pointer is left as it was.
    for (const eng::Ref<eng::Button>& b : ui.cur_group_S->GP_start_from_button)
      if (b && b->can_click()) {
        button = b->object();
        return;
      }
  }));
  out.push_back(s.confirmation_asked.subscribe([&ui, answering](int& answer) {
    if (answering()) answer = ui.confirm;
  }));
  out.push_back(s.hint_picture_wanted.subscribe([answering](const std::string& sprite) {
    if (!answering()) return;
    if (level_shops* shops = level_shops::instance(); shops && shops->helppoint_image)
      shops->helppoint_image->set_sprite(sprite);
  }));
  out.push_back(
      s.item_icon_asked.subscribe([answering](hero_item which, eng::Object*& icon) {
        if (answering()) icon = item_icon(which);
      }));
  out.push_back(s.cutscene_level_changed.subscribe([&ui, answering] {
    if (answering()) ui.clear_cutscene_holder();
  }));
  out.push_back(s.level_results_counted.subscribe([answering] {
    if (!answering()) return;
    if (result_screens* results = result_screens::instance()) results->update_level_statistic();
  }));
  out.push_back(s.episode_changed.subscribe([answering] {
    if (!answering()) return;
    if (main_menu* menu = main_menu::instance()) {
      menu->print_opened_victims();
      menu->set_levels_group();
    }
  }));
  out.push_back(s.back_to_shop_asked.subscribe([&ui, answering] {
    if (answering()) back_to_shop(ui);
  }));
  out.push_back(s.item_changed.subscribe([answering] {
    if (!answering()) return;
    if (hud* screen = hud::instance()) screen->show_item_slots();
  }));
  out.push_back(s.hack_panel_wanted.subscribe([&ui, answering](console& c) {
    hack_panel* panel = hack_panel::instance();
    if (!answering() || !panel) return;
    // The console is handed over before the group is shown, so the panel already has its target
    // when it opens.
    panel->CONSOLE = &c;
    ui.show_group("hack_panel");
  }));
  return out;
}

}  // namespace grimstep

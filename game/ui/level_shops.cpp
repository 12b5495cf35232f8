/*
 * Fills two purchase offers and carries out the purchase of a help point. Each start method writes
 * the price once and then calls its update method, which refreshes what can change while the offer
 * is open: the button states on one, the displayed balance on the other. Prices and balance come
 * from G::PL; without it the texts keep their former content. The ad buttons are switched off at
 * each refresh.
 */
#include "game/ui/level_shops.h"

#include <string>

#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/progress/player.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

void level_shops::_checkpoint_screen::reflect(eng::Reflector<_checkpoint_screen>& r) {
  r.field("ad", &_checkpoint_screen::ad)
      .field("coin", &_checkpoint_screen::coin)
      .field("cost", &_checkpoint_screen::cost);
}

void level_shops::_helpplace_shop::reflect(eng::Reflector<_helpplace_shop>& r) {
  r.field("coin", &_helpplace_shop::coin)
      .field("cost", &_helpplace_shop::cost)
      .field("ad", &_helpplace_shop::ad)
      .field("buy", &_helpplace_shop::buy);
}

void level_shops::reflect(eng::Reflector<level_shops>& r) {
  r.field("checkpoint_screen", &level_shops::checkpoint_screen)
      .field("helpplace_shop", &level_shops::helpplace_shop)
      .field("helppoint_image", &level_shops::helppoint_image)
      .method("start_checkpoint_screen", &level_shops::start_checkpoint_screen)
      .method("update_checkpoint_screen", &level_shops::update_checkpoint_screen)
      .method("start_helpplace_shop", &level_shops::start_helpplace_shop)
      .method("update_helpplace_shop", &level_shops::update_helpplace_shop)
      .method("try2buy_helpplace", &level_shops::try2buy_helpplace);
}

void level_shops::start_checkpoint_screen() {
  if (G::PL) set_text(checkpoint_screen.cost, std::to_string(G::PL->checkpoint_price()));
  update_checkpoint_screen();
}

void level_shops::update_checkpoint_screen() {
  set_interactable(checkpoint_screen.ad, false);
  // A balance equal to the price is enough, the same rule try2buy_helpplace() applies to its own
  // price.
  if (G::PL)
    set_interactable(checkpoint_screen.coin, G::PL->balance() >= G::PL->checkpoint_price());
}

void level_shops::start_helpplace_shop() {
  if (G::PL) set_text(helpplace_shop.cost, std::to_string(G::PL->helppoint_price()));
  update_helpplace_shop();
}

void level_shops::update_helpplace_shop() {
  set_interactable(helpplace_shop.ad, false);
  if (G::PL) set_text(helpplace_shop.coin, std::to_string(G::PL->balance()));
}

void level_shops::try2buy_helpplace() {
  if (!G::PL || !G::NUI) return;
  player& pl = *G::PL;
  // The balance is checked at the click because the buy button is not disabled for a low balance
  // by the update method.
  if (pl.balance() < pl.helppoint_price()) {
    G::NUI->show_group("add_coin_screen");
    return;
  }
  G::NUI->show_group("game_level");
  pl.buy_helppoint();
  // Emitted last, so that listeners run after the purchase and the return to the board screen.
  signals().help_point_bought.emit();
}

}  // namespace grimstep

#pragma once
// What a level in play sells: the checkpoint the hero stands on
// ("checkpoint_screen") and the hint of a help point ("helppoint_shop"),
// with the hint's own screen "helppoint" and its picture.

#include "engine/ref.h"
#include "game/ui/screen_component.h"

namespace eng {
class Button;
class Image;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class level_shops : public eng::Behaviour<level_shops, screen_component<level_shops>> {
 public:
  // The offer to buy the checkpoint the hero stands on.
  struct _checkpoint_screen {
    eng::Ref<eng::Button> ad;
    eng::Ref<eng::Button> coin;  // pays the price in coins
    eng::Ref<eng::Text> cost;

    static void reflect(eng::Reflector<_checkpoint_screen>& r);
  };

  // The offer to buy the hint of a help point.
  struct _helpplace_shop {
    eng::Ref<eng::Text> coin;  // the balance
    eng::Ref<eng::Text> cost;
    eng::Ref<eng::Button> ad;
    eng::Ref<eng::Button> buy;

    static void reflect(eng::Reflector<_helpplace_shop>& r);
  };

  _checkpoint_screen checkpoint_screen;
  _helpplace_shop helpplace_shop;
  eng::Ref<eng::Image> helppoint_image;  // the picture of the help point screens

  static void reflect(eng::Reflector<level_shops>& r);

  void start_checkpoint_screen();
  void update_checkpoint_screen();
  void start_helpplace_shop();
  void update_helpplace_shop();
  // Buys the hint when the coins cover it, else opens the coin screen.
  void try2buy_helpplace();
};

}  // namespace grimstep

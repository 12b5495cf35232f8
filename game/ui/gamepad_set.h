#pragma once
// The gamepad keys screen ("gamepad_set"): one row per game action with the
// controller button that does it, shown as the pad in hand names and colours
// it. A row waits for the next button of the pad, which it takes (the action
// that had the button takes this one's in exchange); the pad's back button,
// a click, or Escape (which leaves the screen too) gives up and keeps the
// old one. While a row waits, the menus' navigation is off, so every button
// of the pad can be taken.

#include <string>
#include <vector>

#include "engine/ref.h"
#include "game/ui/screen_component.h"

namespace eng {
class Object;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class gamepad_set : public eng::Behaviour<gamepad_set, screen_component<gamepad_set>> {
 public:
  // Frames a row waits before it takes a button, so that the press that
  // chose the row is not taken as its button.
  static constexpr int kWaitFrames = 10;

  // One row: the game action and the text naming its button.
  struct _key {
    std::string action;
    eng::Ref<eng::Text> key;

    static void reflect(eng::Reflector<_key>& r);
  };

  std::vector<_key> keys;
  eng::Ref<eng::Object> old_finger_target;  // the row the pointer was on when the wait began
  std::string select_key;                  // the action whose button is awaited
  eng::Ref<eng::Object> wait_key_GO;       // "press a button", while one is awaited
  int _wait = 0;

  static void reflect(eng::Reflector<gamepad_set>& r);

  // Awaits the next pad button for the action.
  void select_gamepad_key(const std::string& target_key);
  // Menus on again, and back to the screen before.
  void cansel_select_gamepad_key();
  // No button is awaited any more; every row shows its button.
  void repaint_gamepad_set();
  // Every frame of the screen: counts the wait and takes the button.
  void update_gamepad_set();
  void reset_gamepad_keys();

 protected:
  void on_update() override;

 private:
  void paint_rows();
  // The wait is over: the menus' navigation is back, on the row that waited.
  void end_wait();
};

}  // namespace grimstep

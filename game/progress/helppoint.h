#pragma once
// A hint sign on the board. Reaching it (through a trigger action) opens
// its hint when it was bought, or the offer to buy it.

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class helppoint : public eng::Behaviour<helppoint> {
 public:
  std::string HELP_IMG;  // sprite of the hint picture; empty: no hint
  bool need_open_helppoint = false;  // the hint screen is asked for
  eng::Ref<eng::Object> oppened;     // shown once the hint is bought

  static void reflect(eng::Reflector<helppoint>& r);

  // Asks for the hint screen, shown once the queue is empty.
  void open_helppoint();

 protected:
  void on_create() override;
  void on_update() override;
  void on_destroy() override;

 private:
  // The hero, or the steered enemy on levels without one, is alive.
  static bool player_alive();
};

}  // namespace grimstep

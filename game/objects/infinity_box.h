#pragma once
// A dispenser: the item standing on the cell above it when the grid is
// built becomes its display, and it hands that item out again and again
// whenever the content bound to it (a trigger before it) asks.

#include <string>

#include "engine/component.h"
#include "game/core/signal.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class infinity_box : public eng::Behaviour<infinity_box> {
 public:
  std::string contain;  // the item it hands out, by its content name

  static void reflect(eng::Reflector<infinity_box>& r);

  // Takes the item above as the display.
  void start_IB();
  // Gives the hero one more of the item when the hero can take it.
  void get_content();

 protected:
  void on_create() override;

 private:
  subscription grid_built_;
};

}  // namespace grimstep

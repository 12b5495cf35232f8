#pragma once
// A row (or a column) of UI elements that stays centred when some of them
// are hidden: the children that are shown stand side by side (or one below
// the other, the first on top), `spacing` apart, centred on the holder's
// own position. Children without a rectangle are left alone. Placed after
// every frame's updates, so whatever a screen shows or hides in a frame is
// laid out before it is drawn.

#include "engine/component.h"

namespace eng {

template <class T>
class Reflector;

class StackLayout : public Behaviour<StackLayout> {
 public:
  float spacing = 0;     // between neighbours, in the holder's units
  bool vertical = false;  // a column instead of a row

  static void reflect(Reflector<StackLayout>& r);

  // Places the shown children now.
  void arrange();

 protected:
  void on_late_update() override { arrange(); }
};

}  // namespace eng

#pragma once
// A row of UI elements that stays centred when some of them are hidden: the
// children that are shown stand side by side, `spacing` apart, centred on
// the row's own position. Placed after every frame's updates, so whatever
// a screen shows or hides in a frame is laid out before it is drawn.

#include "engine/component.h"

namespace eng {

template <class T>
class Reflector;

class RowLayout : public Behaviour<RowLayout> {
 public:
  float spacing = 0;  // between neighbours, in the row's units

  static void reflect(Reflector<RowLayout>& r);

  // Places the shown children now.
  void arrange();

 protected:
  void on_late_update() override { arrange(); }
};

}  // namespace eng

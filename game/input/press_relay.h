#pragma once
// Tells content when a press begins on this object's button and when that
// press ends, wherever the pointer is by then: the d-pad tracks a finger
// from touch-down to touch-up this way. It tells after the frame's updates
// (and after the components before it on its object), so that what a press
// starts, such as a d-pad direction's start, is read by the next frame's
// updates before anything clears it.

#include "engine/action_list.h"
#include "engine/component.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class press_relay : public eng::Behaviour<press_relay> {
 public:
  eng::ActionList on_press;
  eng::ActionList on_release;

  static void reflect(eng::Reflector<press_relay>& r);

 protected:
  void on_late_update() override;
  void on_disable() override;

 private:
  bool pressed_ = false;
};

}  // namespace grimstep

#pragma once
// A marker on a screen element: a group hides it by clearing `status`, and
// the element deactivates itself in its own next frame, one frame late.

#include "engine/component.h"

namespace eng {
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class nui_element : public eng::Behaviour<nui_element> {
 public:
  bool status = true;  // the element may stay active
  float phase = 0;

  static void reflect(eng::Reflector<nui_element>& r);

 protected:
  void on_update() override;
};

}  // namespace grimstep

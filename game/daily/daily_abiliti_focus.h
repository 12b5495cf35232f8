#pragma once
// The one-time hint on the character select's strip of daily abilities: the
// screen darkens around it, then its button shows; a gamepad's confirm opens
// the help on it.

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Image;
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class daily_abiliti_focus : public eng::Behaviour<daily_abiliti_focus> {
 public:
  eng::Ref<eng::Image> IM;
  eng::Ref<eng::Object> BTN;
  float phase = 0;
  float TH = 0.7f;  // the darkness the hint stops at, and shows its button

  static void reflect(eng::Reflector<daily_abiliti_focus>& r);

 protected:
  void on_create() override;
  void on_enable() override;
  void on_update() override;
};

}  // namespace grimstep

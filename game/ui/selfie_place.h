#pragma once
// A selfie spot of a level: its trigger asks for the photo screen, which
// opens once the turn's events are over and the hero (or the enemy the
// player steers) is still alive. A spot without a background closes at
// once through its callback.

#include "engine/action_list.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class selfie_place : public eng::Behaviour<selfie_place> {
 public:
  eng::Ref<eng::Object> SELFIE_BACK;  // the background template
  bool need_open_selfie_place = false;
  eng::ActionList close_selfie_event;  // what the level does when the spot is done

  static void reflect(eng::Reflector<selfie_place>& r);

  // Bound to the spot's trigger.
  void open_selfie_place();

 protected:
  void on_update() override;

 private:
  static bool player_alive();
};

}  // namespace grimstep

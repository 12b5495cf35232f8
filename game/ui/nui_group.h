#pragma once
// One screen group: the object's name is the group's name and its listed
// elements are shown and hidden together. It grows in when shown, may shrink
// out when another group takes over, and calls content callbacks at its
// start, every frame while current, and at its end.

#include <vector>

#include "engine/action_list.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Button;
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class nui_group : public eng::Behaviour<nui_group> {
 public:
  // Grow-in and shrink-out speed, phase units per second.
  static constexpr float kRescaleSpeed = 3;
  // Below this the shrink-out snaps shut.
  static constexpr float kShrinkSnap = 0.75f;
  // The gamepad may go back only once the grow-in is past this phase.
  static constexpr float kBackAfterPhase = 0.5f;

  bool click_sound = true;  // play "click" when shown (not for the very first screen)
  bool rescale_start = false;
  bool ignor_rescale = false;
  float phase = 0;
  std::vector<eng::Ref<eng::Button>> GP_start_from_button;
  bool visible_finger = true;
  bool enable_input_module = true;  // keys and gamepad choose among the buttons while this group is up
  std::vector<eng::Ref<eng::Object>> nui_elements;
  eng::ActionList start_event;
  eng::ActionList update_event;
  eng::ActionList end_event;
  bool rescale_end = false;
  bool back_button = false;

  static void reflect(eng::Reflector<nui_group>& r);

  // Activates the elements, hands the gamepad focus here and calls start_event.
  void show();
  // Hides the elements: marked ones one frame late, the others at once.
  void hide();

 protected:
  void on_create() override;
  void on_update() override;

 private:
  // The elements still there; gone ones leave the list.
  std::vector<eng::Object*> live_elements();
  bool is_current() const;
  void grow_in();
  void shrink_out();
  void scale_elements(float sx, float sy);
};

}  // namespace grimstep

#pragma once
// Routes the pointer and directional navigation to buttons.
//
// A tap clicks a button when the press began on that same button, the
// release is over it and the pointer did not wander farther than the drag
// threshold in between. Navigation moves the selection between buttons by
// their place on screen, for keys and game pads.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

template <class T>
class Reflector;
class Button;
class World;

enum class Direction { Up, Down, Left, Right };  // as seen on screen

// How far, in pixels, a press may move and still count as a tap.
float drag_threshold(World& world);

class EventSystem : public Behaviour<EventSystem> {
 public:
  bool enabled_navigation = true;

  static void reflect(Reflector<EventSystem>& r);

  Object* selected() const { return selected_.get(); }
  // nullptr clears the selection.
  void set_selected(Object* element);
  // Selects the nearest usable button whose centre lies in `d` from the
  // selected element's centre, preferring those closest to the line of
  // `d`; keeps the selection when there is none. Without a selection it
  // picks the first usable button. Does nothing while navigation is off.
  void navigate(Direction d);
  // Clicks the selected element's button.
  void submit();

  // The button a tap at `screen_point` reaches: the topmost pointer target
  // there (an active Button, or a Graphic with raycast_target) resolved to
  // the Button on its object or nearest ancestor. nullptr when that button
  // cannot be clicked, or the target belongs to none: things drawn on top
  // block what lies beneath. Draw order is scene load order, then depth
  // first through each tree, so children are above parents and later
  // siblings above earlier ones.
  static Button* button_at(World& world, Vec2 screen_point);

 protected:
  void on_enable() override { set_selected(selected_.get()); }
  void on_update() override;
  void on_disable() override;

 private:
  void press(Button* b);
  void read_navigation_keys();
  Ref<Object> selected_;
  Ref<Button> highlighted_;  // the button marked selected
  Ref<Button> pressed_;      // the button under an ongoing tap
  Vec2 press_start_;
};

}  // namespace eng

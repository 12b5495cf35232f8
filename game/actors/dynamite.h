#pragma once
// A timed bomb: the companion of an explosive's grid object. Its fuse is
// lit the first time the object is moved or pushed; from then on it counts
// down once per turn on its label and, at zero, the object's life runs out
// and the life check blows it up.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Object;
class TextMesh;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class obj;

class dynamite : public eng::Behaviour<dynamite> {
 public:
  eng::Ref<eng::TextMesh> dynamite_timer;  // shows the count; its text in the template is the starting count
  int timer = 5;        // turns left; the starting count + 1 once started
  int start_timer = 5;  // the starting count
  bool active = false;  // the fuse is lit
  eng::Color red_color;    // the label while counting
  eng::Color green_color;  // the label before the fuse is lit
  eng::Ref<obj> OBJ;                // the explosive's grid object
  eng::Ref<eng::Object> signalGO;   // the lit-fuse visual, shown while active

  static void reflect(eng::Reflector<dynamite>& r);

  // Lights the fuse, once: the first frame of the object's first move or slide.
  void activate();
  // One step of the countdown, at the end of every turn once lit.
  void check_timer();

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  void show_count(int count, eng::Color colour);
  void pulse_last_turn();

  subscription set_off_;
  subscription turn_ended_;
};

}  // namespace grimstep

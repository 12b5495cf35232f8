#pragma once
// A console that holds a gate shut: one of the gate's guard objects until it
// is hacked. A rescued victim led onto its cell opens the hacking panel
// (through the trigger on the cell, bound in content to check_lock); the
// hero alone only gets a hint. The panel hands back the result, which the
// console plays out on the board while queued pauses hold the turn: a blink,
// then the unlocked look, or an alarm and, after the last try, a blast.

#include "engine/component.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class gate;

class console : public eng::Behaviour<console> {
 public:
  eng::Ref<eng::Object> GOlock;    // the locked look; active while locked
  eng::Ref<eng::Object> GOunlock;  // the unlocked look
  float culldown = 0;              // seconds of the result's animation
  float add_hack = 0;              // seconds to the next blink of it
  bool hack_success = false;       // the last hack's result
  int life = 3;                    // tries left
  eng::Ref<gate> GATE;             // the gate it holds shut, if any

  static void reflect(eng::Reflector<console>& r);

  // Bound to the trigger on the console's cell: a hint for the hero alone,
  // the hacking panel for a victim.
  void check_lock();
  // The panel's verdict, played out on the board.
  void hack_result(bool success);
  // Hacked without playing: the level restarts from a checkpoint beyond it.
  void manual_hack_success();

  bool locked() const;

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  void show_unlocked();
  void release_gate();

  subscription kept_;
};

}  // namespace grimstep

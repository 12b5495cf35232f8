#pragma once
// Broken floor behind a checkpoint: when the level restarts from the
// checkpoint, the floor that had given way before is a hole again, so the
// way back stays closed. Sits on the broken place's floor object.

#include "engine/component.h"
#include "game/core/signal.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class broken_floor : public eng::Behaviour<broken_floor> {
 public:
  static void reflect(eng::Reflector<broken_floor>&) {}

 protected:
  void on_create() override;

 private:
  subscription removed_;
};

}  // namespace grimstep

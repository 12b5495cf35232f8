#pragma once
// The rescue copter of the evacuation: a shared scene object of the main
// scene with a rope of nodes that trails behind it. The rope is simulated in
// the ground plane; climbers hang on its nodes.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class copter_big : public eng::Behaviour<copter_big> {
 public:
  // One node of the rope, ordered from the copter outwards.
  struct _rope {
    eng::Ref<eng::Object> node;  // its first child is the visible segment towards the node before it
    eng::Vec2 pos2;              // the node's X and Z

    static void reflect(eng::Reflector<_rope>& r);
  };

  eng::Ref<eng::Object> rope_root;  // shown while the rope hangs down
  std::vector<_rope> rope;
  float speed = 0;  // how fast the loose end trails behind, per second

  static void reflect(eng::Reflector<copter_big>& r);

  // Lays the rope out straight behind the copter in a slight zigzag; node 0
  // keeps its place under the copter.
  void reset();

 protected:
  void on_update() override;
};

}  // namespace grimstep

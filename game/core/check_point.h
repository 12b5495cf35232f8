#pragma once
// The data of a checkpoint floor tile: whether it may be taken, and the
// hero's item switches that a restart from it restores. The tile's floor
// object (Fobj) refers to it through is_checkpoint.

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class check_point : public eng::Behaviour<check_point> {
 public:
  bool shotgun_enable = true;  // item switches restored when the game goes on from here
  bool grenade_enable = true;
  bool jetpack_enable = true;
  bool empty_jetpack = false;  // going on from here empties the jetpack
  bool opened = false;         // the checkpoint may be taken without paying
  eng::Ref<eng::Object> open_mesh;  // shown while opened

  static void reflect(eng::Reflector<check_point>& r);

  // Opens or locks the checkpoint and shows or hides its open mesh.
  void set_opened(bool OPEN);

 protected:
  void on_create() override;
};

}  // namespace grimstep

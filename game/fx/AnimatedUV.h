#pragma once
// A sprite-sheet picture whose frame game code sets: the walk, stay, push,
// attack and fall poses of characters, the burning and gate frames of props.

#include "engine/component.h"
#include "engine/material.h"
#include "engine/ref.h"
#include "game/fx/sprite_sheet.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class AnimatedUV : public eng::Behaviour<AnimatedUV> {
 public:
  int uvAnimationTileX = 4;
  int uvAnimationTileY = 4;
  float frame = 1;  // only the whole part counts
  eng::Ref<eng::Renderer> MR;  // when empty at creation, the renderer of this object

  static void reflect(eng::Reflector<AnimatedUV>& r);

  // Stores the frame and shows it.
  void setframe(float fr);
  // Shows the current frame.
  void setframe();

 protected:
  void on_create() override;
  void on_start() override { setframe(); }

 private:
  OwnMaterial material_;
};

}  // namespace grimstep

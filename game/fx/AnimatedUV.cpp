/*
 * Turns a frame number into a tile on the renderer's own material copy. Creation settles which
 * renderer is used, start shows the initial frame, and later changes go through setframe.
 */
#include "game/fx/AnimatedUV.h"

#include "engine/object.h"
#include "engine/reflect.h"

namespace grimstep {

void AnimatedUV::reflect(eng::Reflector<AnimatedUV>& r) {
  r.field("uvAnimationTileX", &AnimatedUV::uvAnimationTileX)
      .field("uvAnimationTileY", &AnimatedUV::uvAnimationTileY)
      .field("frame", &AnimatedUV::frame)
      .field("MR", &AnimatedUV::MR);
}

void AnimatedUV::on_create() {
  if (!MR) MR = object()->get_component<eng::Renderer>();
}

// The frame is stored even when there is no renderer to show it on.
void AnimatedUV::setframe(float fr) {
  frame = fr;
  setframe();
}

void AnimatedUV::setframe() {
  if (!MR) return;
  if (eng::Material* m = material_.of(*MR))
    show_frame(*m, static_cast<int>(frame), uvAnimationTileX, uvAnimationTileY);
}

}  // namespace grimstep

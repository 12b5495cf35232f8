/*
 * Moves a phase from 0 to 1 with elapsed time and turns it into a tile, written to the UI image's
 * material, the renderer's own copy, or both. Enabling rewinds it, and each update advances the
 * phase before showing the frame.
 */
#include "game/fx/autoplay_UV.h"

#include <cmath>

#include "engine/reflect.h"
#include "engine/world.h"

namespace grimstep {

void autoplay_UV::reflect(eng::Reflector<autoplay_UV>& r) {
  r.field("IM", &autoplay_UV::IM)
      .field("MR", &autoplay_UV::MR)
      .field("uvAnimationTileX", &autoplay_UV::uvAnimationTileX)
      .field("uvAnimationTileY", &autoplay_UV::uvAnimationTileY)
      .field("frame", &autoplay_UV::frame)
      .field("speed", &autoplay_UV::speed)
      .field("phase", &autoplay_UV::phase)
      .field("loop", &autoplay_UV::loop);
}

void autoplay_UV::on_enable() {
  phase = 0;
  set_frame();
}

void autoplay_UV::on_update() {
  const float step = world().time().delta * speed;
  if (loop) {
    phase += step;
    // Keeps only the fraction: 1.25 becomes 0.25, and -0.25 becomes 0.75 when the speed is
    // negative.
    phase -= std::floor(phase);
    if (phase >= 1) phase = 0;  // a tiny negative phase rounds up to 1
  } else if (phase < 1) {
    phase = eng::clamp01(phase + step);
  } else {
    // A finished single run stays at phase 1 and writes no more materials.
    return;
  }
  set_frame();
}

void autoplay_UV::set_frame() {
  const int tiles = uvAnimationTileX * uvAnimationTileY;
  // On a 2 by 2 sheet phase 0.5 gives 1.5, shown as tile 1.
  frame = eng::lerp(0.0f, static_cast<float>(tiles - 1), eng::clamp01(phase));
  const int f = static_cast<int>(frame);
  if (IM && !IM->sprite.empty())
    show_frame(world().materials().get_or_create(IM->sprite), f, uvAnimationTileX, uvAnimationTileY);
  if (MR)
    if (eng::Material* m = renderer_material_.of(*MR))
      show_frame(*m, f, uvAnimationTileX, uvAnimationTileY);
}

}  // namespace grimstep

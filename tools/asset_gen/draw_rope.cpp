#include "tools/asset_gen/draw_rope.h"

namespace grimstep::assets {

void draw_rope_tile(Canvas& tile, int) {
  const float w = static_cast<float>(tile.width());
  const float h = static_cast<float>(tile.height());
  const float mid = w * 0.5f;
  tile.rect(mid - 3, 0, mid + 3, h, hex(0xc9a66b), Shade::round);
  // Diagonal strands every few pixels make the braid; they meet across the
  // tile's ends so stretched segments join without a seam.
  const Colour strand = hex(0x8a6a3c);
  for (float y = -4; y < h; y += 6) tile.line({mid - 3, y}, {mid + 3, y + 4}, 1.5f, strand);
}

}  // namespace grimstep::assets

#include "tools/asset_gen/draw_menu_art.h"

namespace grimstep::assets {

void draw_finger_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  const Colour glove = hex(0xfafaf4), cuff = hex(0xf2a81e);
  art.rounded_rect(18, 8, 46, 22, 4, cuff, Shade::round);
  art.rounded_rect(16, 20, 48, 42, 9, glove, Shade::round);
  // Three curled fingers on the palm, the index finger down to the tip.
  for (float x : {20.0f, 29.0f, 38.0f}) art.ellipse(x + 3, 41, 4.5f, 4, glove);
  art.line({24, 40}, {24, 58}, 8, glove, Shade::round);
  art.line({46, 28}, {52, 36}, 7, glove, Shade::round);
  art.outline(0.45f);
  tile.draw(art);
}

}  // namespace grimstep::assets

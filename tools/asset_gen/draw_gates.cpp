#include "tools/asset_gen/draw_gates.h"

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

void draw_infinity_box_tile(Canvas& tile, int) {
  ground_shadow(tile, 32, 56, 22, 4.5f);
  Canvas art(tile.width(), tile.height());
  const Colour teal = hex(0x2a8c8c);
  // A chest seen from above and in front, like the crates, with a slot on top.
  art.rect(10, 16, 54, 30, lit(teal, 1.15f));
  art.rect(10, 30, 54, 56, lit(teal, 0.8f));
  art.rect(10, 30, 54, 31, lit(teal, 1.35f));
  art.rect(20, 20, 44, 25, hex(0x143c3c));
  for (float x : {10.f, 51.f}) art.rect(x, 30, x + 3, 56, lit(teal, 0.55f));
  // The infinity sign glows on the front: two gold loops.
  const Colour gold = hex(0xffd23c);
  art.ring(25, 43, 7, 6, 2.6f, gold);
  art.ring(39, 43, 7, 6, 2.6f, gold);
  sparkle(art, {48, 14}, 5, hex(0xfff4b0));
  finish(tile, art);
}

void draw_rnd_obj_tile(Canvas& tile, int) {
  ground_shadow(tile, 32, 56, 18, 4);
  Canvas art(tile.width(), tile.height());
  const Colour purple = hex(0x7a3ea8);
  art.ellipse(32, 42, 17, 14, purple);
  art.polygon({{24, 24}, {40, 24}, {36, 30}, {28, 30}}, lit(purple, 1.1f));
  art.rect(26, 28, 38, 32, hex(0xe8b030), Shade::round);
  glyph_question(art, {26, 34}, 14, 3, hex(0xfff4d0));
  finish(tile, art);
}

}  // namespace grimstep::assets

#include "tools/asset_gen/draw_icon.h"

#include "tools/asset_gen/art_parts.h"
#include "tools/asset_gen/draw_props.h"

namespace grimstep::assets {

eng::Picture draw_icon(int size) {
  // Laid out on a 256-unit square: a sky plate, the helipad seen at a slant,
  // the copter hovering over it.
  const float u = size / 256.f;
  Canvas plate(size, size);
  plate.rounded_rect(10 * u, 10 * u, 246 * u, 246 * u, 44 * u, hex(0x5aa0e0), Shade::round);
  plate.outline(0.45f);

  Canvas pad(size, size);
  pad.ellipse(128 * u, 186 * u, 104 * u, 52 * u, hex(0x3a3e46), Shade::flat);
  pad.ring(128 * u, 186 * u, 92 * u, 44 * u, 8 * u, hex(0xffd21c));
  pad.rect(96 * u, 168 * u, 110 * u, 204 * u, hex(0xf4f4f0));
  pad.rect(146 * u, 168 * u, 160 * u, 204 * u, hex(0xf4f4f0));
  pad.rect(96 * u, 180 * u, 160 * u, 192 * u, hex(0xf4f4f0));
  pad.outline(0.45f);
  ground_shadow(pad, 128 * u, 186 * u, 62 * u, 16 * u, 0.4f);

  Canvas copter(size, size);
  paint_copter(copter, 0, {14 * u, -54 * u}, 1.75f * u);
  copter.outline(0.45f);

  Canvas icon(size, size);
  for (const Canvas* layer : {&plate, &pad, &copter}) icon.draw(*layer);
  return icon.to_picture();
}

}  // namespace grimstep::assets

/*
 * Draws two HUD pieces whose main shapes are sized from the tile. Each is built and outlined on
 * its own canvas, then drawn onto the tile.
 */
#include "tools/asset_gen/draw_hud_art.h"

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

void draw_slot_frame_tile(Canvas& tile, int) {
  const float w = float(tile.width()), h = float(tile.height());
  Canvas art(tile.width(), tile.height());
  art.rounded_rect(2, 2, w - 2, h - 2, 7, hex(0xffffff));
  // Black serves as a marker here: the loop below clears pixels whose red is under 0.5, which
  // leaves the white frame. The studs must come after that loop, or it could cut into them.
  art.rounded_rect(6, 6, w - 6, h - 6, 4, hex(0x000000));
  // Cut the inside out, so the button and its picture show through.
  for (int y = 0; y < tile.height(); ++y)
    for (int x = 0; x < tile.width(); ++x)
      if (art.at(x, y).r < 0.5f) art.set(x, y, {});
  // Brighter corners, like studs on the frame.
  for (Point corner : {Point{7, 7}, Point{w - 7, 7}, Point{7, h - 7}, Point{w - 7, h - 7}})
    art.ellipse(corner.x, corner.y, 4.5f, 4.5f, hex(0xfff6e0), Shade::flat);
  art.outline(0.3f);
  tile.draw(art);
}

void draw_power_badge_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  const Point mid{tile.width() / 2.f, tile.height() / 2.f};
  // Half the width less a margin of 2; the star, disc and ring all scale from it.
  const float r = tile.width() / 2.f - 2;
  star(art, mid, r, r * 0.78f, 12, hex(0xc02aa0));
  art.ellipse(mid.x, mid.y, r * 0.68f, r * 0.68f, hex(0x8a1a78), Shade::flat);
  art.ring(mid.x, mid.y, r * 0.68f, r * 0.68f, 1.5f, hex(0xf070d8));
  sparkle(art, {mid.x - r * 0.55f, mid.y - r * 0.55f}, r * 0.3f, hex(0xffffff));
  art.outline(0.3f);
  tile.draw(art);
}

}  // namespace grimstep::assets

/*
 * Paints the marker tile for each Aim value. draw_aim_tile picks a colour, a wash strength and a
 * set of strokes; marker runs the strokes on a scratch canvas, builds the rims from shifted copies
 * of them, then lays wash and rimmed strokes on the tile. Coordinates are fixed for a 64-pixel
 * tile centred on (32, 32).
 */
#include "tools/asset_gen/draw_aims.h"

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

namespace {

const Colour kRim = hex(0x1e1e22);
const Colour kGlow = hex(0xfff8e8);

// The marker's strokes, drawn by `strokes` in colour c, rimmed in near-black
// inside a wider light rim, over a see-through wash of the colour.
template <class Strokes>
void marker(Canvas& tile, Colour c, float wash, Strokes&& strokes) {
  Canvas art(tile.width(), tile.height());
  strokes(art, c);
  Canvas rimmed(tile.width(), tile.height());
  const auto rim = [&](int reach_squared, Colour colour) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        // Squared distance cuts the 5 by 5 offsets: 8 keeps all 25, since a corner gives 4 + 4,
        // while 2 keeps only the inner 3 by 3 block.
        if (dx * dx + dy * dy > reach_squared) continue;
        Canvas shifted(tile.width(), tile.height());
        shifted.draw(art, dx, dy);
        shifted.tint(colour, 1);
        rimmed.draw(shifted);
      }
  };
  // The wider rim must go down first: the dark one then covers its inner pixel and leaves one
  // light pixel showing outside.
  rim(8, kGlow);
  rim(2, kRim);
  rimmed.draw(art);
  tile.rounded_rect(5, 5, 59, 59, 6, with_alpha(c, wash));
  tile.draw(rimmed);
}

void corners(Canvas& c, Colour colour) {
  for (float x : {8.f, 56.f})
    for (float y : {8.f, 56.f}) {
      // The signs turn each arm towards the middle: from x = 8 it runs to 20, from 56 back to 44.
      const float dx = x < 32 ? 1 : -1, dy = y < 32 ? 1 : -1;
      c.line({x, y}, {x + dx * 12, y}, 4, colour);
      c.line({x, y}, {x, y + dy * 12}, 4, colour);
    }
}

}  // namespace

void draw_aim_tile(Canvas& tile, Aim aim) {
  switch (aim) {
    case Aim::shotgun:
      marker(tile, hex(0xff3a2a), 0.5f, [](Canvas& c, Colour red) {
        corners(c, red);
        c.ring(32, 32, 11, 11, 3.5f, red);
        c.rect(30, 17, 34, 26, red);
        c.rect(30, 38, 34, 47, red);
        c.rect(17, 30, 26, 34, red);
        c.rect(38, 30, 47, 34, red);
      });
      break;
    case Aim::grenade:
      marker(tile, hex(0xffa21c), 0.5f, [](Canvas& c, Colour orange) {
        c.ring(32, 32, 25, 25, 4, orange);
        c.ring(32, 32, 13, 13, 3.5f, orange);
        c.ellipse(32, 32, 4, 4, orange, Shade::flat);
      });
      break;
    case Aim::jetpack:
      marker(tile, hex(0x38d8ff), 0.5f, [](Canvas& c, Colour cyan) {
        c.ring(32, 32, 11, 11, 3.5f, cyan);
        for (int i = 0; i < 4; ++i) {
          const float a = i * 90.f;
          c.polygon({on_circle({32, 32}, 15, a), on_circle({32, 32}, 25, a - 17), on_circle({32, 32}, 25, a + 17)},
                    cyan);
        }
      });
      break;
    case Aim::enemy:
      marker(tile, hex(0xe0202c), 0.5f, [](Canvas& c, Colour red) {
        // The hatch lines overrun the frame, so the clip trims them; it must be lifted before the
        // bars, which start at 6, outside it.
        c.clip(8, 8, 56, 56);
        for (float x = -56; x < 64; x += 14) c.line({x, 64}, {x + 64, 0}, 3.5f, red);
        c.unclip();
        c.rect(6, 6, 58, 10, red);
        c.rect(6, 54, 58, 58, red);
        c.rect(6, 6, 10, 58, red);
        c.rect(54, 6, 58, 58, red);
      });
      break;
    case Aim::reload:
      marker(tile, hex(0xc8ccd2), 0.15f, [](Canvas& c, Colour grey) {
        // Dashes start at 8, 20, 32 and 44, each 6 long with a gap of 6.
        for (float t = 8; t < 56; t += 12) {
          c.rect(t, 7, t + 6, 10, grey);
          c.rect(t, 54, t + 6, 57, grey);
          c.rect(7, t, 10, t + 6, grey);
          c.rect(54, t, 57, t + 6, grey);
        }
      });
      break;
  }
}

}  // namespace grimstep::assets

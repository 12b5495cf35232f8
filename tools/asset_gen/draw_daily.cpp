/*
 * Paints the daily board's car, road strip and jelly wave from plain shapes, each in one pass
 * straight onto the tile. Later shapes cover earlier ones, so the order within a function matters.
 * The frame number is ignored, so every frame looks the same.
 */
#include "tools/asset_gen/draw_daily.h"

#include <cmath>

namespace grimstep::assets {

void draw_car_tile(Canvas& c, int) {
  const Colour body = hex(0xe8462a);
  const Colour tyre = hex(0x23252b);
  // Wheels peeking out on both sides.
  for (float x : {34.f, 92.f}) {
    // Drawn before the body, which spans 13 to 51 and hides the inner part of each wheel; 5 px
    // stay in sight on either side.
    c.rounded_rect(x - 9, 8, x + 9, 16, 3, tyre, Shade::flat);
    c.rounded_rect(x - 9, 48, x + 9, 56, 3, tyre, Shade::flat);
  }
  c.rounded_rect(12, 13, 118, 51, 12, body, Shade::round);
  // Windscreen at the front (right), rear window, roof between them.
  c.rounded_rect(76, 18, 92, 46, 4, hex(0x9fd8f0), Shade::round);
  c.rounded_rect(28, 20, 40, 44, 4, hex(0x7fb8d8), Shade::round);
  c.rounded_rect(42, 18, 74, 46, 6, lit(body, 1.15f), Shade::round);
  // Headlights and tail lights.
  c.ellipse(114, 20, 3, 4, hex(0xfff4a0), Shade::flat);
  c.ellipse(114, 44, 3, 4, hex(0xfff4a0), Shade::flat);
  c.rect(12, 17, 16, 23, hex(0xa01010));
  c.rect(12, 41, 16, 47, hex(0xa01010));
  c.outline();
}

void draw_road_tile(Canvas& c, int) {
  const int w = c.width(), h = c.height();
  c.rect(0, 2, static_cast<float>(w), static_cast<float>(h - 2), hex(0x3a3d44, 0.9f));
  c.rect(0, 4, static_cast<float>(w), 6, hex(0xe8e8e0));
  c.rect(0, static_cast<float>(h - 6), static_cast<float>(w), static_cast<float>(h - 4), hex(0xe8e8e0));
  // Dashes of 18 px every 32 px leave gaps of 14. On a 256 px strip the last ends at 246, so
  // strips laid end to end keep the rhythm.
  for (int x = 4; x < w; x += 32) c.rect(static_cast<float>(x), 30, static_cast<float>(x + 18), 34, hex(0xf2d23a));
}

void draw_jelly_wave_tile(Canvas& c, int) {
  const Colour jelly = hex(0x5fd04a, 0.82f);
  const int w = c.width(), h = c.height();
  // The outline runs from the lower left corner along the wave to the lower right. The width
  // should be a multiple of 8, so that the last sample falls on the right edge.
  std::vector<Point> front;
  front.push_back({0, static_cast<float>(h)});
  for (int x = 0; x <= w; x += 8) {
    // The two sines add at most 9, which keeps the front between 5 and 23. The bubbles start at 32
    // - 5 = 27, so they stay inside the jelly.
    const float y = 14 + 6 * std::sin(static_cast<float>(x) * 0.07f) + 3 * std::sin(static_cast<float>(x) * 0.19f);
    front.push_back({static_cast<float>(x), y});
  }
  front.push_back({static_cast<float>(w), static_cast<float>(h)});
  c.polygon(front, jelly);
  for (Point p : {Point{30, 36}, Point{70, 48}, Point{118, 32}, Point{160, 50}, Point{205, 38}, Point{236, 52}})
    c.ellipse(p.x, p.y, 5, 5, hex(0xb8f5a0, 0.7f), Shade::round);
  c.outline();
}

}  // namespace grimstep::assets

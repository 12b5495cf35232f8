/*
 * Paints the selfie spot, the viewfinder and the photo backgrounds directly on the canvas it is
 * given. The backgrounds are laid out for 160 x 120: a sky layer fills the whole area, while far
 * and near layers leave their upper parts untouched so that the layers behind show through. Stars
 * and buildings come from generators seeded with constants, so they stay put from run to run.
 * Within a layer, later shapes cover earlier ones, and where an outline is wanted it is the last
 * call, once all shapes are there.
 */
#include "tools/asset_gen/draw_selfie.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

namespace {

// Fills one-pixel rows from y0 up to but not including y1. From 0 to 120, row 60 is an even mix
// and row 119 stops just short of the bottom colour. The lower bound of 1 on the span keeps the
// division away from zero.
void vertical_gradient(Canvas& c, Colour top, Colour bottom, float y0, float y1) {
  for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
    c.rect(0, static_cast<float>(y), static_cast<float>(c.width()), static_cast<float>(y + 1),
           mix(top, bottom, (static_cast<float>(y) - y0) / std::max(1.0f, y1 - y0)));
}

void harbour_sky(Canvas& c) {
  vertical_gradient(c, hex(0x4aa3df), hex(0xf6d8a8), 0, 120);
  c.ellipse(118, 36, 14, 14, hex(0xfff2b0), Shade::flat);
  c.ellipse(118, 36, 10, 10, hex(0xffffff), Shade::flat);
  for (auto [x, y] : {Point{24, 22}, Point{62, 14}, Point{88, 40}}) {
    c.ellipse(x, y, 14, 5, hex(0xffffff, 0.9f), Shade::flat);
    c.ellipse(x + 8, y - 3, 9, 5, hex(0xffffff, 0.9f), Shade::flat);
  }
}

void harbour_far(Canvas& c) {
  // Hills and a lighthouse across the bay.
  c.polygon({{0, 80}, {30, 58}, {58, 72}, {90, 52}, {126, 70}, {160, 60}, {160, 90}, {0, 90}}, hex(0x5f8f6a));
  c.rect(0, 84, 160, 120, hex(0x2f7fb4));
  c.rect(128, 40, 136, 70, hex(0xf2f2f2), Shade::round);
  c.rect(128, 48, 136, 52, hex(0xd8342c));
  c.rect(128, 58, 136, 62, hex(0xd8342c));
  c.rect(126, 36, 138, 41, hex(0x3a3a3a));
  c.ellipse(132, 34, 3, 3, hex(0xffe46b), Shade::flat);
  // Nine glints, 18 px apart, step through rows 92, 98 and 104 in turn; the last one ends exactly
  // at the right edge, x 160.
  for (int i = 0; i < 9; ++i)
    c.rect(8.0f + 18 * i, 92.0f + (i % 3) * 6, 16.0f + 18 * i, 93.0f + (i % 3) * 6, hex(0xbfe3f5, 0.8f));
}

void harbour_near(Canvas& c) {
  // The pier's planks and a bollard with a rope.
  c.polygon({{0, 96}, {160, 100}, {160, 120}, {0, 120}}, hex(0x8a5a32));
  for (int i = 0; i < 8; ++i) c.line({20.0f * i, 97}, {20.0f * i - 6, 120}, 1, hex(0x5c3a1e));
  c.rect(8, 84, 22, 100, hex(0x3d3d46), Shade::round);
  c.ellipse(15, 84, 9, 4, hex(0x55555f), Shade::flat);
  c.path({{22, 90}, {40, 96}, {60, 98}}, 2, hex(0xe8d9a8));
  c.outline();
}

void rooftops_sky(Canvas& c) {
  vertical_gradient(c, hex(0x141b3c), hex(0x5a3f7a), 0, 120);
  // Stars go down before the moon, which paints over those it meets, and stay in the top 70 rows.
  SeededRandom random(41);
  for (int i = 0; i < 40; ++i)
    c.set(random.below(160), random.below(70), hex(0xffffff, 0.8f));
  // A crescent: the moon's disc less a disc beside it, so the sky shows through.
  for (int y = 14; y < 42; ++y)
    for (int x = 20; x < 48; ++x) {
      // Distances are measured from pixel centres. Pixel (30, 30) lies inside the moon's radius of
      // 12 and outside the shade's radius of 10, so it is painted; (38, 24) lies inside both and
      // stays sky.
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const bool moon = (px - 34) * (px - 34) + (py - 28) * (py - 28) < 144;
      const bool shade = (px - 39) * (px - 39) + (py - 24) * (py - 24) < 100;
      if (moon && !shade) c.set(x, y, hex(0xf3f0d8));
    }
}

void rooftops_far(Canvas& c) {
  SeededRandom random(7);
  float x = 0;
  while (x < 160) {
    // Each building takes 14 to 27 px, of which the last 2 stay empty as a gap; the last one may
    // run past the right edge.
    const float w = 14 + static_cast<float>(random.below(14));
    const float top = 40 + static_cast<float>(random.below(30));
    c.rect(x, top, x + w - 2, 120, hex(0x2a2444));
    // About one window in three is lit and the rest are simply left as wall. Every window draws a
    // number, lit or not, so changing this grid also changes the size of every building after it.
    for (float wy = top + 4; wy < 112; wy += 7)
      for (float wx = x + 3; wx < x + w - 5; wx += 5)
        if (random.below(3) == 0) c.rect(wx, wy, wx + 2, wy + 3, hex(0xffd46b));
    x += w;
  }
}

void rooftops_near(Canvas& c) {
  // The roof's edge with a chimney and an aerial.
  c.rect(0, 100, 160, 120, hex(0x6b4a3a));
  for (float y = 106; y < 120; y += 6) c.rect(0, y, 160, y + 1, hex(0x553a2e));
  c.rect(0, 98, 160, 102, hex(0x8c6450));
  c.rect(128, 76, 144, 100, hex(0x9a4a36), Shade::round);
  c.rect(126, 72, 146, 77, hex(0x5b2a1e));
  c.line({20, 98}, {20, 62}, 2, hex(0x9aa0a8));
  c.line({10, 70}, {30, 70}, 2, hex(0x9aa0a8));
  c.line({13, 78}, {27, 78}, 2, hex(0x9aa0a8));
  c.outline();
}

}  // namespace

void draw_selfie_spot_tile(Canvas& c, int) {
  c.ellipse(32, 34, 26, 22, hex(0xe85a9b), Shade::round);
  c.ring(32, 34, 26, 22, 3, hex(0xffffff, 0.85f));
  c.rounded_rect(17, 24, 47, 44, 4, hex(0x2d2d36), Shade::round);
  c.rect(24, 20, 34, 25, hex(0x2d2d36));
  c.ellipse(32, 34, 8, 8, hex(0x7fd3ff), Shade::round);
  c.ellipse(32, 34, 4, 4, hex(0x1a3a5a), Shade::flat);
  c.ellipse(42, 28, 2, 2, hex(0xfff0a0), Shade::flat);
  c.outline();
}

void draw_selfie_frame_tile(Canvas& c, int) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const Colour white = hex(0xffffff, 0.9f);
  c.rect(0, 0, w, 2, white);
  c.rect(0, h - 2, w, h, white);
  c.rect(0, 0, 2, h, white);
  c.rect(w - 2, 0, w, h, white);
  // The corner marks scale with the tile, their inset of 8 px does not. Each entry holds a corner
  // and the directions towards the middle: on a 64 px tile the top right mark runs from (56, 8) to
  // (48, 8) and down to (56, 16).
  const float arm = w / 8;
  for (auto [x, y, dx, dy] : {std::array{8.f, 8.f, 1.f, 1.f}, std::array{w - 8, 8.f, -1.f, 1.f},
                              std::array{8.f, h - 8, 1.f, -1.f}, std::array{w - 8, h - 8, -1.f, -1.f}}) {
    c.line({x, y}, {x + dx * arm, y}, 2, white);
    c.line({x, y}, {x, y + dy * arm}, 2, white);
  }
  c.ellipse(16, 18, 3, 3, hex(0xe8342c), Shade::flat);
}

void draw_selfie_layer(Canvas& c, SelfieLayer layer) {
  // There is no default case, so a compiler can warn when a new layer is added to the enum but not
  // here.
  switch (layer) {
    case SelfieLayer::harbour_sky: return harbour_sky(c);
    case SelfieLayer::harbour_far: return harbour_far(c);
    case SelfieLayer::harbour_near: return harbour_near(c);
    case SelfieLayer::rooftops_sky: return rooftops_sky(c);
    case SelfieLayer::rooftops_far: return rooftops_far(c);
    case SelfieLayer::rooftops_near: return rooftops_near(c);
  }
}

}  // namespace grimstep::assets

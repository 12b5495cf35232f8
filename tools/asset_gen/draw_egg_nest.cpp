/*
 * Paints the nest scene from layered simple shapes at fixed coordinates, mostly on a 64-unit grid
 * with y growing downwards. The paint functions put bare shapes on a canvas; the tile functions
 * give them a fresh canvas of the tile's size and pass the result to finish. Where there is a
 * ground shadow, it goes on the tile first, so it stays apart from the art. The photo layer is
 * painted straight onto its canvas and then outlined. Scattered twigs and confetti come from fixed
 * seeds, so they don't move from run to run.
 */
#include "tools/asset_gen/draw_egg_nest.h"

#include <cmath>
#include <vector>

#include "tools/asset_gen/art_parts.h"
#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

namespace {

// The eggs are the nest's own: a sickly green shell with purple spots, so
// they read as the enemies' brood and not as something to pick up.
const Colour kShell = hex(0xc8dc8c);
const Colour kSpot = hex(0x7a3a94);
const Colour kCrack = hex(0x2a1a12);
const Colour kGoo = hex(0x8ae040);
const Colour kTwig = hex(0x8a5a30);

// The shell spans x 16 to 48 and y 13 to 55. The crack and the split are placed by these numbers,
// so moving it means moving them too.
void paint_shell(Canvas& c) {
  c.ellipse(32, 34, 16, 21, kShell);
  for (Point p : {Point{25, 26}, Point{38, 31}, Point{28, 42}, Point{39, 21}, Point{23, 36}, Point{36, 45}})
    c.ellipse(p.x, p.y, 3, 2.4f, kSpot, Shade::flat);
  c.ellipse(26, 22, 3.5f, 5, lit(kShell, 1.5f), Shade::flat);
}

// A zig-zag crack across the shell.
void paint_crack(Canvas& c) {
  c.path({{17, 31}, {23, 27}, {27, 33}, {33, 26}, {38, 33}, {43, 28}, {47, 32}}, 1.8f, kCrack);
  // Both branches start on corners of the main crack, (33, 26) and (38, 33), so they stay joined
  // to it.
  c.path({{33, 26}, {31, 20}}, 1.2f, kCrack);
  c.path({{38, 33}, {40, 39}}, 1.2f, kCrack);
}

// The top of the shell lifted off, goo welling out and dripping.
void paint_split(Canvas& c) {
  // The same shell is painted twice through clips that meet at y 29; the upper part needs its own
  // canvas because it is turned before it is laid down.
  Canvas top(c.width(), c.height());
  top.clip(0, 0, 64, 29);
  paint_shell(top);
  top.unclip();
  c.clip(0, 29, 64, 64);
  paint_shell(c);
  c.unclip();
  // The goo reaches up to y 27, above the cut, so it has to come after the unclip.
  c.ellipse(32, 31, 13, 4, kGoo, Shade::flat);
  c.ellipse(30, 30, 5, 1.5f, lit(kGoo, 1.5f), Shade::flat);
  c.polygon({{16, 31}, {22, 29}, {27, 33}, {33, 29}, {38, 33}, {44, 29}, {48, 31}, {48, 34}, {16, 34}},
            lit(kShell, 0.8f));
  // Drips start at y 33 and come after the jagged rim, so they hang over it.
  c.line({22, 33}, {21, 40}, 2.2f, kGoo);
  c.line({41, 33}, {42, 44}, 2.2f, kGoo);
  c.draw(top.transformed(-28, 1, 1, {20, 28}), -6, -8);
}

void paint_nest(Canvas& c) {
  c.ellipse(32, 38, 28, 17, lit(kTwig, 0.8f));
  c.ellipse(32, 36, 19, 10, hex(0x3a2a1a), Shade::flat);
  c.ellipse(32, 37, 13, 6, hex(0x5a8a30), Shade::flat);
  SeededRandom r(66);
  for (int i = 0; i < 26; ++i) {
    const float a = r.range(0.f, 360.f);
    const Point from = on_circle({32, 38}, r.range(19.f, 26.f), a);
    const Point to = on_circle({32, 38}, r.range(19.f, 26.f), a + r.range(20.f, 45.f));
    // Squashing y by 0.62 lays the ring of twigs flat, and adding 14 keeps its centre near y 38:
    // 38 * 0.62 + 14 = 37.56.
    c.line({from.x, from.y * 0.62f + 14}, {to.x, to.y * 0.62f + 14}, 1.6f,
           lit(kTwig, r.range(0.8f, 1.35f)));
  }
}

void paint_eye_ball(Canvas& c) {
  c.ellipse(32, 34, 24, 20, hex(0xf4eee0));
  for (float a : {20.f, 70.f, 150.f, 200.f, 250.f, 320.f}) {
    const Point rim = on_circle({32, 34}, 21, a);
    // Vein ends at radius 15 stay clear of the iris, whose radii are 13 and 12.
    const Point mid = on_circle({32, 34}, 15, a + 12);
    c.path({rim, mid}, 1.2f, hex(0xd0303a));
  }
  c.ellipse(32, 34, 13, 12, hex(0xe0a020), Shade::flat);
}

// Cobbles of the square, strings of bunting across the sky and confetti in
// the air: the party in the town after the last fight.
void paint_square_party(Canvas& c) {
  c.rect(0, 100, 160, 120, hex(0x9a8a78));
  // The odd step of 5 flips the parity of y in each row (104, 109, 114, 119), which staggers the
  // cobbles; an even step would line them up.
  for (float y = 104; y < 120; y += 5)
    for (float x = (int(y) % 2 ? 0.f : 5.f); x < 160; x += 10) c.ellipse(x, y, 4, 1.8f, hex(0xb0a08c), Shade::flat);
  const Colour flags[] = {hex(0xe0302c), hex(0xffd21c), hex(0x2a9ad8), hex(0x5ac83a), hex(0xe060b0)};
  for (int string = 0; string < 2; ++string) {
    const float top = 8 + 18.f * string;
    std::vector<Point> rope;
    for (float x = 0; x <= 160; x += 8) rope.push_back({x, top + 10 * std::sin(x / 160 * 3.14159f)});
    c.path(rope, 1, hex(0x3a2a1a));
    // Flags hang from the odd points, 1 to 19 of 0 to 20, so both rope ends stay bare.
    for (size_t i = 1; i + 1 < rope.size(); i += 2) {
      const Point p = rope[i];
      c.polygon({{p.x - 3.5f, p.y}, {p.x + 3.5f, p.y}, {p.x, p.y + 8}}, flags[(i + string) % 5]);
    }
  }
  SeededRandom r(67);
  for (int i = 0; i < 36; ++i) {
    // The ranges keep scraps whole: 157 + 2 stays inside the width of 160, and 96 + 3 ends above
    // the cobbles at 100.
    const float x = r.range(0.f, 157.f), y = r.range(30.f, 96.f);
    c.rect(x, y, x + 2, y + 3, flags[i % 5]);
  }
}

}  // namespace

void draw_selfie_square_near(Canvas& c, int) {
  paint_square_party(c);
  c.outline();
}

void draw_nest_egg_tile(Canvas& tile, int frame) {
  ground_shadow(tile, 32, 56, 16, 4);
  Canvas art(tile.width(), tile.height());
  if (frame >= 2) {
    paint_split(art);
  } else {
    paint_shell(art);
    if (frame == 1) paint_crack(art);
  }
  finish(tile, art);
}

void draw_nest_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  paint_nest(art);
  finish(tile, art);
}

void draw_flyer_eye_tile(Canvas& tile, int) {
  ground_shadow(tile, 32, 56, 22, 5);
  Canvas art(tile.width(), tile.height());
  paint_eye_ball(art);
  finish(tile, art);
}

void draw_flyer_pupil_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  art.ellipse(32, 32, 9, 10, hex(0x140c10), Shade::flat);
  art.ellipse(28, 28, 2.5f, 2.5f, hex(0xffffff), Shade::flat);
  finish(tile, art);
}

}  // namespace grimstep::assets

/*
 * Paints walls, pits, floor slabs and grass, mostly pixel by pixel. Walls, cracked walls and pits
 * ask neighbours_of_variant which sides are joined: a joined side runs to the tile's edge without
 * a rim, an open one is inset and rimmed. Randomness has two sources that must stay apart: surface
 * grain depends only on the pixel's position, while cracks, pebbles and plants come from a
 * generator named after the tile's number, so that tiles differ. Each painter lays the surface
 * first and then rims or decorations over it.
 */
#include "tools/asset_gen/draw_terrain.h"

#include <cmath>
#include <string>

#include "tools/asset_gen/art_parts.h"
#include "tools/asset_gen/seeded_random.h"
#include "tools/asset_gen/sprite_sheets.h"

namespace grimstep::assets {

namespace {

// A fixed speckle for a pixel: the same at the same place of every tile, so
// neighbouring tiles never show a seam.
float speckle(int x, int y, uint64_t salt) {
  // A fresh generator per pixel makes the result independent of drawing order. The separate
  // factors keep (3, 5) and (5, 3) apart, and the salt gives each surface its own grain.
  SeededRandom rng(salt ^ (uint64_t(x) * 73856093u) ^ (uint64_t(y) * 19349663u));
  return rng.signed_unit();
}

struct Stone {
  Colour top, front, mortar;
};

void paint_block(Canvas& c, int variant, const Stone& s) {
  const Neighbours n = neighbours_of_variant(variant);
  const int w = c.width(), h = c.height();
  const int x0 = n.left ? 0 : 2, x1 = n.right ? w : w - 2;
  const int top = n.up ? 0 : 4;
  // With a block below, the top surface fills the tile to its end; otherwise it stops at row 40
  // and the front face takes the rows beneath.
  const int edge = n.down ? h : 40;
  for (int y = top; y < edge; ++y)
    for (int x = x0; x < x1; ++x) c.set(x, y, lit(s.top, 1 + 0.06f * speckle(x, y, 11)));
  // A lighter rim where the block ends, so rows and corners read.
  if (!n.up) c.rect(x0, top, x1, top + 2, lit(s.top, 1.25f));
  if (!n.left) c.rect(x0, top, x0 + 2, edge, lit(s.top, 1.18f));
  if (!n.right) c.rect(x1 - 2, top, x1, edge, lit(s.top, 0.88f));
  if (!n.down) {
    c.rect(x0, edge, x1, h - 2, s.front);
    for (int row = 0; row < 3; ++row) {
      const float y = edge + row * 7.f;
      c.rect(x0, y, x1, y + 1, s.mortar);
      // Upright joints stand 16 px apart, and the middle course starts at 6 instead of 14, a shift
      // of half a stone.
      for (float x = (row % 2 ? 6.f : 14.f); x < x1; x += 16) c.rect(x, y, x + 1, y + 7, s.mortar);
    }
    c.rect(x0, h - 3, x1, h - 2, lit(s.front, 0.6f));
  }
  // A dark rim on the open sides, like the outline of every other sprite.
  const Colour rim = lit(s.front, 0.5f);
  const int bottom = n.down ? h : h - 2;
  // Painted after the 2 px highlights, this rim covers their outer pixel and leaves one light
  // pixel inside it. The side rims go on down to `bottom`, so they edge the front face too.
  if (!n.up) c.rect(x0, top, x1, top + 1, rim);
  if (!n.left) c.rect(x0, top, x0 + 1, bottom, rim);
  if (!n.right) c.rect(x1 - 1, top, x1, bottom, rim);
}

void paint_cracks(Canvas& c, int variant) {
  SeededRandom rng = SeededRandom::for_name("wall_crack " + std::to_string(variant));
  const Colour crack = hex(0x3a2a1a);
  Point p{rng.range(14, 30), 6};
  std::vector<Point> line{p};
  // Six steps of 5 to 9 px from row 6 end between rows 36 and 60. Sideways the drift can add up to
  // 42 px, enough to leave the block, so the caller sets a clip first.
  for (int i = 0; i < 6; ++i) {
    p = {p.x + rng.range(-5, 7), p.y + rng.range(5, 9)};
    line.push_back(p);
  }
  c.path(line, 1.6f, crack);
  c.path({{44, 44}, {40, 50}, {45, 55}, {42, 60}}, 1.4f, crack);
}

}  // namespace

void draw_wall_tile(Canvas& tile, int variant) {
  paint_block(tile, variant, {hex(0x9aa0ae), hex(0x5e6270), hex(0x444855)});
}

void draw_wall_crack_tile(Canvas& tile, int variant) {
  paint_block(tile, variant, {hex(0xd08a4a), hex(0x8e5430), hex(0x6a3a1e)});
  // Cracks stay on the block whatever way they wander.
  tile.clip(2, 4, tile.width() - 2, tile.height() - 2);
  paint_cracks(tile, variant);
  // Lifts the limit again, so that later drawing on this canvas reaches its edges.
  tile.unclip();
}

void draw_hole_tile(Canvas& tile, int variant) {
  const Neighbours n = neighbours_of_variant(variant);
  const int w = tile.width(), h = tile.height();
  const int x0 = n.left ? 0 : 4, x1 = n.right ? w : w - 4;
  const int y0 = n.up ? 0 : 4, y1 = n.down ? h : h - 4;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Darker towards the middle of the pit.
      const float dx = n.left || n.right ? 0 : std::abs(x - w / 2.f) / (w / 2.f);
      // With a neighbour on the left or right the horizontal term is zero across the whole tile,
      // so it makes no step in brightness at the join.
      const float depth = 0.55f + 0.45f * std::min(1.f, dx + (y < h / 2 && !n.up ? 0.4f : 0.f));
      tile.set(x, y, lit(hex(0x14100c), 1 + (1 - depth) * 0.3f + 0.04f * speckle(x, y, 23)));
    }
  // The far inner wall of the pit shows below its upper rim.
  if (!n.up)
    for (int y = y0; y < y0 + 14; ++y)
      for (int x = x0; x < x1; ++x)
        tile.set(x, y, lit(hex(0x6a4a2e), 1 - (y - y0) / 18.f + 0.05f * speckle(x, y, 29)));
  const Colour rim = hex(0x3a2a1c);
  if (!n.up) tile.rect(x0, y0, x1, y0 + 1, rim);
  if (!n.down) tile.rect(x0, y1 - 1, x1, y1, lit(hex(0xb8ae94), 1.1f));
  if (!n.left) tile.rect(x0, y0, x0 + 1, y1, rim);
  if (!n.right) tile.rect(x1 - 1, y0, x1, y1, rim);
}

void draw_floor_tile(Canvas& tile, int frame) {
  const int w = tile.width(), h = tile.height();
  const Colour slab = hex(0xc8c0a8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each slab draws the groove only on its left and top, so two slabs side by side share one
      // dark line rather than two. In a corner where groove and bevel meet, the groove wins.
      const bool groove = x == 0 || y == 0;
      const bool bevel = x == w - 1 || y == h - 1;
      const float light = groove ? 0.72f : bevel ? 1.06f : 1 + 0.04f * speckle(x, y, 31);
      tile.set(x, y, lit(slab, light));
    }
  SeededRandom rng = SeededRandom::for_name("floor " + std::to_string(frame));
  for (int i = 0; i < 5; ++i) {
    const float x = rng.range(6, w - 6), y = rng.range(6, h - 6);
    tile.ellipse(x, y, rng.range(0.8f, 1.8f), rng.range(0.8f, 1.4f), lit(slab, 0.82f), Shade::flat);
  }
  // A quarter of the sixteen slabs each get a crack, a stain, grass tufts or nothing more. The
  // ranges keep these marks on the slab: a crack starts below x 30 and gains at most 28, so it
  // ends before 58.
  switch (frame % 4) {
    case 1: {
      Point p{rng.range(10, 30), rng.range(10, 30)};
      std::vector<Point> crack{p};
      for (int i = 0; i < 4; ++i)
        crack.push_back(p = {p.x + rng.range(2, 7), p.y + rng.range(-2, 6)});
      tile.path(crack, 1, lit(slab, 0.62f));
      break;
    }
    case 2:
      tile.ellipse(rng.range(20, 44), rng.range(20, 44), rng.range(7, 11), rng.range(5, 8),
                   with_alpha(lit(slab, 0.85f), 0.5f), Shade::flat);
      break;
    case 3:
      for (int i = 0; i < 3; ++i) {
        const float x = rng.range(8, w - 8), y = rng.range(8, h - 8);
        tile.line({x, y}, {x - 1, y - 3}, 1, hex(0x6a9a4a));
        tile.line({x + 1, y}, {x + 2, y - 3}, 1, hex(0x7ab05a));
      }
      break;
    default:
      break;
  }
}

void draw_background_tile(Canvas& tile, int frame) {
  const int w = tile.width(), h = tile.height();
  const Colour grass = hex(0x5a8a3a);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tile.set(x, y, lit(grass, 1 + 0.07f * speckle(x, y, 37)));
  SeededRandom rng = SeededRandom::for_name("background " + std::to_string(frame));
  // Decorations keep off the edges, so any two tiles meet cleanly.
  for (int i = 0; i < 6; ++i) {
    const float x = rng.range(6, w - 6), y = rng.range(6, h - 6);
    tile.line({x, y}, {x - 1.5f, y - 4}, 1, lit(grass, 1.3f));
    tile.line({x + 1, y}, {x + 1.5f, y - 3.5f}, 1, lit(grass, 0.8f));
  }
  // The two tests are independent, so a tile may have a pebble, flowers, both or neither: tile 9
  // has both, tile 2 neither.
  if (frame % 3 == 0) {
    const float x = rng.range(10, w - 10), y = rng.range(10, h - 10);
    tile.ellipse(x, y, 3, 2.2f, hex(0x8c8a84));
  }
  if (frame % 4 == 1)
    for (int i = 0; i < 3; ++i) {
      const float x = rng.range(8, w - 8), y = rng.range(8, h - 8);
      const Colour petal = i % 2 ? hex(0xf4f0e0) : hex(0xf0d040);
      tile.ellipse(x, y, 1.5f, 1.5f, petal, Shade::flat);
    }
}

}  // namespace grimstep::assets

/*
 * Paints floor signs, pads and hazards, plus small particle pictures, from plain shapes at fixed
 * pixel positions. A mark is picked by enum, painted on a scratch canvas as large as the tile,
 * then handed with the tile to finish; the burning and charging pads go the same way but choose
 * their look by frame number. The shadow mark and the particles draw straight on the tile instead.
 * Later shapes cover earlier ones, so call order matters. Nothing scales: marks and pads are laid
 * out for 64 by 64 pixels, particles for 32 by 32.
 */
#include "tools/asset_gen/draw_marks.h"

#include <cmath>

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

namespace {

const Colour kFloorSlab = hex(0xc8c0a8);

void paint_mine(Canvas& c) {
  const Colour olive = hex(0x4a5238);
  // Eight spikes, 45 degrees apart, run from the centre out to radius 22. The body of radius 17
  // goes on afterwards and hides their inner part, so about 5 pixels of each stick out.
  for (int i = 0; i < 8; ++i) {
    const Point tip = on_circle({32, 32}, 22, i * 45.f);
    c.line({32, 32}, tip, 3, hex(0x30342a));
  }
  c.ellipse(32, 32, 17, 17, olive);
  c.ring(32, 32, 13, 13, 1.5f, lit(olive, 0.7f));
  c.ellipse(32, 32, 7, 7, hex(0x8a8e96));
  c.ellipse(32, 32, 3.5f, 3.5f, hex(0xff2a1e));
  c.ellipse(31, 31, 1.2f, 1.2f, hex(0xffd0c0), Shade::flat);
}

void paint_warning(Canvas& c) {
  c.polygon({{32, 6}, {60, 56}, {4, 56}}, hex(0x1e1e22));
  // The smaller yellow triangle leaves a rim of the dark one showing as the border.
  c.polygon({{32, 12}, {54, 52}, {10, 52}}, hex(0xffd21c));
  glyph_exclamation(c, {24, 20}, 16, 5, hex(0x1e1e22));
}

void paint_broken_place(Canvas& c) {
  c.rect(1, 1, 63, 63, kFloorSlab);
  const Colour crack = hex(0x3a3226);
  c.path({{4, 20}, {18, 26}, {26, 22}, {34, 32}, {48, 30}, {60, 40}}, 2, crack);
  // Each side crack starts on a corner point of the main crack, here {26, 22}, so moving a point
  // of the main path means moving the branch with it.
  c.path({{26, 22}, {22, 8}, {28, 2}}, 1.6f, crack);
  c.path({{34, 32}, {30, 46}, {38, 60}}, 1.6f, crack);
  c.path({{48, 30}, {54, 16}}, 1.4f, crack);
  c.polygon({{36, 36}, {44, 34}, {46, 42}, {38, 44}}, hex(0x1a140e));
  c.polygon({{12, 44}, {18, 42}, {17, 50}}, hex(0x1a140e));
}

void paint_battery_place(Canvas& c) {
  // One pass lays one stripe on each of the four edges, 9 pixels further along each time. From i =
  // 7 on both limits clamp to 55 and 60, so the passes repaint the same end square and the last
  // one, i = 13, leaves it dark.
  for (int i = 0; i < 14; ++i) {
    const float t = i * 9.f;
    const Colour stripe = i % 2 ? hex(0x1e1e22) : hex(0xffd21c);
    c.rect(std::min(t, 55.f), 4, std::min(t + 9, 60.f), 9, stripe);
    c.rect(std::min(t, 55.f), 55, std::min(t + 9, 60.f), 60, stripe);
    c.rect(4, std::min(t, 55.f), 9, std::min(t + 9, 60.f), stripe);
    c.rect(55, std::min(t, 55.f), 60, std::min(t + 9, 60.f), stripe);
  }
  // Covers the inside from 9 to 55, exactly up to the inner edges of the far stripes.
  c.rect(9, 9, 55, 55, hex(0x8a8e96));
  c.rounded_rect(20, 16, 44, 50, 3, hex(0x2a2a30));
  glyph_bolt(c, {24, 22}, 22, hex(0xffd21c));
}

void paint_evacuation_point(Canvas& c) {
  c.rounded_rect(2, 2, 62, 62, 6, hex(0x3a3e46));
  c.ring(32, 32, 27, 27, 4, hex(0xffd21c));
  glyph_h(c, {20, 18}, 24, 6, hex(0xf4f4f0));
}

// Both states share pad, pole and flag, so they line up when one replaces the other. Open turns
// pad and flag green and adds a pale outer ring; closed is grey with a yellow block at the foot of
// the flag.
void paint_checkpoint(Canvas& c, bool open) {
  const Colour pad = open ? hex(0x3ad060) : hex(0x8a8e96);
  c.ellipse(32, 32, 26, 26, lit(pad, 0.75f), Shade::flat);
  c.ring(32, 32, 26, 26, 3, pad);
  if (open) c.ring(32, 32, 30, 30, 2, hex(0xb0ffc0, 0.7f));
  c.rect(24, 14, 28, 50, hex(0x5a4030));
  c.polygon({{28, 14}, {46, 20}, {28, 28}}, open ? hex(0x3ad060) : hex(0xb0b4ba));
  if (!open) c.rounded_rect(34, 34, 46, 46, 2, hex(0xe8b020));
}

void paint_dailypoint(Canvas& c) {
  c.polygon({{32, 4}, {60, 32}, {32, 60}, {4, 32}}, hex(0x1e5ad0));
  c.polygon({{32, 10}, {54, 32}, {32, 54}, {10, 32}}, hex(0x4a8af0));
  star(c, {32, 32}, 13, 5.5f, 5, hex(0xffffff));
}

void paint_arrow(Canvas& c) {
  // The tip is at x 6, so the arrow points left.
  c.polygon({{6, 32}, {30, 8}, {30, 22}, {58, 22}, {58, 42}, {30, 42}, {30, 56}}, hex(0xffd21c));
}

}  // namespace

void draw_mark_tile(Canvas& tile, Mark mark) {
  Canvas art(tile.width(), tile.height());
  switch (mark) {
    case Mark::mine:
      paint_mine(art);
      break;
    case Mark::mine_alert:
      paint_warning(art);
      break;
    case Mark::broken_place:
      paint_broken_place(art);
      break;
    case Mark::battery_place:
      paint_battery_place(art);
      break;
    case Mark::evacuation_point:
      paint_evacuation_point(art);
      break;
    case Mark::checkpoint:
      paint_checkpoint(art, false);
      break;
    case Mark::checkpoint_open:
      paint_checkpoint(art, true);
      break;
    case Mark::dailypoint_place:
      paint_dailypoint(art);
      break;
    case Mark::arrow:
      paint_arrow(art);
      break;
    case Mark::shadow:
      // The smaller, denser ellipse lies over the wide faint one, which makes the middle darker
      // than the rim. Returning here keeps the empty scratch canvas away from finish.
      tile.ellipse(32, 32, 28, 20, hex(0x000000, 0.2f), Shade::flat);
      tile.ellipse(32, 32, 20, 14, hex(0x000000, 0.4f), Shade::flat);
      return;
  }
  finish(tile, art);
}

void draw_burning_place_tile(Canvas& tile, int frame) {
  Canvas art(tile.width(), tile.height());
  art.rounded_rect(4, 4, 60, 60, 4, hex(0x3a3e46));
  // Frame 0 has dark slots, 1 red ones, and any other value yellow ones.
  const Colour slot = frame == 0 ? hex(0x16181c) : frame == 1 ? hex(0xe0501c) : hex(0xffd23c);
  // Six slots start at y 10, 19, 28, 37, 46 and 55; the last ends at 59, just inside the pad's
  // edge at 60.
  for (float y = 10; y < 56; y += 9) art.rect(10, y, 54, y + 4, slot);
  if (frame >= 1) art.ellipse(32, 32, 20, 20, hex(0xff6a1e, frame == 1 ? 0.3f : 0.5f), Shade::flat);
  if (frame == 2) {
    // Three flames, each nested from the widest orange shape to the pale core, so the core must
    // come last.
    for (float x : {18.f, 32.f, 46.f}) {
      art.polygon({{x - 9, 54}, {x + 9, 54}, {x + 2, 14}}, hex(0xff6a1e));
      art.polygon({{x - 5, 52}, {x + 5, 52}, {x + 1, 26}}, hex(0xffd23c));
      art.polygon({{x - 2, 50}, {x + 2, 50}, {x, 38}}, hex(0xfff6d0));
    }
  }
  finish(tile, art);
}

void draw_charging_place_tile(Canvas& tile, int frame) {
  // Odd frames are powered, even ones are not.
  const bool powered = frame % 2 == 1;
  Canvas art(tile.width(), tile.height());
  const Colour pad = powered ? hex(0x38d8ff) : hex(0x4a5a72);
  art.ellipse(32, 32, 27, 27, lit(pad, 0.6f), Shade::flat);
  art.ring(32, 32, 27, 27, 4, pad);
  // The rays sit between radius 16 and 22, clear of the ring at 27, and start at 22 degrees, about
  // half of the 45 degree step.
  if (powered)
    for (int i = 0; i < 8; ++i)
      art.line(on_circle({32, 32}, 16, i * 45.f + 22), on_circle({32, 32}, 22, i * 45.f + 22), 2,
               hex(0xc8f4ff));
  glyph_bolt(art, {20, 16}, 32, powered ? hex(0xffffff) : hex(0x8a8e96));
  finish(tile, art);
}

// A frame number outside 0 to 15 leaves the tile as it was. Pictures that want a dark edge call
// outline themselves, after their last shape, so that the edge follows the joined form; soft ones
// such as smoke, glow and dust have none.
void draw_particle_tile(Canvas& tile, int frame) {
  const Colour white = hex(0xffffff);
  const Point mid{16, 16};
  switch (frame) {
    case 0:
      sparkle(tile, mid, 14, white);
      break;
    case 1:
      for (Point p : {Point{12, 18}, Point{20, 17}, Point{16, 12}})
        tile.ellipse(p.x, p.y, 8, 7, hex(0xe8e8e8, 0.85f));
      break;
    case 2:
      // Five faint discs of radius 15, 12, 9, 6 and 3 lie on each other: the rim is covered once,
      // the centre five times, which gives the fall-off.
      for (float r = 15; r > 2; r -= 3)
        tile.ellipse(16, 16, r, r, hex(0xffffff, 0.22f), Shade::flat);
      break;
    case 3:
      tile.polygon({{8, 28}, {24, 28}, {17, 2}}, hex(0xffd060));
      tile.polygon({{11, 27}, {21, 27}, {16, 12}}, hex(0xfff6d0));
      break;
    case 4:
      // The two lobes span x 5.5 to 26.5 together, the same as the top corners of the triangle
      // below, so the sides of the heart meet without a step.
      tile.ellipse(11.5f, 12, 6, 6, hex(0xff4a6a));
      tile.ellipse(20.5f, 12, 6, 6, hex(0xff4a6a));
      tile.polygon({{5.5f, 14}, {26.5f, 14}, {16, 27}}, hex(0xff4a6a));
      tile.outline();
      break;
    case 5:
      glyph_question(tile, {6, 3}, 20, 4, hex(0x3a8af0));
      tile.outline();
      break;
    case 6:
      glyph_exclamation(tile, {6, 3}, 20, 5, hex(0xff3a2a));
      tile.outline();
      break;
    case 7:
      glyph_z(tile, {8, 8}, 16, 3.5f, white);
      tile.outline(0.5f);
      break;
    case 8:
      tile.polygon({{6, 14}, {24, 8}, {27, 15}, {9, 22}}, hex(0xb07a3e));
      tile.outline();
      break;
    case 9:
      tile.ellipse(16, 18, 10, 8, hex(0x8bd33a));
      tile.ellipse(12, 15, 2.5f, 2, hex(0xe0ffc0), Shade::flat);
      tile.outline();
      break;
    case 10:
      glyph_plus(tile, {6, 6}, 20, 6, hex(0x3ad060));
      tile.outline();
      break;
    case 11:
      star(tile, mid, 14, 6, 5, hex(0xffe060));
      tile.outline();
      break;
    case 12:
      for (float r = 12; r > 2; r -= 4)
        tile.ellipse(16, 16, r, r * 0.8f, hex(0xd8ccb0, 0.3f), Shade::flat);
      break;
    case 13:
      // The base of the point, x 8 to 24, is as wide as the round part of radius 8 around x 16.
      tile.polygon({{16, 3}, {24, 18}, {8, 18}}, hex(0x8ad0ff));
      tile.ellipse(16, 20, 8, 8, hex(0x8ad0ff));
      tile.outline();
      break;
    case 14:
      tile.ring(16, 16, 14, 14, 3, white);
      break;
    case 15:
      tile.polygon({{8, 10}, {22, 6}, {26, 20}, {12, 26}}, hex(0x9aa0ae));
      tile.outline();
      break;
    default:
      break;
  }
}

}  // namespace grimstep::assets

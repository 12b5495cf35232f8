/*
 * Paints the solid things of a level: crates, barrels, plants, doors, machines, the sliding gate
 * and the helicopter. For a prop, draw_prop_tile puts a ground shadow on the tile if the thing
 * stands on the floor, has paint_prop pick the painter, and passes the finished scratch canvas to
 * finish. The gate and the helicopter have their own paths, since they change with the frame and
 * outline their art themselves. Painters work from back to front at fixed positions, for a 64
 * pixel tile, or 128 for the helicopter.
 */
#include "tools/asset_gen/draw_props.h"

#include <algorithm>

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

namespace {

// A box seen from above and in front: a lit top face over a shaded front.
void block(Canvas& c, float x0, float x1, float top, float edge, float bottom, Colour colour) {
  c.rect(x0, top, x1, edge, lit(colour, 1.12f));
  c.rect(x0, edge, x1, bottom, lit(colour, 0.82f));
  // This bright row lies on the first pixel row of the front face and marks the edge between the
  // two faces, so it must follow the front.
  c.rect(x0, edge, x1, edge + 1, lit(colour, 1.3f));
}

void paint_box(Canvas& c) {
  const Colour wood = hex(0xb07a3e);
  block(c, 12, 52, 14, 30, 56, wood);
  // Two thin lines split the top face into planks; the frame and the cross below belong to the
  // front face only.
  for (float y : {19.f, 24.f}) c.rect(12, y, 52, y + 1, lit(wood, 0.85f));
  const Colour frame = lit(wood, 0.62f);
  c.rect(12, 31, 52, 34, frame);
  c.rect(12, 53, 52, 56, frame);
  c.rect(12, 31, 15, 56, frame);
  c.rect(49, 31, 52, 56, frame);
  // The braces run between the inner corners of the frame, x 15 to 49 and y 34 to 53, so they need
  // new ends if the frame changes width.
  c.line({15, 53}, {49, 34}, 3, frame);
  c.line({15, 34}, {49, 53}, 3, frame);
}

void paint_iron_box(Canvas& c) {
  const Colour steel = hex(0x7a8a9a);
  block(c, 12, 52, 14, 30, 56, steel);
  for (float y : {38.f, 46.f}) c.rect(12, y, 52, y + 2, lit(steel, 0.68f));
  // Four rivets sit in the corners of the front face and four on the top face, clear of the two
  // dark bands.
  for (Point p : {Point{16, 34}, Point{48, 34}, Point{16, 52}, Point{48, 52}, Point{16, 18},
                  Point{48, 18}, Point{16, 26}, Point{48, 26}})
    c.ellipse(p.x, p.y, 1.6f, 1.6f, lit(steel, 1.4f), Shade::flat);
}

void paint_barrel(Canvas& c) {
  const Colour red = hex(0xd0342c);
  c.rect(19, 22, 45, 54, red, Shade::round);
  // The ellipses at the bottom and the top have radius 13, half the body's width of 26, so they
  // meet its sides. The lid comes after the body to cover its straight upper edge.
  c.ellipse(32, 54, 13, 3.5f, lit(red, 0.8f), Shade::flat);
  for (float y : {30.f, 45.f}) c.rect(19, y, 45, y + 2, lit(red, 0.6f), Shade::round);
  c.ellipse(32, 22, 13, 4.5f, lit(red, 1.15f), Shade::flat);
  c.ellipse(36, 21.5f, 2.2f, 1.2f, lit(red, 0.55f), Shade::flat);
  // A flame sign: this one burns and blows up.
  c.polygon({{32, 32.5f}, {38, 37.5f}, {32, 43}, {26, 37.5f}}, hex(0xffd21c));
  c.polygon({{32, 34.5f}, {34.5f, 39}, {32, 41.5f}, {29.5f, 39}}, hex(0xe0501c));
}

void paint_bang_tank(Canvas& c) {
  const Colour white = hex(0xe8e4d4);
  // The feet start at y 46, above the tank's underside at 50, and are painted first so that the
  // tank hides their upper ends.
  c.rect(17, 46, 21, 55, hex(0x50555e));
  c.rect(43, 46, 47, 55, hex(0x50555e));
  c.rounded_rect(8, 24, 56, 50, 12, white, Shade::round);
  c.rect(27, 24, 37, 50, hex(0xd8342c), Shade::round);
  c.rect(30, 17, 34, 24, hex(0x8a8e96));
  c.rect(27, 15, 37, 18, hex(0xd8342c));
  // Hazard diamond on the red band.
  c.polygon({{32, 30}, {36, 37}, {32, 44}, {28, 37}}, hex(0xffd21c));
  glyph_exclamation(c, {29.5f, 32}, 5, 1.6f, hex(0x1a1a1a));
}

void paint_dynamite(Canvas& c) {
  const Colour red = hex(0xc8281e);
  // Three sticks, each 7.5 wide and 7.5 apart, stand edge to edge from x 21 to 43.5; the two dark
  // bands reach a little past them on both sides.
  for (float x : {21.f, 28.5f, 36.f}) c.rounded_rect(x, 28, x + 7.5f, 53, 2.5f, red, Shade::round);
  c.rect(20, 36, 44, 40, hex(0x2a2a2a));
  c.rect(20, 45, 44, 48, hex(0x2a2a2a));
  c.path({{32, 28}, {33, 22}, {38, 18}, {41, 15}}, 1.6f, hex(0xe8d8b0));
  sparkle(c, {42, 13.5f}, 5, hex(0xffd23c));
}

void paint_cactus(Canvas& c) {
  const Colour green = hex(0x3f9a48);
  c.polygon({{21, 46}, {43, 46}, {40, 56}, {24, 56}}, hex(0xc0643a));
  c.rect(20, 44, 44, 47, hex(0xd87a48));
  c.rounded_rect(27, 12, 37, 46, 5, green, Shade::round);
  c.rounded_rect(17, 24, 24, 38, 3.5f, green, Shade::round);
  // A short bar joins each side arm to the stem. It overlaps both, so no gap shows between the
  // rounded shapes.
  c.rect(20, 33, 28, 37, green, Shade::round);
  c.rounded_rect(40, 18, 47, 32, 3.5f, green, Shade::round);
  c.rect(36, 27, 44, 31, green, Shade::round);
  for (Point p : {Point{30, 18}, Point{34, 26}, Point{30, 34}, Point{20, 28}, Point{44, 22}})
    c.rect(p.x, p.y, p.x + 1, p.y + 1, hex(0xf4f0c8));
}

// Draws a heap of three boulders. The upper one comes last and covers the place where the lower
// two meet.
void paint_dummy(Canvas& c) {
  const Colour stone = hex(0x8c8a84);
  c.ellipse(24, 46, 12, 9, stone);
  c.ellipse(40, 47, 11, 8, lit(stone, 0.9f));
  c.ellipse(32, 34, 11, 9.5f, lit(stone, 1.05f));
}

void paint_ground_block(Canvas& c) {
  const Colour earth = hex(0x8a5a30);
  block(c, 12, 52, 14, 30, 56, earth);
  // Repaints the top face as grass but stops at y 30, so the bright edge row drawn by block stays
  // visible.
  c.rect(12, 14, 52, 30, hex(0x6ab04c));
  // Ten tufts start at x 13, 17 and so on up to 49; the last is 3 wide and ends at 52, flush with
  // the side of the block.
  for (float x = 13; x < 52; x += 4)
    c.polygon({{x, 31}, {x + 3, 31}, {x + 1.5f, 34}}, hex(0x6ab04c));
  for (Point p : {Point{20, 42}, Point{36, 47}, Point{44, 39}, Point{27, 51}})
    c.ellipse(p.x, p.y, 2, 1.5f, lit(earth, 1.25f), Shade::flat);
}

// A doorway in a wall: stone lintel on top, the leaf below.
void door_frame(Canvas& c, Colour leaf) {
  const Colour stone = hex(0x8a8f9c);
  c.rect(4, 4, 60, 22, lit(stone, 1.1f));
  c.rect(4, 22, 60, 60, lit(stone, 0.7f));
  // The dark recess is 2 pixels larger than the leaf at the left, right and top, which leaves a
  // shadow gap around it. The three door painters share this frame, so their doorways line up.
  c.rect(12, 24, 52, 60, lit(leaf, 0.55f));
  c.rect(14, 26, 50, 60, leaf);
  for (float x : {23.f, 32.f, 41.f}) c.rect(x, 26, x + 1, 60, lit(leaf, 0.75f));
}

void paint_door(Canvas& c) {
  door_frame(c, hex(0x9a6232));
  c.ellipse(19, 44, 2, 2, hex(0xf0c830));
}

void paint_door_block(Canvas& c) {
  door_frame(c, hex(0x6a4a32));
  const Colour iron = hex(0x50555e);
  // The bars go over the finished leaf, then the cross bars, then the lock, so that the lock lies
  // in front of the iron.
  for (float x : {18.f, 26.f, 34.f, 42.f}) c.rect(x, 26, x + 3, 60, iron, Shade::round);
  c.rect(14, 36, 50, 39, iron);
  c.rect(14, 50, 50, 53, iron);
  c.rounded_rect(27, 40, 37, 49, 2, hex(0xe8b020), Shade::round);
  c.ring(32, 40, 3.5f, 3.5f, 1.5f, hex(0xc0c4cc));
}

void paint_door_break(Canvas& c) {
  door_frame(c, hex(0xc89a5a));
  const Colour crack = hex(0x3a2414);
  c.path({{16, 30}, {24, 38}, {21, 44}, {30, 52}, {28, 60}}, 1.6f, crack);
  c.path({{48, 28}, {41, 35}, {44, 41}, {36, 47}}, 1.6f, crack);
  c.polygon({{30, 34}, {38, 31}, {41, 38}, {33, 42}}, hex(0x1a120c));
}

void paint_teleport(Canvas& c) {
  c.ellipse(32, 46, 23, 11, hex(0x6a6e7a), Shade::flat);
  c.ellipse(32, 45, 19, 8.5f, hex(0x7a3ad0), Shade::flat);
  c.ellipse(32, 45, 14, 6, hex(0xb070ff), Shade::flat);
  c.ellipse(32, 45, 7, 3, hex(0xf0d8ff), Shade::flat);
  // The light beams share their lower end at y 44, inside the glowing pool, while their tops step
  // down to the right: y 14, 17, 20 and 21.5.
  for (float x : {20.f, 30.f, 40.f, 45.f})
    c.rect(x, 14 + (x - 20) * 0.3f, x + 2, 44, hex(0xd8b0ff, 0.45f));
  sparkle(c, {24, 22}, 3, hex(0xffffff));
  sparkle(c, {42, 16}, 3, hex(0xffffff));
}

void paint_daily_pump(Canvas& c) {
  const Colour blue = hex(0x2e7ad0);
  // Both pipes reach 4 pixels into the body, which is painted afterwards and hides their ends.
  c.rect(10, 40, 24, 46, hex(0x8a8e96), Shade::round);
  c.rect(40, 24, 52, 30, hex(0x8a8e96), Shade::round);
  c.rounded_rect(20, 18, 44, 54, 6, blue, Shade::round);
  c.ellipse(32, 18, 12, 4, lit(blue, 1.2f), Shade::flat);
  c.rect(20, 30, 44, 33, lit(blue, 0.6f));
  c.ring(32, 42, 7, 7, 2, hex(0xe0302c));
  c.line({25, 42}, {39, 42}, 1.6f, hex(0xe0302c));
  c.line({32, 35}, {32, 49}, 1.6f, hex(0xe0302c));
}

void paint_egg(Canvas& c) {
  const Colour shell = hex(0xd8e4b0);
  c.ellipse(32, 36, 15, 19, shell);
  for (Point p : {Point{26, 28}, Point{37, 34}, Point{29, 44}, Point{38, 24}, Point{24, 38}})
    c.ellipse(p.x, p.y, 2.8f, 2.2f, hex(0x8a4aa0), Shade::flat);
  c.path({{38, 46}, {42, 42}, {40, 38}, {45, 35}}, 1.2f, hex(0x4a3a2a));
}

void paint_helppoint(Canvas& c) {
  // The post comes first, and the board, which ends at y 34, covers its top.
  c.rect(30, 30, 34, 56, hex(0x7a5232), Shade::round);
  c.rounded_rect(14, 8, 50, 34, 4, hex(0xffd21c), Shade::round);
  c.rounded_rect(16, 10, 48, 32, 3, hex(0x2a6ad8), Shade::flat);
  glyph_question(c, {24, 11}, 18, 4, hex(0xffffff));
}

void paint_sign(Canvas& c) {
  const Colour wood = hex(0xb8884a);
  c.rect(30, 24, 34, 56, lit(wood, 0.7f), Shade::round);
  // The point at x 10 makes the board an arrow to the left.
  c.polygon({{10, 22}, {20, 12}, {52, 12}, {52, 32}, {20, 32}}, wood);
  for (float y : {18.f, 26.f}) c.rect(22, y, 50, y + 1, lit(wood, 0.78f));
}

// Picks the painter for a prop. There is no default case, so a new Prop value leaves the canvas
// empty until it gets a case here.
void paint_prop(Canvas& c, Prop prop) {
  switch (prop) {
    case Prop::box:
      paint_box(c);
      break;
    case Prop::iron_box:
      paint_iron_box(c);
      break;
    case Prop::barrel:
      paint_barrel(c);
      break;
    case Prop::bang_tank:
      paint_bang_tank(c);
      break;
    case Prop::dynamite:
      paint_dynamite(c);
      break;
    case Prop::cactus:
      paint_cactus(c);
      break;
    case Prop::dummy:
      paint_dummy(c);
      break;
    case Prop::ground_block:
      paint_ground_block(c);
      break;
    case Prop::door:
      paint_door(c);
      break;
    case Prop::door_block:
      paint_door_block(c);
      break;
    case Prop::door_break:
      paint_door_break(c);
      break;
    case Prop::teleport:
      paint_teleport(c);
      break;
      break;
    case Prop::daily_pump:
      paint_daily_pump(c);
      break;
    case Prop::egg:
      paint_egg(c);
      break;
    case Prop::helppoint:
      paint_helppoint(c);
      break;
    case Prop::sign:
      paint_sign(c);
      break;
  }
}

// Doors are set in a wall and cast no ground shadow. The test lists the exceptions, so a new prop
// gets a shadow unless it is added here.
bool stands_on_floor(Prop prop) {
  return prop != Prop::door && prop != Prop::door_block && prop != Prop::door_break;
}

}  // namespace

void draw_prop_tile(Canvas& tile, Prop prop) {
  // Drawn on the tile and not on the art canvas, so the shadow lies under the prop and is not part
  // of what finish receives as the art.
  if (stands_on_floor(prop)) ground_shadow(tile, 33, 56, 21, 4.5f);
  Canvas art(tile.width(), tile.height());
  paint_prop(art, prop);
  finish(tile, art);
}

// The gate sinks by sheet row: the four frames of a row show the same picture, rows 0 to 2 are
// lowered further each time, and from row 3 (frame 12) on the tile is left untouched because the
// gate is fully down.
void draw_gate_tile(Canvas& tile, int frame) {
  const int row = frame / 4;
  if (row >= 3) return;
  Canvas bars(tile.width(), tile.height());
  const Colour steel = hex(0x8a96a8);
  // The top pixel row stays clear: the sliding window may stretch it.
  for (float x = 9; x < 56; x += 8) bars.rect(x, 4, x + 4, 62, steel, Shade::round);
  bars.rect(5, 30, 59, 34, lit(steel, 0.8f), Shade::round);
  // Nine yellow and dark pairs, 6 pixels each, fill x 5 to 59, the same width as the cross bar.
  for (float x = 5; x < 59; x += 6) {
    bars.rect(x, 3, x + 3, 10, hex(0xffd21c));
    bars.rect(x + 3, 3, x + 6, 10, hex(0x1e1e22));
  }
  // The outline is added at full height, before the shift, so no dark line appears where the
  // sunken gate is cut off at the bottom.
  bars.outline();
  // Integer arithmetic gives 0, 19 and 38 pixels for rows 0, 1 and 2.
  const int sink = row * 58 / 3;
  Canvas lowered(tile.width(), tile.height());
  lowered.draw(bars, 0, sink);
  lowered.clip(0, 0, tile.width(), tile.height());
  tile.draw(lowered);
}

// Draws the helicopter at any place and size. Positions are given in a 128 unit layout and mapped
// by p, so with at {10, 20} and scale 0.5 the rotor hub {64, 40} lands on {42, 40}. Lengths such
// as line widths, radii and glyph sizes do not pass through p and must be multiplied by scale by
// hand. No outline is added here; that is left to the caller.
void paint_copter(Canvas& art, int frame, Point at, float scale) {
  auto p = [&](float x, float y) { return Point{at.x + x * scale, at.y + y * scale}; };
  auto rect = [&](float x0, float y0, float x1, float y1, Colour c, Shade shade = Shade::flat) {
    const Point a = p(x0, y0), b = p(x1, y1);
    art.rect(a.x, a.y, b.x, b.y, c, shade);
  };
  auto rounded = [&](float x0, float y0, float x1, float y1, float radius, Colour c) {
    const Point a = p(x0, y0), b = p(x1, y1);
    art.rounded_rect(a.x, a.y, b.x, b.y, radius * scale, c, Shade::round);
  };
  const Colour body = hex(0xe83a2c), white = hex(0xf4f4f0), steel = hex(0x50555e);
  rect(36, 102, 104, 106, steel);
  rect(48, 92, 52, 104, steel);
  rect(84, 92, 88, 104, steel);
  // The tail boom starts at x 80, inside the cabin that ends at 96, and is painted before it so
  // that the joint is hidden.
  art.line(p(80, 70), p(122, 60), 9 * scale, body, Shade::round);
  rect(116, 46, 124, 66, white, Shade::round);
  rounded(28, 52, 96, 96, 20, body);
  rect(30, 74, 96, 80, white);
  rounded(30, 56, 58, 76, 10, hex(0x8ad0f0));
  glyph_plus(art, p(66, 58), 12 * scale, 4 * scale, white);
  rect(58, 42, 70, 52, steel);
  const Colour blade = hex(0x2a2a30);
  // Even frames show the blade at full length. Odd frames show it shortened with a faint disc of
  // radius 58 around x 64, which spans 6 to 122 like the full blade, so the rotor keeps its width
  // while it flickers.
  if (frame % 2 == 0) {
    rect(6, 38, 122, 42, blade);
  } else {
    rect(38, 38, 90, 42, blade);
    const Point hub = p(64, 40);
    art.ellipse(hub.x, hub.y, 58 * scale, 5 * scale, with_alpha(blade, 0.25f), Shade::flat);
  }
}

void draw_copter_tile(Canvas& tile, int frame) {
  Canvas art(tile.width(), tile.height());
  paint_copter(art, frame, {0, 0}, 1);
  // The outline is made while the art is still alone on its canvas, so the shadow, which goes on
  // the tile first, gets none. The shadow is centred at y 118, below the skids that end at 106.
  art.outline();
  ground_shadow(tile, 64, 118, 40, 6);
  tile.draw(art);
}

}  // namespace grimstep::assets

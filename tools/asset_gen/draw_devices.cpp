/*
 * Paints the conveyor belt, the airdrop mark, the enemy hole and the energy block. Each public
 * function lets a painter fill a scratch canvas in one fixed pose and passes the result to
 * finish(). Belt and block are turned a quarter per frame before that, so only the upright pose is
 * ever drawn by hand.
 */
#include "tools/asset_gen/draw_devices.h"

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

namespace {

constexpr Point kCentre{32, 32};
constexpr float kQuarterTurn = 90;

void paint_belt_up(Canvas& c) {
  const Colour rubber = hex(0x34383f);
  c.rect(2, 2, 62, 62, hex(0x70757e));
  c.rect(8, 1, 56, 63, rubber);
  // Rollers show at the belt's ends; the chevrons say which way it runs.
  for (float y : {4.f, 57.f}) c.rect(8, y, 56, y + 3, hex(0x9aa0aa), Shade::round);
  // Each chevron is 12 px high at a step of 16, so the last ends at 56, just short of the roller
  // at 57.
  for (float y : {12.f, 28.f, 44.f})
    c.polygon({{32, y}, {50, y + 12}, {44, y + 12}, {32, y + 5}, {20, y + 12}, {14, y + 12}}, hex(0xffb21c));
  for (float x : {4.f, 58.f})
    for (float y = 8; y < 60; y += 12) c.ellipse(x + 1, y, 1.5f, 1.5f, hex(0xc8ccd4), Shade::flat);
}

void paint_target(Canvas& c) {
  c.ellipse(32, 32, 29, 29, hex(0xf4f0e8), Shade::flat);
  c.ring(32, 32, 29, 29, 6, hex(0xd8342c));
  c.ring(32, 32, 17, 17, 5, hex(0xd8342c));
  c.ellipse(32, 32, 6, 6, hex(0xd8342c), Shade::flat);
}

void paint_parachute_crate(Canvas& c) {
  const Colour canopy = hex(0x2e9ad0);
  c.ellipse(32, 16, 14, 8, canopy, Shade::round);
  c.rect(18, 16, 46, 20, Colour{0, 0, 0, 0});
  for (float x : {20.f, 44.f}) c.line({x, 17}, {32, 28}, 1, hex(0x2a2a2a));
  // Goes over the lower ends of the cords, which meet at (32, 28), 1 px inside the crate.
  c.rect(26, 27, 38, 37, hex(0xb07a3e), Shade::round);
  c.line({26, 27}, {38, 37}, 1.2f, hex(0x7a5228));
}

void paint_hole(Canvas& c) {
  const Colour rim = hex(0x6a5a46);
  c.ellipse(32, 34, 28, 24, rim, Shade::flat);
  c.ellipse(32, 34, 22, 18, hex(0x2a3a1e), Shade::flat);
  // The innermost ellipse sits 2 px lower than the others, which leaves 8 px of wall in sight
  // above it and 4 px below, and so gives the pit depth.
  c.ellipse(32, 36, 16, 12, hex(0x10160c), Shade::flat);
  // Slime on the lip, dripping in: something lives down there.
  const Colour slime = hex(0x7ad03a);
  for (float x : {16.f, 30.f, 44.f}) c.ellipse(x, 18 + (x == 30.f ? -2.f : 0.f), 6, 3.5f, slime, Shade::round);
  // Drips grow longer to the right: they end at 27, 29.8 and 32.4.
  for (float x : {18.f, 32.f, 45.f}) c.rounded_rect(x - 1.5f, 19, x + 1.5f, 27 + (x - 18) * 0.2f, 1.5f, slime);
  c.ellipse(24, 39, 2.5f, 2, hex(0xe8ff60), Shade::flat);
  c.ellipse(38, 39, 2.5f, 2, hex(0xe8ff60), Shade::flat);
  for (Point p : {Point{8, 44}, Point{54, 46}, Point{50, 14}}) c.ellipse(p.x, p.y, 2.5f, 2, lit(rim, 0.7f), Shade::flat);
}

void paint_energy_core(Canvas& c) {
  const Colour steel = hex(0x58606c);
  c.rounded_rect(8, 8, 56, 56, 6, steel, Shade::round);
  c.rounded_rect(14, 14, 50, 50, 4, hex(0x0e3a4e), Shade::flat);
  c.ellipse(32, 32, 15, 15, hex(0x22c8f0, 0.85f), Shade::round);
  c.ellipse(32, 32, 8, 8, hex(0xd8fbff), Shade::flat);
  glyph_bolt(c, {24, 17}, 18, hex(0xffe840));
  for (Point p : {Point{12, 12}, Point{52, 12}, Point{12, 52}, Point{52, 52}})
    c.ellipse(p.x, p.y, 2, 2, lit(steel, 1.5f), Shade::flat);
}

}  // namespace

void draw_transporter_tile(Canvas& tile, int frame) {
  Canvas art(tile.width(), tile.height());
  paint_belt_up(art);
  // Frame 1 turns the upward chevrons by 90 degrees to point right. Turning about the tile's
  // centre keeps the belt on its square.
  finish(tile, art.transformed(kQuarterTurn * float(frame), 1, 1, kCentre));
}

void draw_airdrop_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  paint_target(art);
  paint_parachute_crate(art);
  finish(tile, art);
}

void draw_enedrop_hole_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  paint_hole(art);
  finish(tile, art);
}

void draw_energy_block_tile(Canvas& tile, int frame) {
  // Painted on the tile itself before the block, so that the shadow lies beneath and does not turn
  // with it.
  ground_shadow(tile, 33, 58, 24, 4);
  Canvas art(tile.width(), tile.height());
  paint_energy_core(art);
  Canvas turned = art.transformed(kQuarterTurn * float(frame), 1, 1, kCentre);
  // The angle gains the same quarter turn as the block, so the glint stays at one corner of it:
  // lower right in frame 0, near (51, 51).
  sparkle(turned, on_circle(kCentre, 27, 45 + kQuarterTurn * float(frame)), 4, hex(0xd8fbff));
  finish(tile, turned);
}

}  // namespace grimstep::assets

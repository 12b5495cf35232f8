/*
 * Draws pick-ups as plain tiles and as power-ups. Both go through paint_item, which picks the
 * picture for an item, so a change to a picture shows in both. The painters work at fixed places
 * on a 64-unit grid and lay later shapes over earlier ones. Shadows go on the tile before any art.
 */
#include "tools/asset_gen/draw_items.h"

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

namespace {

void paint_coin(Canvas& c) {
  const Colour gold = hex(0xf5c518);
  // The darker disc lies 1.5 right and 1 down, so a sliver of it shows as the coin's thickness.
  c.ellipse(33.5f, 35, 13, 14, lit(gold, 0.62f), Shade::flat);
  c.ellipse(32, 34, 13, 14, gold);
  c.ring(32, 34, 9.5f, 10.5f, 1.5f, lit(gold, 0.72f));
  star(c, {32, 34}, 6.5f, 2.8f, 5, lit(gold, 1.35f));
  sparkle(c, {24, 25}, 4, hex(0xffffff));
}

void paint_health(Canvas& c) {
  const Colour red = hex(0xe8303c);
  // Two circles overlap between x 30 and 34, and the triangle below completes the heart; all share
  // one red, so the joins don't stand out by colour.
  c.ellipse(25.5f, 30, 8.5f, 8.5f, red, Shade::flat);
  c.ellipse(38.5f, 30, 8.5f, 8.5f, red, Shade::flat);
  c.polygon({{17.5f, 32}, {46.5f, 32}, {32, 49}}, red);
  c.polygon({{32, 49}, {46.5f, 32}, {46, 36}}, lit(red, 0.75f));
  c.ellipse(24, 27.5f, 3.2f, 2.4f, lit(red, 1.45f), Shade::flat);
  glyph_plus(c, {27.5f, 29}, 9, 3, hex(0xffffff));
}

void paint_shotgun(Canvas& c) {
  c.line({46, 44}, {37, 37.5f}, 7, hex(0x8a5a2e), Shade::round);
  c.line({38, 38.5f}, {14, 24}, 4, hex(0x6e747e), Shade::round);
  c.line({36, 40.5f}, {17, 29}, 3, hex(0x50555e), Shade::round);
  c.line({30, 34}, {24, 30.5f}, 5, hex(0x9a6a3a), Shade::round);
  c.rect(36.5f, 38, 39.5f, 43, hex(0x3a3e46));
}

void paint_grenade(Canvas& c) {
  const Colour green = hex(0x4f8a2a);
  c.ellipse(32, 37, 11, 12.5f, green);
  for (float x : {27.f, 32.f, 37.f}) c.line({x, 26}, {x, 48}, 1, lit(green, 0.6f));
  for (float y : {32.f, 38.f, 44.f}) c.line({22, y}, {42, y}, 1, lit(green, 0.6f));
  c.rect(28, 21, 36, 26, hex(0x8a8e96), Shade::round);
  c.polygon({{35, 21.5f}, {43, 25}, {42, 28}, {35, 24}}, hex(0xb0b4ba));
  c.ring(26, 20, 3.5f, 3.5f, 1.4f, hex(0xd8c040));
}

void paint_jetpack(Canvas& c) {
  // Two tanks span x 21 to 31 and 33 to 43; the straps come after the loop so that they run across
  // both.
  for (float x : {21.f, 33.f}) {
    c.rounded_rect(x, 20, x + 10, 46, 4, hex(0x9aa2ac), Shade::round);
    c.rounded_rect(x, 18, x + 10, 24, 3, hex(0xd8342c), Shade::round);
    c.polygon({{x + 2, 46}, {x + 8, 46}, {x + 9, 51}, {x + 1, 51}}, hex(0x3a3e46));
  }
  c.rect(20, 30, 44, 33, hex(0x5a4030));
  c.rect(20, 38, 44, 41, hex(0x5a4030));
}

void paint_battery(Canvas& c) {
  c.rounded_rect(22, 20, 42, 53, 3, hex(0xf2c21c), Shade::round);
  // The dark cap is laid over the body's top 7 units, so the body needs no second shape.
  c.rect(22, 20, 42, 27, hex(0x2a2a30), Shade::round);
  c.rect(28, 16, 36, 20, hex(0xa0a4ac), Shade::round);
  glyph_bolt(c, {25, 30}, 17, hex(0x2a2a30));
}

// Without a default case, an item that has no case here paints nothing.
void paint_item(Canvas& c, Item item) {
  switch (item) {
    case Item::coin:
      paint_coin(c);
      break;
    case Item::health:
      paint_health(c);
      break;
    case Item::shotgun:
      paint_shotgun(c);
      break;
    case Item::grenade:
      paint_grenade(c);
      break;
    case Item::jetpack:
      paint_jetpack(c);
      break;
    case Item::battery:
      paint_battery(c);
      break;
  }
}

// Shotgun and grenade have their own glow; the remaining items share the blue one.
Colour power_up_colour(Item item) {
  switch (item) {
    case Item::shotgun:
      return hex(0xff5a28);
    case Item::grenade:
      return hex(0xb4f03c);
    default:
      return hex(0x38d8ff);
  }
}

}  // namespace

void draw_item_tile(Canvas& tile, Item item) {
  ground_shadow(tile, 32, 56, 14, 3.5f);
  Canvas art(tile.width(), tile.height());
  paint_item(art, item);
  finish(tile, art);
}

// Builds up the tile from back to front: shadow, two-tone burst, item, then the arrow badge in the
// upper right. Separate canvases let each layer be finished or outlined before the next covers it.
void draw_power_up_tile(Canvas& tile, Item item) {
  const Colour glow = power_up_colour(item);
  ground_shadow(tile, 32, 56, 16, 4);
  Canvas burst(tile.width(), tile.height());
  star(burst, {32, 34}, 28, 17, 10, with_alpha(glow, 0.9f), 9);
  star(burst, {32, 34}, 20, 14, 10, with_alpha(lit(glow, 1.4f), 0.9f));
  finish(tile, burst);
  Canvas icon(tile.width(), tile.height());
  paint_item(icon, item);
  icon.outline();
  // The outline is already on the icon, so it shrinks along with it. Scaling by 0.82 about (32,
  // 36) leaves some of the burst showing: the shotgun's muzzle moves from x 14 to about 17.2.
  tile.draw(icon.transformed(0, 0.82f, 0.82f, {32, 36}));
  Canvas badge(tile.width(), tile.height());
  badge.ellipse(50, 13, 9, 9, hex(0xffd21c));
  glyph_arrow_up(badge, {44.5f, 6.5f}, 11, hex(0xc8341c));
  finish(tile, badge);
}

}  // namespace grimstep::assets

#include "tools/asset_gen/draw_consoles.h"

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

namespace {

const Colour kSteel = hex(0x5a6878);
const Colour kStripe = hex(0xf0c020);

// The floor plate both looks share: steel with hazard stripes at the rim,
// rivets in the corners and a keypad under the screen.
Canvas console_plate() {
  Canvas art(64, 64);
  art.rounded_rect(4, 4, 60, 60, 6, kSteel, Shade::round);
  for (float x = 8; x < 56; x += 8) {
    art.polygon({{x, 5}, {x + 4, 5}, {x + 1, 10}, {x - 3, 10}}, kStripe);
    art.polygon({{x, 54}, {x + 4, 54}, {x + 1, 59}, {x - 3, 59}}, kStripe);
  }
  for (Point p : {Point{9, 14}, Point{55, 14}, Point{9, 50}, Point{55, 50}})
    art.ellipse(p.x, p.y, 1.6f, 1.6f, lit(kSteel, 1.5f), Shade::flat);
  art.rect(14, 13, 50, 37, hex(0x20262e));
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 5; ++col) {
      const float x = 17 + col * 6.5f, y = 41 + row * 5.5f;
      art.rect(x, y, x + 4.5f, y + 3.5f, hex(0xd0d8e0));
    }
  return art;
}

// A padlock on the screen, its shackle shut or swung open.
void padlock(Canvas& art, Colour body, bool open) {
  const float shackle_x = open ? 36 : 32;
  art.ring(shackle_x, 22, 5, 5, 2, hex(0xe8ecf0));
  if (open) art.rect(29, 22, 32, 27, hex(0x1e9c4a));  // the gap where the shackle left
  art.rounded_rect(25, 24, 39, 34, 2, body, Shade::round);
  art.ellipse(32, 28.5f, 1.6f, 1.6f, hex(0x20262e), Shade::flat);
  art.rect(31.3f, 29, 32.7f, 32, hex(0x20262e));
}

void draw_console(Canvas& tile, Colour screen, bool open) {
  Canvas art = console_plate();
  art.rect(16, 15, 48, 35, screen);
  for (float y = 17; y < 34; y += 3) art.rect(16, y, 48, y + 1, lit(screen, 0.8f));
  padlock(art, open ? hex(0xf0f4f8) : hex(0xf2c84a), open);
  finish(tile, art);
  if (open) sparkle(tile, {47, 16}, 4, hex(0xe8ffe8));
}

}  // namespace

void draw_console_locked_tile(Canvas& tile, int) { draw_console(tile, hex(0xd8322c), false); }

void draw_console_unlocked_tile(Canvas& tile, int) { draw_console(tile, hex(0x1ec85a), true); }

void draw_hack_square_tile(Canvas& tile, int) {
  // A dark screen with a faint circuit grid and bright corner marks.
  tile.rect(0, 0, 64, 64, hex(0x0c1a26));
  for (float v = 4; v < 64; v += 8) {
    tile.rect(v, 0, v + 0.6f, 64, hex(0x1f4a5e, 0.7f));
    tile.rect(0, v, 64, v + 0.6f, hex(0x1f4a5e, 0.7f));
  }
  tile.path({{12, 20}, {20, 20}, {24, 28}, {36, 28}}, 1, hex(0x2c6c84));
  tile.path({{52, 44}, {44, 44}, {40, 36}, {30, 36}}, 1, hex(0x2c6c84));
  for (Point p : {Point{24, 28}, Point{40, 36}}) tile.ellipse(p.x, p.y, 1.5f, 1.5f, hex(0x58b8d8), Shade::flat);
  for (Point c : {Point{2, 2}, Point{62, 2}, Point{2, 62}, Point{62, 62}}) {
    const float dx = c.x < 32 ? 1 : -1, dy = c.y < 32 ? 1 : -1;
    tile.line(c, {c.x + 7 * dx, c.y}, 1.2f, hex(0x58b8d8));
    tile.line(c, {c.x, c.y + 7 * dy}, 1.2f, hex(0x58b8d8));
  }
}

void draw_hack_ball_tile(Canvas& tile, int) {
  // A glowing orb: a soft halo, a bright core and a glint.
  tile.ellipse(32, 32, 30, 30, hex(0x80f0ff, 0.25f), Shade::flat);
  tile.ellipse(32, 32, 22, 22, hex(0x80f0ff, 0.45f), Shade::flat);
  tile.ellipse(32, 32, 16, 16, hex(0xd8fcff), Shade::round);
  sparkle(tile, {25, 24}, 6, hex(0xffffff));
}

void draw_hack_wall_tile(Canvas& tile, int) {
  // Grey, so the panel's tint gives it its colour: dark rim, light core.
  tile.rect(0, 0, 64, 64, hex(0x8a8a8a));
  tile.rect(6, 6, 58, 58, hex(0xc8c8c8));
  tile.rect(16, 16, 48, 48, hex(0xffffff));
}

void draw_hack_point_tile(Canvas& tile, int) {
  // A round chip with a bright rim and four pins, the number goes on top.
  Canvas art(64, 64);
  for (float a : {0.f, 90.f, 180.f, 270.f}) {
    const Point end = on_circle({32, 32}, 29, a);
    art.line({32, 32}, end, 5, hex(0xc8a040));
  }
  art.ellipse(32, 32, 23, 23, hex(0xffd23c), Shade::round);
  art.ellipse(32, 32, 18, 18, hex(0xfff2c0), Shade::flat);
  finish(tile, art);
}

}  // namespace grimstep::assets

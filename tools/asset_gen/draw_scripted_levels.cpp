/*
 * Paints the sprites of the scripted levels from coordinates laid out for a 64 px tile. Each
 * function draws its shapes on a scratch canvas of the tile's size, then moves that canvas into
 * finish together with the tile, so the scratch must not be used afterwards. A ground shadow goes
 * straight on the tile before that step, to lie beneath the sprite, and the sleeper's letters go
 * on after it. Where a sprite has poses, the frame number alone picks one.
 */
#include "tools/asset_gen/draw_scripted_levels.h"

#include <algorithm>

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

namespace {

const Colour kInk = hex(0x1a1420);
const Colour kGum = hex(0xe070b0);

constexpr int kLeaping = 8;
constexpr int kAsleep = 10;

void gumster_eye(Canvas& c, Point at, bool open) {
  if (!open) {
    c.line({at.x - 3.5f, at.y}, {at.x + 3.5f, at.y + 1}, 1.6f, kInk);
    return;
  }
  c.ellipse(at.x, at.y, 4.2f, 4.6f, hex(0xffffff), Shade::flat);
  c.ellipse(at.x + 0.8f, at.y + 0.6f, 2, 2.4f, kInk, Shade::flat);
  c.ellipse(at.x + 1.6f, at.y - 0.6f, 0.8f, 0.8f, hex(0xffffff), Shade::flat);
}

}  // namespace

void draw_gumster_tile(Canvas& tile, int frame) {
  const bool asleep = frame == kAsleep;
  const bool leaping = frame == kLeaping;
  Canvas art(tile.width(), tile.height());
  // In the air there is no contact with the floor, so the leap gets no shadow.
  if (!leaping) ground_shadow(tile, 32, 56, 24, 5);
  // A round heap of gum; it stretches tall when it leaps and sags when it sleeps.
  const float top = leaping ? 6 : (asleep ? 22 : 14);
  const float bottom = leaping ? 50 : 56;
  // The half width also decides which drips are drawn, as each must sit more than 2 px inside the
  // body. Leaping, 17 leaves the span 15 to 49 and so only the drips at 27 and 41; the wider poses
  // keep all four.
  const float half = leaping ? 17 : (asleep ? 26 : 23);
  art.rounded_rect(32 - half, top, 32 + half, bottom, half * 0.8f, kGum, Shade::round);
  // Drips along the bottom edge.
  for (float x : {14.f, 27.f, 41.f, 50.f})
    if (x > 32 - half + 2 && x < 32 + half - 2) art.ellipse(x, bottom - 1, 3, 4, lit(kGum, 0.85f), Shade::round);
  // Eyes and mouth hang off this height, so the face follows the body: about y 30 awake, 23
  // leaping and 35 asleep.
  const float eyes_y = top + (bottom - top) * 0.38f;
  gumster_eye(art, {24, eyes_y}, !asleep);
  gumster_eye(art, {40, eyes_y}, !asleep);
  if (leaping) {
    // Mouth wide in fright, little arms thrown up.
    art.ellipse(32, eyes_y + 10, 4, 5, kInk, Shade::flat);
    art.line({32 - half + 2, top + 16}, {6, top + 2}, 4, kGum, Shade::round);
    art.line({32 + half - 2, top + 16}, {58, top + 2}, 4, kGum, Shade::round);
  } else {
    art.path({{27, eyes_y + 9}, {32, eyes_y + 11}, {37, eyes_y + 9}}, 1.6f, kInk);
  }
  finish(tile, std::move(art));
  if (asleep) glyph_z(tile, {44, 6}, 10, 2, hex(0xf0f0ff));
}

void draw_eye_drain_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  const Colour rim = hex(0x6c7480);
  art.ellipse(32, 32, 26, 26, rim, Shade::round);
  art.ellipse(32, 32, 20, 20, hex(0x10141a), Shade::flat);
  // The grate's bars, and a green glow rising from below: the way home.
  for (float x : {22.f, 32.f, 42.f}) art.rect(x - 1.5f, 14, x + 1.5f, 50, lit(rim, 1.2f));
  art.ring(32, 32, 17, 17, 3, hex(0x5ae08a, 0.8f));
  finish(tile, std::move(art));
}

void draw_eye_generator_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  ground_shadow(tile, 32, 57, 26, 5);
  const Colour metal = hex(0x5a6a8a);
  art.rounded_rect(8, 12, 56, 58, 8, metal, Shade::round);
  art.rect(8, 44, 56, 48, lit(metal, 0.7f));
  // The socket the eye sits in, and two coils on the sides.
  art.ellipse(32, 30, 15, 14, hex(0x1c2030), Shade::flat);
  for (float x : {12.f, 52.f}) {
    art.rect(x - 3, 16, x + 3, 42, hex(0xc08a3a), Shade::round);
    for (float y = 19; y < 41; y += 5) art.rect(x - 3, y, x + 3, y + 1.5f, hex(0x7a5020));
  }
  glyph_bolt(art, {27, 49}, 9, hex(0xffd23c));
  finish(tile, std::move(art));
}

void draw_generator_eye_tile(Canvas& tile, int frame) {
  Canvas art(tile.width(), tile.height());
  const float open = frame == 0 ? 0 : (frame == 1 ? 0.45f : 1);
  // The eyeball's half height runs 4, 11.2, 20 as the lids part; every frame other than 0 and 1
  // counts as fully open.
  const float ry = 4 + 16 * open;
  if (frame == 3) art.ellipse(32, 32, 30, 30, hex(0xffe87a, 0.45f), Shade::flat);
  art.ellipse(32, 32, 24, ry, hex(0xf4f0e8), Shade::round);
  if (open > 0) {
    const float iris = frame == 3 ? 12 : 10;
    // The smaller of iris and eyeball height keeps the iris between the lids; half open, 11.2
    // still clears the radius of 10, so it stays round.
    art.ellipse(32, 32, iris, std::min(iris, ry), hex(0x3ac07a), Shade::round);
    art.ellipse(32, 32, iris * 0.45f, std::min(iris, ry) * 0.45f, kInk, Shade::flat);
    art.ellipse(27, 27, 2.5f, 2.5f, hex(0xffffff), Shade::flat);
  } else {
    art.line({10, 32}, {54, 32}, 2, kInk);
  }
  finish(tile, std::move(art));
}

void draw_survivor_pointer_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  const Colour glow = hex(0x7ad8ff);
  art.polygon({{20, 8}, {44, 8}, {44, 30}, {54, 30}, {32, 56}, {10, 30}, {20, 30}}, glow);
  art.polygon({{25, 12}, {39, 12}, {39, 34}, {44, 34}, {32, 49}, {20, 34}, {25, 34}}, lit(glow, 1.5f));
  finish(tile, std::move(art));
}

}  // namespace grimstep::assets

/*
 * Paints the two bosses and their separate pieces from overlapping shapes, so the order of calls
 * decides what hides what. Bodies, wing and eye white are painted on a fresh transparent canvas
 * that goes to finish together with the tile; the pupil, the flyer's shadow and the sweep are
 * drawn straight onto the tile. For the bodies the frame number selects the pose, and both share
 * big_eye and fangs.
 */
#include "tools/asset_gen/draw_bosses.h"

#include <cmath>

#include "tools/asset_gen/art_parts.h"
#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

namespace {

const Colour kInk = hex(0x140c10);
const Colour kEyeWhite = hex(0xfaf6ec);

// Crossed wins over shut, and either one replaces the whole eye with ink strokes. An open eye is
// stacked from white to glint, with iris and pupil sharing a centre 0.3 r to the left, so it looks
// left and slightly down.
void big_eye(Canvas& c, Point at, float r, Colour iris, bool shut, bool crossed) {
  if (crossed) {
    c.line({at.x - r, at.y - r}, {at.x + r, at.y + r}, 3, kInk);
    c.line({at.x - r, at.y + r}, {at.x + r, at.y - r}, 3, kInk);
    return;
  }
  if (shut) {
    c.line({at.x - r, at.y}, {at.x + r, at.y + 1}, 3, kInk);
    return;
  }
  c.ellipse(at.x, at.y, r, r * 1.05f, kEyeWhite, Shade::flat);
  c.ellipse(at.x - r * 0.3f, at.y + r * 0.1f, r * 0.55f, r * 0.6f, iris, Shade::flat);
  c.ellipse(at.x - r * 0.3f, at.y + r * 0.1f, r * 0.25f, r * 0.3f, kInk, Shade::flat);
  c.ellipse(at.x - r * 0.5f, at.y - r * 0.3f, r * 0.15f, r * 0.15f, hex(0xffffff), Shade::flat);
}

void fangs(Canvas& c, Point at, float width, bool open) {
  if (!open) {
    c.line({at.x - width / 2, at.y}, {at.x + width / 2, at.y + 2}, 3, kInk);
    return;
  }
  c.ellipse(at.x, at.y + 3, width / 2, width / 3, hex(0x4a0c18), Shade::flat);
  // Teeth stand 6 pixels apart from 3 inside the left corner, so the width sets their number: 26
  // gives offsets -10, -4, 2 and 8, four teeth, and 30 gives five.
  for (float x = at.x - width / 2 + 3; x < at.x + width / 2 - 2; x += 6)
    c.polygon({{x - 2.5f, at.y - width / 3 + 4}, {x + 2.5f, at.y - width / 3 + 4}, {x, at.y - width / 3 + 11}},
              hex(0xf4f0e0));
}

// ---- the brood mother

void brood_legs(Canvas& c, float step, bool raised, Colour colour) {
  // Side 0 is the far row: darker, drawn first and with feet 4 pixels higher, so the near row
  // overlaps it.
  for (int side = 0; side < 2; ++side) {
    const Colour tone = side == 0 ? lit(colour, 0.7f) : colour;
    for (int i = 0; i < 4; ++i) {
      const float spread = (i - 1.5f) / 1.5f;
      // Neighbouring legs swing opposite ways, and so do the two legs of a pair; a step of 0
      // leaves them all at rest.
      const float swing = ((i + side) % 2 == 0 ? step : -step) * 7;
      const Point root{64 + spread * 16, 74};
      // Raising lifts only the knees of the leftmost pair, from 50 to 34; their feet stay on the
      // ground.
      const Point knee{64 + spread * 50 + swing * 0.5f, raised && i == 0 ? 34.f : 50 - (1 - std::abs(spread)) * 6};
      const Point foot{64 + spread * 60 + swing + (side == 0 ? 4 : -4), side == 0 ? 114.f : 118.f};
      c.path({root, knee, foot}, 6, tone, Shade::round);
    }
  }
}

void paint_brood_mother(Canvas& c, int frame) {
  const Colour hide = hex(0xa0304a);
  const bool attack = frame == 1;
  const bool dead = frame == 3;
  const float step = frame == 2 ? 1 : 0;
  if (dead) {
    // Legs folded under, the body sagging flat, the sacs burst.
    for (float dx : {-44.f, -26.f, 26.f, 44.f}) c.line({64, 100}, {64 + dx, 114}, 6, lit(hide, 0.6f), Shade::round);
    c.ellipse(64, 98, 48, 20, lit(hide, 0.8f));
    for (float dx : {-22.f, 0.f, 22.f}) c.ellipse(64 + dx, 84, 9, 6, hex(0x6a8a30));
    big_eye(c, {48, 96}, 7, kInk, false, true);
    big_eye(c, {76, 96}, 7, kInk, false, true);
    return;
  }
  // The legs come before the abdomen, which hides their roots at y = 74.
  brood_legs(c, step, attack, lit(hide, 0.85f));
  c.ellipse(64, 76, 42, 32, hide);                 // the abdomen
  c.ellipse(64, 82, 26, 16, lit(hide, 1.25f), Shade::flat);
  // The brood on her back: pale eggs with dark yolks that move.
  SeededRandom rng = SeededRandom::for_name("brood eggs");
  // Egg centres start 11 pixels apart, with odd ones 5 lower, before the random shift. Nothing
  // here depends on the frame; another draw from rng inside the loop would shift the eggs after
  // it.
  for (int i = 0; i < 6; ++i) {
    const float x = 36 + i * 11.f + rng.range(-2.f, 2.f);
    const float y = 48 + rng.range(-4.f, 3.f) + (i % 2) * 5;
    c.ellipse(x, y, 7, 6, hex(0xe8e0b0));
    c.ellipse(x - 1, y + 1, 2.5f, 2.5f, hex(0x6a8a30), Shade::flat);
  }
  c.ellipse(64, 96, 30, 16, lit(hide, 0.9f));      // the head
  big_eye(c, {50, 92}, 7, hex(0xffc020), false, false);
  big_eye(c, {78, 92}, 7, hex(0xffc020), false, false);
  big_eye(c, {64, 86}, 5, hex(0xffc020), false, false);
  fangs(c, {64, 106}, attack ? 26 : 16, attack);
}

// ---- the flyer

void paint_flyer(Canvas& c, int frame) {
  const Colour skin = hex(0x4f7a6a);
  const bool dive = frame == 1;
  const bool down = frame == 2;
  const bool carcass = frame == 3;
  const float body_y = down || carcass ? 84 : 64;
  const float squash = down || carcass ? 0.75f : 1;
  // The carcass is a drawing of its own and returns before the claws, eye and fangs.
  if (carcass) {
    c.ellipse(64, 96, 52, 22, lit(skin, 0.7f));
    for (float dx : {-38.f, 38.f}) c.polygon({{64 + dx * 0.4f, 92}, {64 + dx * 1.5f, 112}, {64 + dx, 86}}, lit(skin, 0.55f));
    // The empty socket the eye comes home to.
    c.ellipse(64, 88, 20, 15, hex(0x2a0a14), Shade::flat);
    // The band reaches from 21 in to 18 across, so it overlaps the edge of the 20-wide socket and
    // leaves no gap.
    c.ring(64, 88, 21, 16, 3, lit(skin, 0.5f));
    return;
  }
  // Claws hanging under the body.
  for (float dx : {-16.f, 16.f}) {
    // A dive stretches the claws and a fall shortens them. Knocked down, the body drops from 64 to
    // 84, so the tips end at 84 + 24 + 10 = 118, against 106 in plain flight.
    const float reach = dive ? 26 : down ? 10 : 18;
    c.line({64 + dx, body_y + 20}, {64 + dx * 1.3f, body_y + 20 + reach}, 5, lit(skin, 0.6f), Shade::round);
    c.line({64 + dx * 1.3f, body_y + 20 + reach}, {64 + dx * 1.6f, body_y + 24 + reach}, 3, kInk);
  }
  c.ellipse(64, body_y, 40, 34 * squash, skin);
  c.ellipse(64, body_y + 14 * squash, 26, 14 * squash, lit(skin, 1.3f), Shade::flat);
  // Horns.
  for (float dx : {-20.f, 20.f})
    c.polygon({{64 + dx - 6, body_y - 26 * squash}, {64 + dx + 6, body_y - 26 * squash}, {64 + dx * 1.5f, body_y - 46 * squash}},
              hex(0xd8d0b8));
  big_eye(c, {64, body_y - 4}, 17, hex(0xe03020), down, false);
  fangs(c, {64, body_y + 20 * squash}, dive ? 30 : 18, dive);
  if (down) {
    // Stars circling a stunned head.
    for (int i = 0; i < 3; ++i) star(c, on_circle({64, body_y - 40}, 22, i * 120.f + 30), 6, 2.5f, 5, hex(0xffe040));
  }
}

}  // namespace

void draw_boss1_tile(Canvas& tile, int frame) {
  // The shadow goes onto the tile itself, before the art, so it lies under the body and stays out
  // of the art canvas.
  ground_shadow(tile, 64, 112, 56, 12);
  Canvas art(tile.width(), tile.height());
  paint_brood_mother(art, frame);
  finish(tile, art);
}

void draw_boss2_tile(Canvas& tile, int frame) {
  // No ground shadow is painted here, unlike for the first boss; draw_boss_shadow_tile supplies it
  // as a tile of its own.
  Canvas art(tile.width(), tile.height());
  paint_flyer(art, frame);
  finish(tile, art);
}

void draw_boss2_wing_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  const Colour membrane = hex(0x6a3a5a);
  art.polygon({{62, 20}, {4, 6}, {10, 26}, {2, 40}, {16, 44}, {12, 58}, {62, 40}}, membrane);
  // The ribs end at three of the membrane's corners, so these points must change together with the
  // polygon above.
  for (const Point tip : {Point{4, 6}, Point{2, 40}, Point{12, 58}}) art.line({62, 22}, tip, 2.5f, lit(membrane, 0.6f));
  finish(tile, art);
}

void draw_boss2_glaz_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  // White and iris only: the pupil is a separate tile, so it can be placed apart from them.
  art.ellipse(32, 32, 22, 18, kEyeWhite, Shade::round);
  art.ellipse(32, 32, 12, 12, hex(0xe03020), Shade::flat);
  finish(tile, art);
}

void draw_boss2_pupil_tile(Canvas& tile, int) {
  tile.ellipse(16, 16, 7, 8, kInk, Shade::flat);
  tile.ellipse(13, 12, 2, 2, hex(0xffffff), Shade::flat);
}

void draw_boss_shadow_tile(Canvas& tile, int) { ground_shadow(tile, 64, 32, 58, 26, 0.75f); }

void draw_boss1_sweep_tile(Canvas& tile, int) {
  // Each claw starts at radius 36 and ends at radius 60, 25 degrees further round, which slants
  // all eight the same way.
  for (int i = 0; i < 8; ++i) {
    const float a = i * 45.f;
    const Point from = on_circle({64, 64}, 36, a);
    const Point to = on_circle({64, 64}, 60, a + 25);
    tile.line(from, to, 6, hex(0xfff0d0, 0.85f), Shade::round);
  }
  // Drawn last, the ring covers radii 46 to 50 and crosses the claws, which show through its 0.6
  // alpha.
  tile.ring(64, 64, 50, 50, 4, hex(0xff8060, 0.6f));
}

}  // namespace grimstep::assets

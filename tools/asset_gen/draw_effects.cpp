/*
 * Paints the particle sheets, the signs, the ground stains and the celebration glow. A sheet's
 * tile number is split into a column, the moment of a life, and a row, the look. Painters that use
 * chance seed their generator from a sheet name and the shape, so the frames of a row show one
 * particle ageing and a new run gives the same art. Near-white parts are left for the emitter to
 * colour, while fire, flash, confetti and the plus sign bring their own colours.
 */
#include "tools/asset_gen/draw_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/asset_gen/art_parts.h"
#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

namespace {

// Every particle sheet plays four frames per row.
constexpr int kFrames = 4;

// Light greys that take the emitter's colour.
const Colour kTakesColour = hex(0xf2f2f2);
const Colour kHighlight = hex(0xffffff);

struct Cell {
  int frame = 0;  // column: the moment of a life
  int shape = 0;  // row: the look a particle keeps
};
// Index 6 gives frame 2 of shape 1.
Cell cell_of(int index) { return {index % kFrames, index / kFrames}; }

// The frame is left out of the name on purpose of continuity: "fx_fire/1" serves all four frames
// of that row, and with the frame in it the lumps would jump about from one frame to the next.
SeededRandom random_for(std::string_view sheet, int shape) {
  return SeededRandom::for_name(std::string(sheet) + "/" + std::to_string(shape));
}

// A cloud of round lumps around `centre`, the same for the same generator
// state: the body of puffs, fireballs and blobs.
void lumps(Canvas& c, SeededRandom random, Point centre, float radius, int count, Colour colour,
           float spread = 0.55f) {
  // The core hides the gaps between the lumps. A lump's centre lies at most radius x spread away
  // and its own radius is at most 0.55 of the whole, so with the default spread a cloud reaches
  // about 1.1 x radius.
  c.ellipse(centre.x, centre.y, radius * 0.75f, radius * 0.7f, colour);
  for (int i = 0; i < count; ++i) {
    const Point at = on_circle(centre, radius * spread * random.range(0.5f, 1), random.range(0, 360));
    const float r = radius * random.range(0.35f, 0.55f);
    c.ellipse(at.x, at.y, r, r * 0.9f, colour);
  }
}

// Tongues of flame licking out of a fireball, longer upwards.
void tongues(Canvas& c, SeededRandom random, Point centre, float radius, int count, Colour colour) {
  for (int i = 0; i < count; ++i) {
    const float angle = random.range(0, 360);
    // Rows count downwards, hence the minus sign. At 270 degrees up is 1 and the tip's factor
    // 1.45; at 90 degrees up is -1, which max() raises to 0, leaving 1.1.
    const float up = -std::sin(angle * 3.14159265f / 180);  // 1 pointing up the screen
    const Point tip = on_circle(centre, radius * (1.1f + 0.35f * std::max(up, 0.f)) * random.range(0.9f, 1.2f), angle);
    c.polygon({on_circle(centre, radius * 0.55f, angle - 28), tip, on_circle(centre, radius * 0.55f, angle + 28)},
              colour);
  }
}

void paint_fire(Canvas& art, Cell cell) {
  // Handed on by value, so every call below starts from the same state. The layers' lumps
  // therefore lie in the same directions, and the bright inner ones sit on the outer ones.
  const SeededRandom random = random_for("fx_fire", cell.shape);
  const Point mid{16, 17};
  switch (cell.frame) {
    case 0:
      // Tongues go before the lumps, whose core covers their roots: these lie 11 x 0.55 = 6 px
      // out, the core reaches 7 px or more.
      tongues(art, random, mid, 11, 7, hex(0xffd23c));
      lumps(art, random, mid, 10, 4, hex(0xffd23c));
      lumps(art, random, mid, 7, 3, hex(0xfffae0));
      art.outline(0.55f);
      break;
    case 1:
      tongues(art, random, mid, 13, 7, hex(0xff6a1e));
      lumps(art, random, mid, 12, 6, hex(0xff8a1e));
      lumps(art, random, {16, 16}, 8, 4, hex(0xffc02a));
      art.ellipse(15, 15, 4, 3.5f, hex(0xfff0b0), Shade::flat);
      art.outline(0.4f);
      break;
    case 2:
      tongues(art, random, {16, 18}, 12, 6, hex(0xd8401a));
      lumps(art, random, mid, 11, 6, hex(0xe0501c));
      lumps(art, random, {15, 20}, 6, 3, hex(0xff8a1e));
      art.ellipse(12, 21, 3, 2, hex(0x4a4448), Shade::flat);
      art.ellipse(21, 12, 3, 2.5f, hex(0x4a4448), Shade::flat);
      art.outline(0.4f);
      break;
    default:
      // Burnt out: no tongues, just smoke. The wider spread of 0.7 loosens the cloud, and (0.7 +
      // 0.55) x 12 = 15 px still fits round x 16.
      lumps(art, random, {16, 15}, 12, 6, hex(0x4a4448, 0.9f), 0.7f);
      lumps(art, random, {15, 13}, 7, 3, hex(0x6a6468, 0.9f));
      art.outline(0.6f);
      break;
  }
}

void paint_smoke(Canvas& art, Cell cell) {
  const SeededRandom random = random_for("fx_smoke", cell.shape);
  const float radius[kFrames] = {9, 11, 12.5f, 11};
  const float cover[kFrames] = {1, 0.95f, 0.8f, 0.6f};
  const int count[kFrames] = {4, 5, 5, 3};
  const int f = cell.frame;
  // With age the cover drops from 1 to 0.6 and the spread grows from 0.5 to 0.8, so the puff thins
  // and breaks up. Frame 2 is the widest, at about 1.25 x 12.5 = 15.6 px from the middle.
  lumps(art, random, {16, 17}, radius[f], count[f], with_alpha(kTakesColour, cover[f]), 0.5f + 0.1f * f);
  art.ellipse(13, 13, radius[f] * 0.35f, radius[f] * 0.3f, with_alpha(kHighlight, cover[f]), Shade::flat);
  art.outline(0.8f);
}

void paint_flash(Canvas& c, int frame) {
  const Point mid{32, 32};
  switch (frame) {
    case 0:
      // Eight points stand 45 degrees apart, so a turn of 22.5 sets the long rays between those of
      // the white star on top.
      star(c, mid, 30, 11, 8, hex(0xfff2c0, 0.85f), 22.5f);
      star(c, mid, 20, 9, 8, hex(0xffffff));
      c.ellipse(32, 32, 9, 9, hex(0xffffff), Shade::flat);
      break;
    case 1:
      star(c, mid, 22, 9, 8, hex(0xfff2c0, 0.8f));
      c.ellipse(32, 32, 10, 10, hex(0xffffff, 0.95f), Shade::flat);
      break;
    case 2:
      c.ring(32, 32, 20, 20, 5, hex(0xfff2c0, 0.8f));
      c.ellipse(32, 32, 6, 6, hex(0xffffff, 0.8f), Shade::flat);
      break;
    default:
      c.ring(32, 32, 26, 26, 3, hex(0xfff2c0, 0.5f));
      break;
  }
}

void paint_spark(Canvas& c, Cell cell) {
  const float size[kFrames] = {7.5f, 6, 4.5f, 2.5f};
  const float s = size[cell.frame];
  if (cell.shape == 0) {
    sparkle(c, {8, 8}, s, kHighlight);
  } else {
    c.polygon({{8, 8 - s}, {8 + s * 0.6f, 8}, {8, 8 + s}, {8 - s * 0.6f, 8}}, kHighlight);
  }
  // The added 0.5 keeps the core visible as the spark shrinks: its radius goes from 2.75 to 1.25.
  c.ellipse(8, 8, s * 0.3f + 0.5f, s * 0.3f + 0.5f, kHighlight, Shade::flat);
}

void paint_goo(Canvas& art, Cell cell) {
  // Mirrors the drop for the second look: the tail's tip in frame 1 is at x 13 or 19. The first
  // and last frames do not use it.
  const float lean = cell.shape == 0 ? 1 : -1;
  switch (cell.frame) {
    case 0:
      art.ellipse(16, 17, 8, 8, kTakesColour);
      break;
    case 1:
      art.polygon({{16 - 3 * lean, 4}, {22, 16}, {10, 16}}, kTakesColour);
      art.ellipse(16, 19, 7, 7, kTakesColour);
      break;
    case 2:
      art.ellipse(16, 21, 11, 5, kTakesColour);
      art.ellipse(16, 17, 6, 5, kTakesColour);
      art.ellipse(16 - 11 * lean, 13, 2.5f, 2.5f, kTakesColour);
      art.ellipse(16 + 9 * lean, 11, 2, 2, kTakesColour);
      break;
    default:
      for (Point p : {Point{9, 12}, Point{21, 10}, Point{16, 22}, Point{24, 21}})
        art.ellipse(p.x, p.y, 3, 3, kTakesColour);
      break;
  }
  // The shine moves down 2 px a frame as the blob flattens. By the last frame there are only
  // separate drops, so it is left out.
  if (cell.frame < 3) art.ellipse(13, 14 + cell.frame * 2, 2.5f, 2, kHighlight, Shade::flat);
  art.outline(0.55f);
}

void paint_chip(Canvas& c, Cell cell) {
  // The piece has its own canvas so that it can tumble 45 degrees a frame; the outline is added
  // after the turn.
  Canvas piece(16, 16);
  if (cell.shape == 0) {
    piece.polygon({{2, 7}, {13, 5}, {14, 9}, {3, 11}}, kTakesColour);
    piece.line({4, 8}, {12, 7}, 1, hex(0xb8b8b8));
  } else {
    piece.polygon({{4, 4}, {11, 3}, {13, 9}, {9, 13}, {3, 10}}, kTakesColour);
    piece.ellipse(7, 6, 1.5f, 1.2f, kHighlight, Shade::flat);
  }
  c.draw(piece.transformed(cell.frame * 45.f, 1, 1, {8, 8}));
  c.outline(0.5f);
}

void paint_confetti(Canvas& c, Cell cell) {
  const Colour colours[] = {hex(0xffd23c), hex(0xff4a6a), hex(0x3ad060), hex(0x38a8ff)};
  const Colour paper = colours[cell.shape % 4];
  // The scrap turns over: seen flat, then edge-on, then its back.
  const float width[kFrames] = {4, 2.5f, 1, 2.5f};
  Canvas scrap(16, 16);
  const float w = width[cell.frame];
  // The width is half the scrap's, so it shows 8, 5, 2 and then 5 px. The darker shade tells the
  // back from the front, as frames 1 and 3 are equally wide.
  scrap.rect(8 - w, 4, 8 + w, 12, cell.frame == 3 ? lit(paper, 0.75f) : paper);
  // The row adds 35 degrees and the frame 20, so scraps of different looks do not tumble in step:
  // shape 2 in frame 3 stands at 130.
  c.draw(scrap.transformed(cell.shape * 35.f + cell.frame * 20.f, 1, 1, {8, 8}));
  c.outline(0.45f);
}

// Streaks thrown out from the middle, thinning to their ends.
void splashes(Canvas& c, SeededRandom& random, Point mid, float from, float to, int count, float width,
              Colour colour) {
  // The generator comes by reference, unlike in lumps() and tongues(), so these draws move the
  // caller's sequence on and change what it draws next.
  for (int i = 0; i < count; ++i) {
    const float angle = random.range(0, 360);
    const Point root = on_circle(mid, from * 0.5f, angle), end = on_circle(mid, random.range(from, to), angle);
    // An offset at right angles to the streak. Added to the root and taken from it, it gives the
    // two base corners of a triangle that narrows to the end point.
    const Point side = on_circle({0, 0}, width * random.range(0.6f, 1), angle + 90);
    c.polygon({{root.x + side.x, root.y + side.y}, end, {root.x - side.x, root.y - side.y}}, colour);
    const float r = width * random.range(0.35f, 0.55f);
    c.ellipse(end.x, end.y, r, r, colour, Shade::flat);
  }
}

}  // namespace

void draw_fire_particle(Canvas& tile, int frame) { paint_fire(tile, cell_of(frame)); }

void draw_smoke_particle(Canvas& tile, int frame) { paint_smoke(tile, cell_of(frame)); }

// Only the column counts here; every row of the sheet shows the same flash.
void draw_flash_particle(Canvas& tile, int frame) { paint_flash(tile, frame % kFrames); }

void draw_spark_particle(Canvas& tile, int frame) { paint_spark(tile, cell_of(frame)); }

void draw_goo_particle(Canvas& tile, int frame) { paint_goo(tile, cell_of(frame)); }

void draw_chip_particle(Canvas& tile, int frame) { paint_chip(tile, cell_of(frame)); }

void draw_confetti_particle(Canvas& tile, int frame) { paint_confetti(tile, cell_of(frame)); }

void draw_sign_particle(Canvas& tile, int frame, Sign sign) {
  Canvas art(tile.width(), tile.height());
  switch (sign) {
    case Sign::alarm:
      art.line({16, 5}, {16, 17}, 5.5f, kTakesColour);
      art.ellipse(16, 25, 3.2f, 3.2f, kTakesColour, Shade::flat);
      break;
    case Sign::question:
      glyph_question(art, {6, 3}, 20, 4.5f, kTakesColour);
      break;
    case Sign::heart:
      art.ellipse(11.5f, 12, 6, 6, kTakesColour);
      art.ellipse(20.5f, 12, 6, 6, kTakesColour);
      art.polygon({{5.5f, 14}, {26.5f, 14}, {16, 27}}, kTakesColour);
      art.ellipse(10, 10, 2, 1.6f, kHighlight, Shade::flat);
      break;
    case Sign::sleep:
      glyph_z(art, {4, 12}, 12, 3, kTakesColour);
      glyph_z(art, {17, 4}, 9, 2.5f, kTakesColour);
      break;
    case Sign::plus:
      glyph_plus(art, {5, 5}, 22, 7, hex(0x3ad060));
      art.rect(14, 7, 16, 14, hex(0xb0ffc0));
      break;
  }
  // Outlined before scaling, so the edge grows and shrinks with the sign.
  art.outline(0.3f);
  // Pops up: small, too big, then settles.
  const float scale[kFrames] = {0.6f, 1.15f, 0.95f, 1};
  tile.draw(art.transformed(0, scale[frame % kFrames], scale[frame % kFrames], {16, 16}));
}

void draw_scorch_stain(Canvas& tile, int shape) {
  SeededRandom random = random_for("fx_scorch", shape);
  const Point mid{32 + random.signed_unit() * 2, 32 + random.signed_unit() * 2};
  // Soot thrown out by the blast around a burnt-black middle, laid down at
  // one cover so that overlaps do not show.
  Canvas soot(tile.width(), tile.height());
  // The streaks advance the generator, and both calls of lumps() then copy that one state, so the
  // black core's lumps follow the directions of the brown ones.
  splashes(soot, random, mid, 16, 27, 8, 5, hex(0x3a302a));
  lumps(soot, random, mid, 21, 7, hex(0x3a302a), 0.6f);
  lumps(soot, random, mid, 14, 5, hex(0x1e1816), 0.5f);
  for (int i = 0; i < 4; ++i) {
    const Point ember = on_circle(mid, random.range(3, 10), random.range(0, 360));
    soot.ellipse(ember.x, ember.y, 1.5f, 1.5f, hex(0x6a2a14), Shade::flat);
  }
  soot.fade(0.8f);
  tile.draw(soot);
}

void draw_goo_stain(Canvas& tile, int shape) {
  SeededRandom random = random_for("fx_splat", shape);
  const Point mid{32 + random.signed_unit() * 3, 32 + random.signed_unit() * 3};
  Canvas art(tile.width(), tile.height());
  splashes(art, random, mid, 14, 27, 7, 4, kTakesColour);
  lumps(art, random, mid, 17, 6, kTakesColour, 0.55f);
  for (int i = 0; i < 5; ++i) {
    // Loose drops land 22 to 29 px out, around and beyond the tips of the streaks, which end
    // between 14 and 27.
    const Point drop = on_circle(mid, random.range(22, 29), random.range(0, 360));
    art.ellipse(drop.x, drop.y, 2.2f, 2, kTakesColour, Shade::flat);
  }
  art.ellipse(mid.x - 5, mid.y - 5, 4, 2.5f, kHighlight, Shade::flat);
  art.ellipse(mid.x + 6, mid.y + 3, 1.5f, 1.2f, kHighlight, Shade::flat);
  art.outline(0.55f);
  tile.draw(art);
}

void draw_celebration_glow(Canvas& tile, int) {
  const float w = float(tile.width()), h = float(tile.height());
  const Point mid{w / 2, h / 2};
  const float reach = std::min(w, h) / 2;
  // Long and short rays by turns, brighter towards the middle.
  for (float share : {1.f, 0.7f, 0.45f})
    for (int i = 0; i < 16; ++i) {
      // Sixteen rays, 22.5 degrees apart and 8 wide, with every second one cut to 0.75. The three
      // passes share their angles, so the see-through layers pile up near the middle.
      const float a = i * 22.5f, r = reach * share * (i % 2 ? 0.75f : 1);
      tile.polygon({mid, on_circle(mid, r, a - 4), on_circle(mid, r, a + 4)}, hex(0xfff2b0, 0.2f));
    }
  // At most five discs, as five steps of 0.07 use up the 0.35. With a reach of 64 the radii run
  // 22.4, 17.9, 13.4, 9 and 4.5; a reach below about 11.4 gives none.
  for (float r = reach * 0.35f; r > 4; r -= reach * 0.07f)
    tile.ellipse(mid.x, mid.y, r, r, hex(0xfff6d0, 0.15f), Shade::flat);
}

}  // namespace grimstep::assets

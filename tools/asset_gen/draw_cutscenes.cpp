/*
 * Paints the cutscene panels and the tutorial's pointing hand. draw_cutscene_panel picks one
 * painter by enum value; that painter covers the canvas with a backdrop and then stamps the game's
 * sprites on it from back to front, so the order of calls decides what hides what. The border goes
 * on last and trims whatever runs to the edge. Backdrops draw their random numbers from fixed
 * seeds, so panels that share a street or a town show the same houses. Coordinates are written for
 * a 320 x 180 panel and do not scale with the canvas.
 */
#include "tools/asset_gen/draw_cutscenes.h"

#include "tools/asset_gen/art_parts.h"
#include "tools/asset_gen/draw_enemies.h"
#include "tools/asset_gen/draw_marks.h"
#include "tools/asset_gen/draw_people.h"
#include "tools/asset_gen/draw_props.h"
#include "tools/asset_gen/draw_scripted_levels.h"
#include "tools/asset_gen/draw_terrain.h"
#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

namespace {

// Side of a sprite tile in pixels. The scratch canvases for one floor, wall or mark tile use it,
// and stamp() takes it unless told otherwise, as for the 128 px copter.
constexpr int kTile = 64;
// Hero frames used in the strip: standing, and knocked back by the quake.
constexpr int kHeroStand = 1;
constexpr int kHeroCheer = 13;
constexpr int kVictimStand = 0;
constexpr int kVictimCheer = 13;
constexpr int kHeroKnockedBack = 10;
constexpr int kEnemyWalk = 1;
constexpr int kEnemyAlarmed = 5;
constexpr int kEnemyFall = 4;
constexpr int kGumsterAwake = 0;
constexpr int kGumsterAsleep = 10;

// A sprite of a sheet's tile drawn by `draw`, scaled, turned and centred on
// (x, y). It is drawn with room round it, so that growing or turning it
// does not cut its edges off.
template <class Draw>
void stamp(Canvas& panel, Draw draw, float x, float y, float scale = 1, int side = kTile, float degrees = 0) {
  // The tile sits side / 2 into a room twice its size, so its centre is also the room's centre,
  // the point it is turned and scaled about. An upright tile fits up to scale 2: at 1.9 a 64 px
  // tile reaches 32 x 1.9 = 60.8 px of the 64 px on each side.
  Canvas tile(side, side), room(2 * side, 2 * side);
  draw(tile);
  room.draw(tile, side / 2, side / 2);
  const float mid = static_cast<float>(side);
  const Canvas big = room.transformed(degrees, scale, scale, {mid, mid});
  // Puts the room's centre on (x, y). The offset may be negative: the copter in jump(), at y 22
  // with side 128, is drawn from row 22 - 128 = -106.
  panel.draw(big, static_cast<int>(x - mid), static_cast<int>(y - mid));
}

// A town street at dusk: sky, houses with lit windows, a slab road.
void street(Canvas& c, uint32_t sky_top, uint32_t sky_low) {
  for (int y = 0; y < c.height(); ++y)
    c.rect(0, static_cast<float>(y), static_cast<float>(c.width()), static_cast<float>(y + 1),
           mix(hex(sky_top), hex(sky_low), static_cast<float>(y) / 110.f));
  // The fixed seed gives every caller the same houses under its own sky. Each draw moves the
  // sequence on, so adding or dropping one changes all the houses after it.
  SeededRandom rnd(17);
  float x = -6;
  while (x < c.width()) {
    const float w = 34 + rnd.unit() * 26, h = 36 + rnd.unit() * 34;
    const Colour wall = mix(hex(0x4d3f5a), hex(0x6a5a63), rnd.unit());
    c.rect(x, 112 - h, x + w, 112, wall, Shade::round);
    c.polygon({{x - 3, 112 - h}, {x + w / 2, 100 - h}, {x + w + 3, 112 - h}}, lit(wall, 0.7f));
    // The bounds keep windows inside the wall: the last row starts above 104 and so ends above
    // 111, over the base at 112, and wx leaves more than 2 px of wall on the right.
    for (float wy = 118 - h; wy < 104; wy += 12)
      for (float wx = x + 5; wx < x + w - 8; wx += 11)
        if (rnd.unit() < 0.6f) c.rect(wx, wy, wx + 6, wy + 7, hex(0xffd77a));
    x += w + 4;
  }
  for (int tx = 0; tx < c.width(); tx += 32) {
    Canvas slab(kTile, kTile);
    draw_floor_tile(slab, (tx / 32) % 16);
    // A 64 px slab halved about its centre fills 16 to 48 of its canvas, hence the -16. The two
    // rows cover 112 to 144 and 144 to 176; below that, the border's 4 px finish a 180 px panel.
    c.draw(slab.transformed(0, 0.5f, 0.5f, {32, 32}), tx - 16, 112 - 16);
    c.draw(slab.transformed(0, 0.5f, 0.5f, {32, 32}), tx - 16, 144 - 16);
  }
}

// A jagged crack across the road with dust puffs.
void crack(Canvas& c) {
  const Colour dark = hex(0x1a1018);
  c.path({{40, 150}, {90, 138}, {120, 152}, {170, 130}, {205, 148}, {260, 128}, {300, 142}}, 5, dark);
  for (float px : {70.f, 150.f, 230.f, 285.f}) {
    c.ellipse(px, 132, 14, 8, hex(0xc8b8a0, 0.7f));
    c.ellipse(px + 8, 126, 9, 6, hex(0xe0d4c0, 0.6f));
  }
}

void speech_mark(Canvas& c, Point at, bool question) {
  c.ellipse(at.x, at.y, 13, 13, hex(0xffffff), Shade::flat);
  // The tail's tip lies 8 px left of the centre and 20 px below it, so a mark belongs above and to
  // the right of its speaker, as with the hero at (80, 130) and his mark at (102, 66).
  c.polygon({{at.x - 5, at.y + 9}, {at.x + 3, at.y + 9}, {at.x - 8, at.y + 20}}, hex(0xffffff));
  if (question)
    glyph_question(c, {at.x - 7, at.y - 8}, 15, 3.5f, hex(0x2a6fd6));
  else
    glyph_exclamation(c, {at.x - 7, at.y - 8}, 15, 3.5f, hex(0xd63a2a));
}

// The comic's border: a thick dark frame with a light inner rim.
void comic_frame(Canvas& c) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const Colour ink = hex(0x14101c), rim = hex(0xfff4d6);
  c.rect(0, 0, w, 4, ink);
  c.rect(0, h - 4, w, h, ink);
  c.rect(0, 0, 4, h, ink);
  c.rect(w - 4, 0, w, h, ink);
  // The rim follows just the top and left edges, directly inside the 4 px of ink.
  c.rect(4, 4, w - 4, 5, rim);
  c.rect(4, 4, 5, h - 4, rim);
}

void quake(Canvas& c) {
  street(c, 0x3b2a55, 0xd9825a);
  crack(c);
  stamp(c, [](Canvas& t) { draw_enemy_tile(t, EnemyKind::mops, kEnemyWalk); }, 118, 128, 1.1f);
  stamp(c, [](Canvas& t) { draw_enemy_tile(t, EnemyKind::spider, kEnemyWalk); }, 212, 122, 1.1f);
  stamp(c, [](Canvas& t) { draw_enemy_tile(t, EnemyKind::mops, kEnemyAlarmed); }, 268, 140, 0.9f);
  // Shake lines round the panel's edge.
  for (float y : {30.f, 60.f, 90.f}) {
    // The x values mirror each other across a 320 px panel (10 and 310, 22 and 298), while both
    // strokes slant up to the right.
    c.line({10, y}, {22, y - 6}, 2, hex(0xffffff, 0.8f));
    c.line({310, y}, {298, y + 6}, 2, hex(0xffffff, 0.8f));
  }
  speech_mark(c, {170, 40}, false);
}

void people(Canvas& c) {
  street(c, 0x24304f, 0x7a6a8c);
  // A broken wall keeps two survivors in; the hero looks on.
  for (int i = 0; i < 4; ++i) {
    Canvas wall(kTile, kTile);
    draw_wall_tile(wall, i);
    // At 0.75 a wall is 48 px wide but the step is 36, so neighbours overlap by 12 px and leave no
    // gap. The fourth runs past the right edge.
    c.draw(wall.transformed(0, 0.75f, 0.75f, {32, 32}), 168 + i * 36, 92);
  }
  // Stamped after the walls, whose area the survivors overlap; the other way round the walls would
  // cover part of them.
  stamp(c, [](Canvas& t) { draw_victim_tile(t, kVictimStand); }, 214, 100, 1);
  stamp(c, [](Canvas& t) { draw_victim_tile(t, kVictimStand); }, 254, 104, 1);
  speech_mark(c, {236, 48}, false);
  stamp(c, [](Canvas& t) { draw_hero_tile(t, kHeroStand, 0); }, 80, 130, 1.5f);
  speech_mark(c, {102, 66}, true);
}

void copter(Canvas& c) {
  street(c, 0x5ba7e0, 0xf6d98a);
  {
    Canvas pad(kTile, kTile);
    draw_mark_tile(pad, Mark::evacuation_point);
    // Squashed to half as high as it is wide, so that the mark seems to lie on the ground. Its
    // centre, 180 + 32 = 212, is the copter's x, and it is drawn first to stay beneath.
    c.draw(pad.transformed(0, 1.6f, 0.8f, {32, 32}), 180, 106);
  }
  stamp(c, [](Canvas& t) { draw_copter_tile(t, 0); }, 212, 96, 1, 128);
  stamp(c, [](Canvas& t) { draw_hero_tile(t, kHeroCheer, 0); }, 92, 136, 1.2f);
  stamp(c, [](Canvas& t) { draw_victim_tile(t, kVictimCheer); }, 140, 140, 1.1f);
  sparkle(c, {270, 40}, 10, hex(0xffffff));
  sparkle(c, {292, 64}, 6, hex(0xffffff));
}


// A walled back yard in the gloom: grey walls, a doorway, slabs.
void yard(Canvas& c, uint32_t sky_top, uint32_t sky_low) {
  for (int y = 0; y < c.height(); ++y)
    c.rect(0, static_cast<float>(y), static_cast<float>(c.width()), static_cast<float>(y + 1),
           mix(hex(sky_top), hex(sky_low), static_cast<float>(y) / 90.f));
  for (int tx = 0; tx < c.width(); tx += 32)
    for (int ty = 112; ty < c.height(); ty += 32) {
      Canvas slab(kTile, kTile);
      // Adding the row shifts the tile number by one per row (3, 4, 5 down the left edge), so a
      // column does not repeat one number.
      draw_floor_tile(slab, (tx / 32 + ty / 32) % 16);
      c.draw(slab.transformed(0, 0.5f, 0.5f, {32, 32}), tx - 16, ty - 16);
    }
  for (int i = 0; i * 40 < c.width(); ++i) {
    // Walls are 48 px wide at a step of 40. Leaving out the fifth opens a gap from 164, where the
    // fourth ends, to 196, where the sixth begins, and the backdrop shows through.
    if (i == 4) continue;  // the doorway
    Canvas wall(kTile, kTile);
    draw_wall_tile(wall, i % 4);
    c.draw(wall.transformed(0, 0.75f, 0.75f, {32, 32}), i * 40 - 12, 58);
  }
}

// Pipes along the top of the yard's wall, one of them open at `mouth`.
void pipes(Canvas& c, float mouth) {
  const Colour iron = hex(0x5d6b73), dark = hex(0x1c2226);
  c.rect(0, 14, static_cast<float>(c.width()), 26, iron, Shade::round);
  // The down pipe starts at 20, inside the main pipe's 14 to 26, so the joint has no seam. The
  // dark ellipse goes on afterwards to open its lower end.
  c.rect(mouth - 9, 20, mouth + 9, 48, iron, Shade::round);
  c.ellipse(mouth, 48, 11, 5, dark);
  for (float x = 30; x < c.width(); x += 70) c.rect(x, 12, x + 6, 28, lit(iron, 0.7f));
}

// "Z z" over a sleeper.
void snore(Canvas& c, Point at) {
  glyph_z(c, at, 14, 3, hex(0xffffff));
  glyph_z(c, {at.x + 16, at.y - 14}, 9, 2.5f, hex(0xffffff, 0.8f));
}

// Speed lines behind something falling fast.
void falling_lines(Canvas& c, Point at, float spread) {
  // Five strokes, drawing in to 0.8 of their spread towards the faller. The spread must be above
  // zero: it also sets the step, and a step of zero would never end the loop.
  for (float dx = -spread; dx <= spread; dx += spread / 2)
    c.line({at.x + dx, at.y - 50}, {at.x + dx * 0.8f, at.y - 18}, 2, hex(0xffffff, 0.75f));
}

void gumster_nap(Canvas& c) {
  yard(c, 0x2b2338, 0x5a4a66);
  stamp(c, [](Canvas& t) { draw_gumster_tile(t, kGumsterAsleep); }, 172, 104, 1.9f);
  snore(c, {196, 40});
  for (int i = 0; i < 2; ++i)
    stamp(c, [](Canvas& t) { draw_prop_tile(t, Prop::cactus); }, 262.f + i * 30, 138.f - i * 8, 0.9f);
}

void gumster_pipes(Canvas& c) {
  yard(c, 0x1f2a36, 0x46586a);
  // The mouth's x is also the x of the eye stamped below; move the two together. The pipe comes
  // first so that the eye covers its dark opening.
  pipes(c, 96);
  // The eye peeps out of the pipe's mouth and looks down at the drain.
  stamp(c, [](Canvas& t) { draw_enemy_tile(t, EnemyKind::eye, kEnemyAlarmed); }, 96, 64, 1.3f);
  {
    Canvas drain(kTile, kTile);
    draw_eye_drain_tile(drain, 0);
    c.draw(drain.transformed(0, 1.2f, 0.6f, {32, 32}), 210, 126);
  }
  speech_mark(c, {130, 40}, true);
  c.path({{118, 90}, {170, 118}, {220, 144}}, 2, hex(0xffffff, 0.5f));
}

void gumster_drop(Canvas& c) {
  yard(c, 0x3a2236, 0x8a4a5a);
  pipes(c, 110);
  // Drawn before the eye, which then hides the strokes' lower ends. The x of 110 is shared by the
  // pipe's mouth, the strokes and the eye.
  falling_lines(c, {110, 92}, 14);
  stamp(c, [](Canvas& t) { draw_enemy_tile(t, EnemyKind::eye, kEnemyFall); }, 110, 96, 1.2f);
  stamp(c, [](Canvas& t) { draw_gumster_tile(t, kGumsterAwake); }, 206, 112, 1.8f);
  speech_mark(c, {236, 40}, false);
  for (float y : {70.f, 100.f}) {
    c.line({168, y}, {156, y - 6}, 2, hex(0xffffff, 0.8f));
    c.line({246, y}, {258, y - 6}, 2, hex(0xffffff, 0.8f));
  }
}

// The town from above at night: dark roofs, a few lit windows, stars.
void town_below(Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    c.rect(0, static_cast<float>(y), static_cast<float>(c.width()), static_cast<float>(y + 1),
           mix(hex(0x0f1430), hex(0x3a3160), static_cast<float>(y) / 180.f));
  // One seed serves the stars and then the roofs, so a change to the number of stars also changes
  // the skyline. flight() and jump() get the same town.
  SeededRandom rnd(46);
  for (int i = 0; i < 40; ++i) {
    const float x = rnd.unit() * 320, y = rnd.unit() * 80;
    c.rect(x, y, x + 1.5f, y + 1.5f, hex(0xfff6d0, 0.5f + 0.5f * rnd.unit()));
  }
  float x = -10;
  while (x < c.width()) {
    const float w = 26 + rnd.unit() * 22, h = 18 + rnd.unit() * 26;
    const Colour roof = mix(hex(0x2a2440), hex(0x3d3352), rnd.unit());
    c.rect(x, 180 - h, x + w, 180, roof, Shade::round);
    if (rnd.unit() < 0.7f) c.rect(x + w / 3, 186 - h, x + w / 3 + 5, 192 - h, hex(0xffd77a));
    x += w + 2;
  }
}

void flight(Canvas& c) {
  town_below(c);
  // The moon, and the copter with the hero in its open door.
  c.ellipse(262, 38, 20, 20, hex(0xf6f0d0), Shade::flat);
  // A second disc in the sky's top colour, shifted right and up, cuts the moon to a crescent. It
  // has to follow the colour at the top of town_below's gradient, or the bite shows as a patch.
  c.ellipse(270, 32, 17, 17, hex(0x0f1430, 0.85f), Shade::flat);
  stamp(c, [](Canvas& t) { draw_copter_tile(t, 1); }, 132, 70, 1.2f, 128);
  stamp(c, [](Canvas& t) { draw_hero_tile(t, kHeroStand, 0); }, 150, 84, 0.7f);
  for (float y : {46.f, 58.f}) c.line({40, y}, {70, y}, 2, hex(0xffffff, 0.5f));
}

void yard_below(Canvas& c) {
  yard(c, 0x141a30, 0x2f3456);
  // The survivor waves; the slime prowls on the far side of the wall.
  stamp(c, [](Canvas& t) { draw_victim_tile(t, kVictimCheer); }, 104, 132, 1.4f);
  speech_mark(c, {128, 84}, false);
  stamp(c, [](Canvas& t) { draw_enemy_tile(t, EnemyKind::mops, kEnemyWalk); }, 250, 50, 1.2f);
  {
    Canvas pad(kTile, kTile);
    draw_mark_tile(pad, Mark::evacuation_point);
    c.draw(pad.transformed(0, 1.2f, 0.6f, {32, 32}), 196, 128);
  }
}

void jump(Canvas& c) {
  town_below(c);
  // Down he goes, head first past the copter's skids.
  stamp(c, [](Canvas& t) { draw_copter_tile(t, 0); }, 250, 22, 0.9f, 128);
  falling_lines(c, {150, 104}, 20);
  // Turned 160 degrees, the knocked-back frame is nearly upside down. It shares its centre with
  // the falling lines and covers their lower ends.
  stamp(c, [](Canvas& t) { draw_hero_tile(t, kHeroKnockedBack, 0); }, 150, 104, 1.6f, kTile, 160);
  speech_mark(c, {196, 86}, false);
}

}  // namespace

void draw_cutscene_panel(Canvas& tile, CutscenePanel panel) {
  // There is no default: a new enumerator needs its own case here, and a value without one gets
  // nothing but the border.
  switch (panel) {
    case CutscenePanel::lvl_1_quake: quake(tile); break;
    case CutscenePanel::lvl_1_people: people(tile); break;
    case CutscenePanel::lvl_1_copter: copter(tile); break;
    case CutscenePanel::lvl_24_nap: gumster_nap(tile); break;
    case CutscenePanel::lvl_24_pipes: gumster_pipes(tile); break;
    case CutscenePanel::lvl_24_drop: gumster_drop(tile); break;
    case CutscenePanel::lvl_46_flight: flight(tile); break;
    case CutscenePanel::lvl_46_yard: yard_below(tile); break;
    case CutscenePanel::lvl_46_jump: jump(tile); break;
  }
  comic_frame(tile);
}

void draw_tutor_hand_tile(Canvas& tile, int) {
  // The hand is built on its own canvas, so the outline is worked out from the hand and ring
  // alone, whatever the tile already holds.
  Canvas art(tile.width(), tile.height());
  const Colour glove = hex(0xfafaf4), cuff = hex(0x2fa7d8);
  // The ring comes first so that the finger, which ends at (24, 54), lies over it.
  art.ring(24, 56, 10, 5, 2.5f, hex(0xffe066));
  art.rounded_rect(18, 4, 46, 16, 4, cuff, Shade::round);
  art.rounded_rect(16, 14, 48, 38, 9, glove, Shade::round);
  // Two folded fingers: they reach down to 41, 3 px below the edge of the hand at 38.
  for (float x : {29.0f, 38.0f}) art.ellipse(x + 3, 37, 4.5f, 4, glove);
  art.line({24, 34}, {24, 54}, 8, glove, Shade::round);
  art.line({46, 22}, {52, 30}, 7, glove, Shade::round);
  art.outline(0.45f);
  tile.draw(art);
}

}  // namespace grimstep::assets

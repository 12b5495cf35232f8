#include "tools/asset_gen/draw_cutscenes.h"

#include "tools/asset_gen/art_parts.h"
#include "tools/asset_gen/draw_enemies.h"
#include "tools/asset_gen/draw_marks.h"
#include "tools/asset_gen/draw_people.h"
#include "tools/asset_gen/draw_props.h"
#include "tools/asset_gen/draw_terrain.h"
#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

namespace {

constexpr int kTile = 64;
// Hero frames used in the strip: standing, and knocked back by the quake.
constexpr int kHeroStand = 1;
constexpr int kHeroCheer = 13;
constexpr int kVictimStand = 0;
constexpr int kVictimCheer = 13;
constexpr int kEnemyWalk = 1;
constexpr int kEnemyAlarmed = 5;

// A sprite of a sheet's tile drawn by `draw`, scaled and laid at (x, y).
template <class Draw>
void stamp(Canvas& panel, Draw draw, float x, float y, float scale = 1, int side = kTile) {
  Canvas tile(side, side);
  draw(tile);
  const Canvas big = tile.transformed(0, scale, scale, {side / 2.f, side / 2.f});
  panel.draw(big, static_cast<int>(x - side / 2.f), static_cast<int>(y - side / 2.f));
}

// A town street at dusk: sky, houses with lit windows, a slab road.
void street(Canvas& c, uint32_t sky_top, uint32_t sky_low) {
  for (int y = 0; y < c.height(); ++y)
    c.rect(0, static_cast<float>(y), static_cast<float>(c.width()), static_cast<float>(y + 1),
           mix(hex(sky_top), hex(sky_low), static_cast<float>(y) / 110.f));
  SeededRandom rnd(17);
  float x = -6;
  while (x < c.width()) {
    const float w = 34 + rnd.unit() * 26, h = 36 + rnd.unit() * 34;
    const Colour wall = mix(hex(0x4d3f5a), hex(0x6a5a63), rnd.unit());
    c.rect(x, 112 - h, x + w, 112, wall, Shade::round);
    c.polygon({{x - 3, 112 - h}, {x + w / 2, 100 - h}, {x + w + 3, 112 - h}}, lit(wall, 0.7f));
    for (float wy = 118 - h; wy < 104; wy += 12)
      for (float wx = x + 5; wx < x + w - 8; wx += 11)
        if (rnd.unit() < 0.6f) c.rect(wx, wy, wx + 6, wy + 7, hex(0xffd77a));
    x += w + 4;
  }
  for (int tx = 0; tx < c.width(); tx += 32) {
    Canvas slab(kTile, kTile);
    draw_floor_tile(slab, (tx / 32) % 16);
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
    c.draw(wall.transformed(0, 0.75f, 0.75f, {32, 32}), 168 + i * 36, 92);
  }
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
    c.draw(pad.transformed(0, 1.6f, 0.8f, {32, 32}), 180, 106);
  }
  stamp(c, [](Canvas& t) { draw_copter_tile(t, 0); }, 212, 96, 1, 128);
  stamp(c, [](Canvas& t) { draw_hero_tile(t, kHeroCheer, 0); }, 92, 136, 1.2f);
  stamp(c, [](Canvas& t) { draw_victim_tile(t, kVictimCheer); }, 140, 140, 1.1f);
  sparkle(c, {270, 40}, 10, hex(0xffffff));
  sparkle(c, {292, 64}, 6, hex(0xffffff));
}

}  // namespace

void draw_cutscene_panel(Canvas& tile, CutscenePanel panel) {
  switch (panel) {
    case CutscenePanel::lvl_1_quake: quake(tile); break;
    case CutscenePanel::lvl_1_people: people(tile); break;
    case CutscenePanel::lvl_1_copter: copter(tile); break;
  }
  comic_frame(tile);
}

void draw_tutor_hand_tile(Canvas& tile, int) {
  Canvas art(tile.width(), tile.height());
  const Colour glove = hex(0xfafaf4), cuff = hex(0x2fa7d8);
  art.ring(24, 56, 10, 5, 2.5f, hex(0xffe066));
  art.rounded_rect(18, 4, 46, 16, 4, cuff, Shade::round);
  art.rounded_rect(16, 14, 48, 38, 9, glove, Shade::round);
  for (float x : {29.0f, 38.0f}) art.ellipse(x + 3, 37, 4.5f, 4, glove);
  art.line({24, 34}, {24, 54}, 8, glove, Shade::round);
  art.line({46, 22}, {52, 30}, 7, glove, Shade::round);
  art.outline(0.45f);
  tile.draw(art);
}

}  // namespace grimstep::assets

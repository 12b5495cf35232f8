/*
 * Turns an enemy kind and a frame number into a monster tile in two steps. The frame first becomes
 * a Look, which the kind's painter reads to place limbs, eyes and mouth on an empty canvas; then
 * the finished drawing is tilted, stretched or tinted as a whole. Legs, sucker bodies, tentacles
 * and kraken heads are shared helpers, which is how the mixed kinds are put together. Painters use
 * fixed coordinates on a 64-unit grid, with y growing downwards and the ground near y 56, and
 * nothing is kept between calls.
 */
#include "tools/asset_gen/draw_enemies.h"

#include <cmath>
#include <vector>

#include "tools/asset_gen/art_parts.h"
#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

namespace {

enum class EyeState { open, wide, shut, crossed };

// What the pose asks of a monster's own drawing.
struct Look {
  // draw_enemy_tile sets this to 1 for the walk frame and leaves it at 0 otherwise.
  float step = 0;  // -1 to 1: legs, strands and tentacles swing
  bool attack = false;
  EyeState eyes = EyeState::open;
};

const Colour kInk = hex(0x140c10);

// The iris colour matters just for the open and wide states; shut and crossed eyes are ink strokes
// and return early.
void monster_eye(Canvas& c, Point at, float r, Colour iris, EyeState state) {
  switch (state) {
    case EyeState::shut:
      c.line({at.x - r, at.y}, {at.x + r, at.y + 0.5f}, 1.5f, kInk);
      return;
    case EyeState::crossed:
      c.line({at.x - r * 0.8f, at.y - r * 0.8f}, {at.x + r * 0.8f, at.y + r * 0.8f}, 1.5f, kInk);
      c.line({at.x - r * 0.8f, at.y + r * 0.8f}, {at.x + r * 0.8f, at.y - r * 0.8f}, 1.5f, kInk);
      return;
    case EyeState::open:
    case EyeState::wide: {
      const float size = state == EyeState::wide ? r * 1.25f : r;
      c.ellipse(at.x, at.y, size, size * 1.1f, hex(0xfaf6ec), Shade::flat);
      // A wide eye grows its white while its pupil shrinks: with r 4 the white goes from 4 to 5
      // and the pupil from 2.4 to 1.6.
      const float pupil = state == EyeState::wide ? r * 0.4f : r * 0.6f;
      // Shifting the pupil left by 0.35 of the size makes the monster look the way it faces.
      c.ellipse(at.x - size * 0.35f, at.y + size * 0.1f, pupil, pupil * 1.15f, iris, Shade::flat);
      c.rect(at.x - size * 0.35f - 0.5f, at.y - size * 0.45f, at.x - size * 0.35f + 0.7f,
             at.y - size * 0.2f, hex(0xffffff));
      return;
    }
  }
}

// A toothy mouth, open wide when attacking.
void monster_mouth(Canvas& c, Point at, float width, bool open) {
  if (!open) {
    c.line({at.x - width / 2, at.y}, {at.x + width / 2, at.y + 1}, 1.5f, kInk);
    return;
  }
  c.ellipse(at.x, at.y + 1, width / 2, width / 3, hex(0x4a0c18), Shade::flat);
  // The number of teeth follows from the width, one every 3 units. Width 12 at x 29 gives teeth at
  // 24.5, 27.5, 30.5 and 33.5.
  for (float x = at.x - width / 2 + 1.5f; x < at.x + width / 2 - 1; x += 3)
    c.polygon({{x - 1.2f, at.y - width / 3 + 1.5f},
               {x + 1.2f, at.y - width / 3 + 1.5f},
               {x, at.y - width / 3 + 4}},
              hex(0xf4f0e0));
}

// Eight jointed legs from a body at `hub`, knees high, feet on the ground.
// The far legs are darker and drawn first.
void spider_legs(Canvas& c, Point hub, float span, Colour colour, float step, bool near_side) {
  // Feet are tied to this height and not to the hub, so a body can sit higher or lower without
  // lifting its feet.
  const float ground = 56;
  const Colour tone = near_side ? colour : lit(colour, 0.72f);
  for (int i = 0; i < 4; ++i) {
    const float spread = (i - 1.5f) / 1.5f;  // -1 front to 1 back
    // Neighbouring legs swing opposite ways, and the far side is offset by one so that it moves
    // against the near side. At step 1 the first near leg swings by 3 and the first far leg by -3.
    const float swing = ((i + (near_side ? 0 : 1)) % 2 == 0 ? step : -step) * 3;
    const Point root{hub.x + spread * 5, hub.y};
    // The knee takes half the swing, so the foot travels farther than the knee. Outer knees rise 9
    // above the hub and inner ones 11.
    const Point knee{hub.x + spread * span * 0.7f + swing * 0.5f,
                     hub.y - 9 - (1 - std::abs(spread)) * 3};
    // Far feet stand 2 to the right and 2 higher than near ones, which gives the body depth.
    const Point foot{hub.x + spread * span + swing + (near_side ? -2 : 2),
                     ground - (near_side ? 0 : 2)};
    c.path({root, knee, foot}, 2.6f, tone, Shade::round);
  }
}

void paint_mops(Canvas& c, const Look& l) {
  // The generator starts afresh on each call and the number of draws doesn't depend on the look,
  // so the strands keep their tones and jitter in all frames. A draw made for some poses alone
  // would make the fur flicker between them.
  SeededRandom rng = SeededRandom::for_name("mops strands");
  const Colour fur = hex(0x9b59d0);
  c.ellipse(32, 36, 18, 17, fur);
  for (float x = 15.5f; x <= 48.5f; x += 2.4f) {
    const float tone = 0.78f + 0.3f * rng.unit();
    // Sway grows to the right: at step 1 it adds almost nothing at x 15.5 and about 3.8 at the
    // last strand, before the jitter.
    const float sway = l.step * (x - 15) * 0.12f + rng.signed_unit();
    c.line({x, 40}, {x + sway - 1, 55 + rng.range(-1.5f, 1.5f)}, 3.2f, lit(fur, tone));
  }
  monster_eye(c, {25, 31}, 3.6f, kInk, l.eyes);
  monster_eye(c, {34, 30}, 3.2f, kInk, l.eyes);
  // The fringe is drawn after the eyes so that it hangs over their tops.
  for (float x = 19; x <= 44; x += 2.6f) {
    const float tone = 0.9f + 0.35f * rng.unit();
    c.line({x, 20.5f + std::abs(x - 31) * 0.25f}, {x - 1 + rng.signed_unit(), 27 + rng.range(0, 2)},
           2.8f, lit(fur, tone));
  }
  monster_mouth(c, {29, 41}, l.attack ? 12 : 7, l.attack);
}

void sucker_body(Canvas& c, Point centre, float rx, float ry, Colour skin, const Look& l) {
  // Moving the centre down by as much as the height radius shrinks keeps the bottom still while
  // the top sinks by 3. For centre y 39 and radius 16 the bottom stays at 55 and the top goes from
  // 23 to 26.
  const float squash = l.step != 0 ? 1.5f : 0;
  c.ellipse(centre.x, centre.y + squash, rx + squash, ry - squash, skin);
  c.ellipse(centre.x - rx * 0.15f, centre.y + ry * 0.35f, rx * 0.55f, ry * 0.45f, lit(skin, 1.25f),
            Shade::flat);
  // Eyes on short stalks above the head.
  for (float dx : {-4.f, 3.f}) {
    const Point top{centre.x + dx, centre.y - ry - 4};
    // The stalks start 3 below the resting top, which is just where the top lies in the squashed
    // pose, so they never come loose from the body.
    c.line({centre.x + dx * 0.6f, centre.y - ry + 3}, top, 2.2f, lit(skin, 0.85f));
    monster_eye(c, top, 2.6f, kInk, l.eyes);
  }
  // The sucker mouth on the front: a fleshy ring with a dark centre.
  const float r = l.attack ? rx * 0.68f : rx * 0.5f;
  const Point mouth{centre.x - rx * 0.72f, centre.y - ry * 0.05f};
  c.ellipse(mouth.x, mouth.y, r, r * 1.1f, hex(0xd05070));
  c.ellipse(mouth.x, mouth.y, r * 0.55f, r * 0.62f, hex(0x3a0614), Shade::flat);
  for (int i = 0; i < 8; ++i) {
    // Eight teeth, 45 degrees apart, sit at the edge of the dark centre.
    const Point p = on_circle(mouth, r * 0.62f, i * 45.f);
    c.ellipse(p.x, p.y, 0.9f, 0.9f, hex(0xfff4e0), Shade::flat);
  }
}

void paint_sucker(Canvas& c, const Look& l) {
  const Colour skin = hex(0x8bd33a);
  c.ellipse(33, 55, 16, 3, lit(skin, 0.7f), Shade::flat);  // the slime it sits in
  sucker_body(c, {34, 39}, 14, 16, skin, l);
}

void paint_sucker_spider(Canvas& c, const Look& l) {
  const Colour skin = hex(0x36c2a8), legs = hex(0x1f5a4e);
  // Both sides of legs go behind the small body, which would vanish under them.
  spider_legs(c, {33, 38}, 20, legs, l.step, false);
  spider_legs(c, {33, 38}, 20, legs, l.step, true);
  sucker_body(c, {33, 30}, 11, 11, skin, l);
}

// Far legs go behind the body and near legs over it, unlike in the two mixed spiders, where both
// sets lie behind.
void paint_spider(Canvas& c, const Look& l) {
  const Colour shell = hex(0x3a2a3e), legs = hex(0x2a1e2c);
  spider_legs(c, {33, 38}, 24, legs, l.step, false);
  c.ellipse(40, 35, 13, 11, shell);
  c.polygon({{37, 30}, {43, 30}, {40, 35}}, hex(0xe0282c));
  c.polygon({{40, 35}, {37, 40}, {43, 40}}, hex(0xe0282c));
  // Head, eyes and fangs all add this offset, so they lunge left together while the abdomen and
  // legs stay put.
  const float lunge = l.attack ? -3 : 0;
  c.ellipse(25 + lunge, 39, 8.5f, 7.5f, lit(shell, 1.1f));
  // These eyes bypass monster_eye: shut and crossed both just turn the dots to ink, and wide
  // stretches them sideways.
  for (Point e :
       std::vector<Point>{{20, 36}, {23.5f, 35}, {27, 35.5f}, {21.5f, 39}, {25.5f, 38.5f}})
    c.ellipse(e.x + lunge, e.y, l.eyes == EyeState::wide ? 1.7f : 1.3f, 1.3f,
              l.eyes == EyeState::shut || l.eyes == EyeState::crossed ? kInk : hex(0xff3a3a),
              Shade::flat);
  const float open = l.attack ? 3 : 0;
  c.line({20 + lunge, 44}, {18 + lunge - open, 49}, 2, hex(0xe8e0d0));
  c.line({24 + lunge, 45}, {24 + lunge + open * 0.3f, 50}, 2, hex(0xe8e0d0));
  spider_legs(c, {33, 38}, 24, legs, l.step, true);
}

// A curling tentacle from `root`, `length` long, swinging with `phase`.
void tentacle(Canvas& c, Point root, float length, float curl, float phase, float width,
              Colour skin) {
  std::vector<Point> points;
  for (int j = 0; j <= 6; ++j) {
    const float t = j / 6.f;
    // The factor t makes the bend zero at the root, so the tentacle stays attached whatever its
    // phase; a negative curl mirrors it.
    const float bend = std::sin(t * 2.6f + phase) * curl * t;
    points.push_back({root.x + bend, root.y + t * length});
  }
  for (size_t j = 1; j < points.size(); ++j)
    c.line(points[j - 1], points[j], width * (1 - 0.6f * j / points.size()), skin, Shade::round);
  // Suckers sit at points 1, 3 and 5, leaving the root and the tip bare.
  for (size_t j = 1; j + 1 < points.size(); j += 2)
    c.ellipse(points[j].x - 1, points[j].y, 0.9f, 0.9f, lit(skin, 1.5f), Shade::flat);
}

void kraken_head(Canvas& c, Point centre, float rx, float ry, Colour skin, const Look& l) {
  c.ellipse(centre.x, centre.y, rx, ry, skin);
  c.ellipse(centre.x + rx * 0.4f, centre.y - ry * 0.5f, 2.2f, 1.8f, lit(skin, 1.3f), Shade::flat);
  c.ellipse(centre.x + rx * 0.1f, centre.y - ry * 0.7f, 1.6f, 1.3f, lit(skin, 1.3f), Shade::flat);
  const float er = rx * 0.22f;
  for (float dx : {-0.42f, 0.12f}) {
    const Point e{centre.x + dx * rx, centre.y + ry * 0.2f};
    // Open and wide eyes are the kraken's own, yellow with a flat bar for a pupil; monster_eye
    // draws the other two states.
    if (l.eyes == EyeState::open || l.eyes == EyeState::wide) {
      c.ellipse(e.x, e.y, er * (l.eyes == EyeState::wide ? 1.3f : 1), er, hex(0xffd23a),
                Shade::flat);
      c.rect(e.x - er * 0.8f, e.y - 0.8f, e.x + er * 0.5f, e.y + 0.8f, kInk);
    } else {
      monster_eye(c, e, er, kInk, l.eyes);
    }
  }
}

void paint_kraken(Canvas& c, const Look& l) {
  const Colour skin = hex(0xe0508a);
  const float phase = l.step * 1.2f;
  for (int k = 0; k < 6; ++k) {
    const float x = 18 + k * 5.5f;
    // The two leftmost tentacles reach forward in an attack: curl -12 with phase 0 bends them
    // left, by about 6 at the tip. The others alternate in curl and shade and are offset in phase
    // by k, so they don't move in step.
    const bool front = k < 2 && l.attack;
    if (front)
      tentacle(c, {x, 38}, 14, -12, 0, 5, lit(skin, 0.9f));
    else
      tentacle(c, {x, 38}, 17, (k % 2 ? 5 : -5), phase + k, 5.5f, lit(skin, k % 2 ? 0.85f : 1));
  }
  kraken_head(c, {32, 27}, 17, 15, skin, l);
  if (l.attack) monster_mouth(c, {27, 37}, 8, true);
}

// Layers run from back to front: both sets of legs, the tentacles, the head, then the mouth if
// attacking.
void paint_kraken_spider(Canvas& c, const Look& l) {
  const Colour skin = hex(0xf07a2e), legs = hex(0x4a1e10);
  spider_legs(c, {32, 38}, 22, legs, l.step, false);
  spider_legs(c, {32, 38}, 22, legs, l.step, true);
  for (int k = 0; k < 4; ++k)
    tentacle(c, {24.f + k * 5, 38}, 9, k % 2 ? 3 : -3, l.step + k, 3.5f, lit(skin, 0.85f));
  kraken_head(c, {32, 29}, 13, 12, skin, l);
  if (l.attack) monster_mouth(c, {27, 37}, 7, true);
}

void paint_exploder(Canvas& c, const Look& l) {
  const Colour skin = hex(0xf7b731);
  // The swell applies to the body ellipse alone; cracks, face and fuse keep their places and are
  // drawn over it.
  const float swell = l.attack ? 2.5f : 0;
  c.ellipse(25 + l.step * 2, 54, 5, 3, lit(skin, 0.7f));
  c.ellipse(39 - l.step * 2, 54, 5, 3, lit(skin, 0.7f));
  c.ellipse(32, 36, 18 + swell, 17 + swell, skin);
  const Colour crack = l.attack ? hex(0xfff6c0) : hex(0xff4a1e);
  c.path({{41, 22}, {44, 28}, {41, 32}, {46, 38}}, 1.8f, crack);
  c.path({{22, 44}, {27, 47}, {25, 51}}, 1.8f, crack);
  c.path({{38, 45}, {42, 48}, {46, 46}}, 1.8f, crack);
  for (Point p : std::vector<Point>{{38, 26}, {45, 42}, {20, 33}})
    c.ellipse(p.x, p.y, 2, 2, lit(skin, 1.35f), Shade::flat);
  monster_eye(c, {25, 33}, 3.4f, kInk, l.eyes);
  monster_eye(c, {34, 32}, 3.0f, kInk, l.eyes);
  // Angry brows.
  c.line({21, 27.5f}, {28, 29.5f}, 2, kInk);
  c.line({31, 28.5f}, {37, 27}, 2, kInk);
  // The mouth is open in every pose; an attack just widens it from 8 to 13.
  monster_mouth(c, {29, 42}, l.attack ? 13 : 8, true);
  // The short fuse on top, always sparking.
  c.line({33, 19}, {36, 14}, 2, hex(0x5a4a3a));
  sparkle(c, {37, 12.5f}, 4, hex(0xfff0a0));
}

void paint_eye(Canvas& c, const Look& l) {
  const Colour flesh = hex(0xc8506a);
  c.ellipse(32, 54, 11, 4, lit(flesh, 0.8f));
  // Sway moves the middle of the stalk alone, so its foot and the eyeball stay where they are.
  c.path({{32, 54}, {34 + l.step * 2, 46}, {32, 38}}, 7, flesh, Shade::round);
  c.ellipse(32, 27, 15, 15, hex(0xf2eee4));
  c.path({{44, 22}, {40, 25}, {41, 29}}, 1, hex(0xd83a3a));
  c.path({{38, 38}, {36, 34}, {39, 31}}, 1, hex(0xd83a3a));
  c.path({{22, 17}, {25, 20}}, 1, hex(0xd83a3a));
  if (l.eyes == EyeState::shut || l.eyes == EyeState::crossed) {
    // The lid covers the upper half, down to y 27 where the shut line runs. Its radius of 15.5
    // against the ball's 15 keeps a white rim from showing, and the return skips the iris.
    c.clip(0, 0, 64, 27);
    c.ellipse(32, 27, 15.5f, 15.5f, flesh);
    c.unclip();
    monster_eye(c, {27, 27}, 6, kInk, l.eyes);
    return;
  }
  const float iris = l.eyes == EyeState::wide ? 8 : 6.5f;
  c.ellipse(26, 28, iris, iris, l.attack ? hex(0xe02a2a) : hex(0x3a7bd5), Shade::flat);
  // Attacking narrows the round pupil to an upright slit, 1.8 by 3.6.
  c.ellipse(25, 28, l.attack ? 1.8f : 3.2f, l.attack ? 3.6f : 3.2f, kInk, Shade::flat);
  c.ellipse(23.5f, 25.5f, 1.4f, 1.4f, hex(0xffffff), Shade::flat);
}

void paint_enemy(Canvas& c, EnemyKind kind, const Look& l) {
  // There is no default case, so a new kind needs its own case here or its tile shows a shadow
  // with no monster.
  switch (kind) {
    case EnemyKind::mops:
      paint_mops(c, l);
      break;
    case EnemyKind::sucker:
      paint_sucker(c, l);
      break;
    case EnemyKind::sucker_spider:
      paint_sucker_spider(c, l);
      break;
    case EnemyKind::spider:
      paint_spider(c, l);
      break;
    case EnemyKind::kraken:
      paint_kraken(c, l);
      break;
    case EnemyKind::kraken_spider:
      paint_kraken_spider(c, l);
      break;
    case EnemyKind::exploder:
      paint_exploder(c, l);
      break;
    case EnemyKind::eye:
      paint_eye(c, l);
      break;
  }
}

}  // namespace

void draw_enemy_tile(Canvas& tile, EnemyKind kind, int frame) {
  // Frames 0 and 4 keep the default look; falling is shown by the stretch and the shadow alone.
  Look look;
  if (frame == 1) look.step = 1;
  if (frame == 2) look.attack = true;
  if (frame == 3 || frame == 6) look.eyes = EyeState::shut;
  if (frame == 5) look.eyes = EyeState::wide;
  if (frame == 7) look.eyes = EyeState::crossed;
  Canvas art(tile.width(), tile.height());
  paint_enemy(art, kind, look);
  // Scaling about the feet keeps the soles on the ground: in the walk frame a point at y 16 drops
  // to 56 - 40 * 0.94 = 18.4, while y 56 stays.
  const Point feet{32, 56};
  switch (frame) {
    case 1:
      art = art.transformed(0, 1.06f, 0.94f, feet);
      break;
    case 2:
      art = art.transformed(-8, 1.05f, 1.02f, feet);
      break;
    case 3:
      art = art.transformed(18, 1, 1, feet);
      break;
    case 4:
      // Falling stretches about the middle of the body, so it grows both up and down.
      art = art.transformed(0, 0.82f, 1.16f, {32, 40});
      break;
    case 6:
      art.tint(hex(0xffffff), 0.55f);
      break;
    case 7:
      // Flattening about y 57 leaves the body on the floor: a top at y 20 comes down to about 40.
      art = art.transformed(0, 1.2f, 0.45f, {32, 57});
      art.tint(hex(0x301820), 0.35f);
      break;
    default:
      break;
  }
  // The shadow goes on the tile and not on the art, so the tilt and tint above don't touch it. A
  // falling monster gets a smaller one.
  if (frame == 4)
    ground_shadow(tile, 32, 57, 9, 2.2f, 0.2f);
  else
    ground_shadow(tile, 32, 56.5f, 17, 4);
  finish(tile, art);
}

}  // namespace grimstep::assets

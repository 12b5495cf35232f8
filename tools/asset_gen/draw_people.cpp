/*
 * Draws the hero and the victims with one shared figure painter, so they differ only in colours
 * and pose. A frame number is turned into a Pose, an Outfit supplies the colours, paint_figure
 * builds the upright body on its own canvas, and compose puts the shadow on the tile, then lays
 * down, tilts or tints the body and hands it to finish. Figures face left, so forward means
 * towards smaller x. The jetpack flame is a separate small picture that uses none of this.
 */
#include "tools/asset_gen/draw_people.h"

#include <array>
#include <cmath>

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

namespace {

// The outfit tables fill this by position. The first seven fields share one type, so swapping two
// of them would compile and silently swap colours in each outfit.
struct Outfit {
  Colour skin, hair, cap, shirt, pants, boots, belt;
  // Outfits that list only the seven colours get a cap and short hair from these defaults. Where
  // has_cap is false the cap colour is not used.
  bool has_cap = true;
  bool long_hair = false;
};

// Rescuer orange, field green, lab purple, night black, medic white and
// desert sand: each character
// reads apart from the others and from every victim and enemy.
const std::array<Outfit, kHeroOutfits> kHeroLooks = {{
    {hex(0xf2c29b), hex(0x5a3520), hex(0xd8342c), hex(0xf28a1e), hex(0x3a4a78), hex(0x2c2420),
     hex(0xffe14d)},
    {hex(0xc8916a), hex(0x2a1c14), hex(0x4d6b2e), hex(0x6f8f3c), hex(0x4a4a32), hex(0x2a2a1c),
     hex(0xd9c36a)},
    {hex(0xf6d2b8), hex(0xe8e0d0), hex(0x000000, 0), hex(0x8a4fd0), hex(0xf0f0f0), hex(0x3c3450),
     hex(0x4fe0d0), false},
    {hex(0x8d5a3c), hex(0x141414), hex(0x222428), hex(0x2e3138), hex(0x1c1e22), hex(0xe8c020),
     hex(0xe8c020)},
    {hex(0xf0c8a8), hex(0xb03a22), hex(0xf4f4f0), hex(0xf4f4f0), hex(0xc8283a), hex(0x3a3a44),
     hex(0xc8283a), true, true},
    {hex(0xb07850), hex(0x3a2a1a), hex(0xd8b878), hex(0xc89a58), hex(0x7a5a36), hex(0x4a3422),
     hex(0x2ab0c8)},
}};

// Victims: plain clothes, no cap, long hair, a light shirt.
const Outfit kVictimLook = {hex(0xf4cdb0), hex(0xe0b040), hex(0x000000, 0),
                            hex(0x7fc8f0), hex(0x5a6e9a), hex(0x6a4a36),
                            hex(0xffffff), false,         true};

// What the figure carries. The shotgun is drawn at the front hand, the jetpack on the back, and
// the grenade in either hand, depending on grenade_raised.
enum class Held { nothing, shotgun, grenade, jetpack };
enum class Eyes { open, closed, crossed };

// The pose functions set only the fields that differ from these defaults, by name. Named
// initialisers must follow the order of declaration, so moving a field here breaks those lists.
struct Pose {
  float stride = 0;                    // legs apart, -1 to 1
  float bob = 0;                       // body raised, pixels
  float front_arm = 8, back_arm = -8;  // degrees from hanging; more points forward
  Held held = Held::nothing;
  float gun_angle = 0;  // degrees, tip up from pointing left
  bool firing = false;
  bool flying = false;
  bool grenade_raised = false;
  Eyes eyes = Eyes::open;
  bool mouth_open = false;
  float tilt = 0;  // degrees, clockwise about the feet
  bool lying = false;
  float tint_amount = 0;
  Colour tint_colour = {};
};

// Finds the hand for an arm hanging at 0 degrees, pointing forward (left) at 90 and straight up at
// 180; negative angles swing it behind the body. For the firing frame, shoulder {28.5, 32}, 86
// degrees and length 10.5 give a hand near {18, 32.7}.
Point arm_end(Point shoulder, float degrees, float length) {
  const float a = degrees * 3.14159265f / 180;
  return {shoulder.x - length * std::sin(a), shoulder.y + length * std::cos(a)};
}

void paint_shotgun(Canvas& c, Point hand, float degrees, bool firing) {
  const float a = degrees * 3.14159265f / 180;
  // Canvas y grows downwards, so the minus on the sine makes a positive angle lift the muzzle. At
  // -18 degrees the tip, 15 pixels away, ends about 4.6 pixels below the hand.
  const Point dir{-std::cos(a), -std::sin(a)};  // towards the muzzle
  const Point tip{hand.x + dir.x * 15, hand.y + dir.y * 15};
  const Point butt{hand.x - dir.x * 9, hand.y - dir.y * 9 + 1.5f};
  c.line(hand, butt, 5, hex(0x8a5a2e), Shade::round);
  c.line({hand.x + dir.x * 2, hand.y + dir.y * 2 + 1.5f}, {tip.x, tip.y + 1.5f}, 2.5f,
         hex(0x4a4e56));
  c.line(hand, tip, 3, hex(0x6e747e), Shade::round);
  if (firing) {
    // The flash is centred 4 pixels beyond the tip along the barrel, so it follows the gun at any
    // angle. The small pale star has to come second to show on the large one.
    star(c, {tip.x + dir.x * 4, tip.y + dir.y * 4}, 6.5f, 2.5f, 7, hex(0xffd23c));
    star(c, {tip.x + dir.x * 4, tip.y + dir.y * 4}, 3.5f, 1.5f, 5, hex(0xfffbe0));
  }
}

void paint_grenade(Canvas& c, Point at) {
  c.ellipse(at.x, at.y, 4.2f, 4.6f, hex(0x4f8a2a));
  c.rect(at.x - 1.5f, at.y - 6.5f, at.x + 1.5f, at.y - 3.8f, hex(0x8a8e96));
  c.ring(at.x + 3, at.y - 6, 2, 2, 1, hex(0xd0d4da));
}

// Hangs the pack on the back, the right side of the figure. lift moves it with the body: standing,
// its top is at y 27; in flight lift is 9, the top is at 18 and the flames reach down to 49.
void paint_jetpack(Canvas& c, float lift, bool flame) {
  const float top = 27 - lift;
  c.rounded_rect(36.5f, top, 46.5f, top + 17, 3, hex(0x9aa2ac), Shade::round);
  c.rect(37, top + 6, 46, top + 8.5f, hex(0xd8342c));
  c.rect(38, top + 17, 41.5f, top + 20, hex(0x3a3e46));
  c.rect(42, top + 17, 45.5f, top + 20, hex(0x3a3e46));
  if (!flame) return;
  for (float x : {39.8f, 43.8f}) {
    c.polygon({{x - 2.2f, top + 20}, {x + 2.2f, top + 20}, {x, top + 31}}, hex(0xff8a1e));
    c.polygon({{x - 1.1f, top + 20}, {x + 1.1f, top + 20}, {x, top + 26}}, hex(0xfff0a0));
  }
}

// Builds the head in layers around cy, which rises with the body: long hair behind, skin, hair,
// cap, then the face. Each clip must be undone before the next shape, or that shape would be cut
// as well.
void paint_head(Canvas& c, const Outfit& o, const Pose& p, float lift) {
  const float cy = 19 - lift;
  if (o.long_hair) c.rounded_rect(33, cy - 6, 42.5f, cy + 12, 3, o.hair, Shade::round);
  c.ellipse(31, cy, 10.5f, 10, o.skin);
  // Hair over the crown and the back of the head, the face left bare.
  c.clip(0, 0, 64, int(cy - 3));
  // The same hair ellipse is drawn twice through different windows, first the band above cy - 3,
  // then the part from x 35 to the right. What remains of the skin is the face, at the lower left.
  c.ellipse(32, cy + 0.5f, 11, 10.5f, o.hair);
  c.unclip();
  c.clip(int(35), 0, 64, 64);
  c.ellipse(32, cy + 0.5f, 11, 10.5f, o.hair);
  c.unclip();
  if (o.has_cap) {
    // The cap's window ends one pixel lower than that of the hair, so the cap covers the hair on
    // the crown.
    c.clip(0, 0, 64, int(cy - 2));
    c.ellipse(31.5f, cy + 1, 11.2f, 11.2f, o.cap);
    c.unclip();
    c.polygon({{18.5f, cy - 2.5f}, {29, cy - 4.5f}, {29, cy - 1.5f}, {18, cy - 0.5f}},
              lit(o.cap, 0.8f));
  }
  const Colour dark = hex(0x1e1410);
  // The eyes stand at x 25 and 31 on a head centred at 31, and the open pupils fill the left half
  // of the white; both make the face look left.
  for (float x : {25.f, 31.f}) {
    const float ey = cy + 1;
    switch (p.eyes) {
      case Eyes::open:
        c.rect(x - 1.5f, ey - 2, x + 1.5f, ey + 1.5f, hex(0xffffff));
        c.rect(x - 1.5f, ey - 1.5f, x, ey + 1.5f, dark);
        break;
      case Eyes::closed:
        c.rect(x - 1.5f, ey, x + 1.5f, ey + 1, dark);
        break;
      case Eyes::crossed:
        c.line({x - 1.5f, ey - 1.5f}, {x + 1.5f, ey + 1.5f}, 1, dark);
        c.line({x - 1.5f, ey + 1.5f}, {x + 1.5f, ey - 1.5f}, 1, dark);
        break;
    }
  }
  if (p.mouth_open)
    c.ellipse(25.5f, cy + 6, 1.8f, 1.6f, hex(0x7a1e1e), Shade::flat);
  else
    c.rect(24, cy + 5.5f, 27.5f, cy + 6.5f, lit(o.skin, 0.6f));
}

// The whole figure, feet at y 56, on a clear 64 by 64 canvas.
Canvas paint_figure(const Outfit& o, const Pose& p) {
  // Shapes go from far to near: back arm, jetpack, legs, torso, head, and the front arm with what
  // it holds. Moving a call changes what hides what; the torso, for one, covers the inner edge of
  // the jetpack.
  Canvas c(64, 64);
  const float lift = p.bob + (p.flying ? 9 : 0);
  const Point back_shoulder{35.5f, 31 - lift}, front_shoulder{28.5f, 32 - lift};
  const Colour far_shirt = lit(o.shirt, 0.78f);

  const Point back_hand = arm_end(back_shoulder, p.back_arm, 11.5f);
  c.line(back_shoulder, back_hand, 4.5f, far_shirt, Shade::round);
  c.ellipse(back_hand.x, back_hand.y, 2.4f, 2.4f, lit(o.skin, 0.85f));
  if (p.held == Held::jetpack) paint_jetpack(c, lift, p.flying);

  const float stride = p.flying ? 0.35f : p.stride;
  // In a walking bob the feet follow only a fifth of the lift: a bob of 1 raises the body by 1
  // pixel but the feet just to y 55.3. In flight they rise with the body, to y 45 at a lift of 9.
  const float foot_y = p.flying ? 54 - lift : 55.5f - lift * 0.2f;
  const Point back_hip{34, 44 - lift}, front_hip{30, 44 - lift};
  // The feet move in opposite directions from their hips. A stride of 1 puts them at x 38.5 and
  // 25.5; the negative stride of the knocked-back pose, -0.6, crosses them at 31.3 and 32.7.
  const Point back_foot{34 + 4.5f * stride, foot_y}, front_foot{30 - 4.5f * stride, foot_y};
  c.line(back_hip, back_foot, 5.5f, lit(o.pants, 0.8f), Shade::round);
  c.ellipse(back_foot.x - 1, back_foot.y, 3.6f, 2.4f, lit(o.boots, 0.85f));
  c.line(front_hip, front_foot, 5.5f, o.pants, Shade::round);
  c.ellipse(front_foot.x - 1, front_foot.y, 3.6f, 2.4f, o.boots);

  c.rounded_rect(23.5f, 28 - lift, 40.5f, 46 - lift, 5, o.shirt, Shade::round);
  c.rect(24, 41.5f - lift, 40, 44 - lift, o.belt);
  paint_head(c, o, p, lift);

  // The firing arm is a pixel shorter, which draws the gun back towards the body.
  const Point front_hand = arm_end(front_shoulder, p.front_arm, p.firing ? 10.5f : 11.5f);
  // The gun comes before the arm so that sleeve and hand lie over it and seem to grip it.
  if (p.held == Held::shotgun) paint_shotgun(c, front_hand, p.gun_angle, p.firing);
  c.line(front_shoulder, front_hand, 4.5f, o.shirt, Shade::round);
  c.ellipse(front_hand.x, front_hand.y, 2.6f, 2.6f, o.skin);
  if (p.held == Held::grenade) {
    // With the back arm at -150 degrees the raised hand is near {41, 21}, above the shoulder, and
    // the grenade sits 3 pixels higher.
    const Point hand = p.grenade_raised ? back_hand : front_hand;
    paint_grenade(c, {hand.x, hand.y - 3});
  }
  return c;
}

// The shadow goes directly on the tile before the figure, so it stays flat on the floor and takes
// no tilt or tint.
void compose(Canvas& tile, const Outfit& o, const Pose& p) {
  Canvas figure = paint_figure(o, p);
  if (p.lying) {
    // A quarter turn against the clock puts the head on the left. The body's axis is then level at
    // y 40, and moving it down by 12 brings it to the floor. Tilt is ignored for a lying pose.
    figure = figure.transformed(-90, 1, 1, {32, 40});
    Canvas lowered(64, 64);
    lowered.draw(figure, 0, 12);
    figure = lowered;
    ground_shadow(tile, 32, 55, 24, 4);
  } else {
    ground_shadow(tile, 32, 56.5f, p.flying ? 10 : 14, p.flying ? 2.5f : 3.8f,
                  p.flying ? 0.2f : 0.32f);
    if (p.tilt != 0) figure = figure.transformed(p.tilt, 1, 1, {32, 56});
  }
  // The tint is applied to the figure before finish, and an amount of 0 leaves the colours alone.
  if (p.tint_amount > 0) figure.tint(p.tint_colour, p.tint_amount);
  finish(tile, figure);
}

// Maps the hero's frame numbers to poses; frame 0 and unknown numbers keep the plain default
// stance. The numbers are places in the sprite sheet, so they have to agree with the list in the
// header.
Pose hero_pose(int frame) {
  Pose p;
  switch (frame) {
    case 1:
      p = {.front_arm = 48, .back_arm = 34, .held = Held::shotgun, .gun_angle = -18};
      break;
    case 2:
      p = {.stride = 1,
           .bob = 1,
           .front_arm = 44,
           .back_arm = 30,
           .held = Held::shotgun,
           .gun_angle = -24};
      break;
    case 3:
      p = {.front_arm = 86,
           .back_arm = 72,
           .held = Held::shotgun,
           .gun_angle = 0,
           .firing = true,
           .mouth_open = true,
           .tilt = 4};
      break;
    case 4:
      p = {.front_arm = 55, .back_arm = -10, .held = Held::grenade};
      break;
    case 5:
      p = {.stride = 1, .bob = 1, .front_arm = 50, .back_arm = -20, .held = Held::grenade};
      break;
    case 6:
      p = {.front_arm = 40,
           .back_arm = -150,
           .held = Held::grenade,
           .grenade_raised = true,
           .mouth_open = true};
      break;
    case 7:
      p = {.front_arm = 12, .back_arm = -12, .held = Held::jetpack};
      break;
    case 8:
      p = {.stride = 1, .bob = 1, .front_arm = 28, .back_arm = -26, .held = Held::jetpack};
      break;
    case 9:
      // flying does more than light the flame: it lifts the body by 9, fixes the stride and makes
      // the ground shadow smaller and fainter.
      p = {.front_arm = 120,
           .back_arm = -120,
           .held = Held::jetpack,
           .flying = true,
           .mouth_open = true};
      break;
    case 10:
      // Positive tilt turns clockwise about the feet, so the left-facing figure leans backwards.
      p = {.stride = -0.6f,
           .front_arm = 150,
           .back_arm = 170,
           .eyes = Eyes::closed,
           .mouth_open = true,
           .tilt = 22};
      break;
    case 11:
      p = {.front_arm = 30, .back_arm = -30, .eyes = Eyes::crossed, .lying = true};
      break;
    case 12:
      p = {.stride = 1, .bob = 1, .front_arm = 30, .back_arm = -30};
      break;
    case 13:
      p = {.front_arm = 150, .back_arm = -155, .mouth_open = true};
      break;
    case 14:
      p = {.front_arm = 40,
           .back_arm = 30,
           .eyes = Eyes::closed,
           .mouth_open = true,
           .tilt = 8,
           .tint_amount = 0.45f,
           .tint_colour = hex(0xff3030)};
      break;
    case 15:
      p = {.front_arm = 20, .back_arm = -10, .eyes = Eyes::closed, .lying = true};
      break;
    default:
      break;
  }
  return p;
}

// Frames 10, 11 and 13 repeat the hero's poses number for number, so a change to one of those has
// to be made in both functions to keep them alike.
Pose victim_pose(int frame) {
  switch (frame) {
    case 10:
      return {.stride = -0.6f,
              .front_arm = 150,
              .back_arm = 170,
              .eyes = Eyes::closed,
              .mouth_open = true,
              .tilt = 22};
    case 11:
      return {.front_arm = 30, .back_arm = -30, .eyes = Eyes::crossed, .lying = true};
    case 12:
      return {.stride = 1, .bob = 1, .front_arm = 34, .back_arm = -34};
    case 13:
      return {.front_arm = 150, .back_arm = -155, .mouth_open = true};
    default:
      return {.front_arm = 20, .back_arm = 6};
  }
}

}  // namespace

void draw_hero_tile(Canvas& tile, int frame, int outfit) {
  // The remainder keeps the index inside the table: outfit 6 gives look 0 again, and a negative
  // number still lands on a valid entry after the unsigned conversion.
  compose(tile, kHeroLooks[size_t(outfit) % kHeroLooks.size()], hero_pose(frame));
}

void draw_victim_tile(Canvas& tile, int frame) { compose(tile, kVictimLook, victim_pose(frame)); }

void draw_jet_flame_tile(Canvas& tile, int frame) {
  // Frames 0 to 3 give lengths 18, 22, 26 and 30. The longest ends at y 32, the bottom of a 32
  // pixel tile, so there is no room for a longer flame.
  const float length = 18 + 4 * float((frame * 5) % 4);
  // The tip leans one pixel left on even frames and right on odd ones; the middle layer leans half
  // as far and the core stays straight.
  const float sway = float(frame % 2 == 0 ? -1 : 1);
  Canvas flame(tile.width(), tile.height());
  flame.polygon({{10, 2}, {22, 2}, {16 + sway, 2 + length}}, hex(0xff6a1e));
  flame.polygon({{12, 2}, {20, 2}, {16 + sway * 0.5f, 2 + length * 0.7f}}, hex(0xffb020));
  flame.polygon({{14, 2}, {18, 2}, {16, 2 + length * 0.4f}}, hex(0xfff6c0));
  tile.draw(flame);
}

}  // namespace grimstep::assets

#include "tools/asset_gen/draw_controls.h"

#include <vector>

namespace grimstep::assets {

namespace {

const Colour kRim = hex(0xE8EEF4);
const Colour kGlass = hex(0x1A2430, 0.55f);
const Colour kSteel = hex(0x5C6B7A);
const Colour kArrow = hex(0xF2C14E);
// The d-pad's arms, as shares of the tile's side: half their width and their
// reach from the middle. The lit arm is drawn over the cross, so both share them.
constexpr float kArmHalfWidth = 0.17f;
constexpr float kArmReach = 0.46f;

// An arrow head pointing up, centred on (cx, cy).
void arrow_up(Canvas& c, float cx, float cy, float size, Colour col) {
  c.polygon({{cx, cy - size}, {cx + size, cy + size * 0.6f}, {cx - size, cy + size * 0.6f}}, col);
}

void stick_base(Canvas& c) {
  const float m = c.width() * 0.5f;
  c.ellipse(m, m, m - 4, m - 4, kGlass, Shade::flat);
  c.ring(m, m, m - 4, m - 4, 6, kRim);
  c.ring(m, m, m - 22, m - 22, 2, with_alpha(kRim, 0.35f));
  // Four notches tell which way a push steers.
  for (int k = 0; k < 4; ++k) {
    Canvas notch(c.width(), c.height());
    arrow_up(notch, m, 16, 7, with_alpha(kRim, 0.8f));
    c.draw(notch.transformed(90.0f * k, 1, 1, {m, m}));
  }
}

void stick_knob(Canvas& c) {
  const float m = c.width() * 0.5f;
  c.ellipse(m + 3, m + 5, m * 0.5f, m * 0.5f, hex(0x000000, 0.35f), Shade::flat);
  c.ellipse(m, m, m * 0.5f, m * 0.5f, kSteel, Shade::round);
  c.ring(m, m, m * 0.5f, m * 0.5f, 4, kRim);
  c.ellipse(m, m, m * 0.28f, m * 0.28f, lit(kSteel, 0.8f), Shade::flat);
  c.outline();
}

// The cross of the d-pad, an arrow head on each arm.
void dpad_cross(Canvas& c) {
  const float m = c.width() * 0.5f;
  const float half = c.width() * kArmHalfWidth;
  const float end = c.width() * kArmReach;
  c.ellipse(m, m, end + 6, end + 6, kGlass, Shade::flat);
  c.rounded_rect(m - half, m - end, m + half, m + end, 8, kSteel, Shade::round);
  c.rounded_rect(m - end, m - half, m + end, m + half, 8, kSteel, Shade::round);
  c.ellipse(m, m, half * 0.6f, half * 0.6f, lit(kSteel, 0.7f), Shade::flat);
  for (int k = 0; k < 4; ++k) {
    Canvas head(c.width(), c.height());
    arrow_up(head, m, m - end * 0.72f, half * 0.55f, kRim);
    c.draw(head.transformed(90.0f * k, 1, 1, {m, m}));
  }
  c.outline();
}

// The up arm lit; the d-pad turns it to the pressed direction.
void dpad_light(Canvas& c) {
  const float m = c.width() * 0.5f;
  const float half = c.width() * kArmHalfWidth;
  const float end = c.width() * kArmReach;
  c.rounded_rect(m - half, m - end, m + half, m - half * 0.8f, 8, with_alpha(kArrow, 0.85f), Shade::flat);
  arrow_up(c, m, m - end * 0.72f, half * 0.55f, hex(0xFFFFFF));
}

// A gamepad seen from above: shown while one is connected.
void pad_badge(Canvas& c) {
  c.rounded_rect(8, 18, 56, 46, 12, hex(0x2E3A46), Shade::round);
  c.ellipse(14, 44, 8, 8, hex(0x2E3A46), Shade::round);
  c.ellipse(50, 44, 8, 8, hex(0x2E3A46), Shade::round);
  c.rect(15, 29, 25, 33, kRim);
  c.rect(18, 26, 22, 36, kRim);
  c.ellipse(44, 27, 3, 3, hex(0xF2C14E));
  c.ellipse(50, 32, 3, 3, hex(0xE0524A));
  c.ellipse(38, 32, 3, 3, hex(0x4A90E0));
  c.ellipse(44, 37, 3, 3, hex(0x5DBB63));
  c.outline();
}

// A bold arrow pointing down at the selected button: unlike the level
// select's gloved hand, so that the two never read as one.
void pad_pointer(Canvas& c) {
  const Colour fill = hex(0xF2C14E);
  c.rounded_rect(24, 6, 40, 34, 4, fill, Shade::round);
  c.polygon({{10, 30}, {54, 30}, {32, 58}}, fill);
  c.line({28, 10}, {28, 30}, 3, lit(fill, 1.5f));
  c.outline(0.5f);
}

// Letters as strokes in a 10 x 12 box at (x, y).
void letter(Canvas& c, char which, float x, float y, Colour col) {
  const float w = 2.6f;
  switch (which) {
    case 'Y':
      c.line({x, y}, {x + 5, y + 6}, w, col);
      c.line({x + 10, y}, {x + 5, y + 6}, w, col);
      c.line({x + 5, y + 6}, {x + 5, y + 12}, w, col);
      break;
    case 'B':
      c.line({x + 1, y}, {x + 1, y + 12}, w, col);
      c.path({{x + 1, y}, {x + 7, y}, {x + 9, y + 2.5f}, {x + 7, y + 5.5f}, {x + 1, y + 5.5f}}, w, col);
      c.path({{x + 1, y + 5.5f}, {x + 8, y + 5.5f}, {x + 10, y + 9}, {x + 8, y + 12}, {x + 1, y + 12}}, w, col);
      break;
    case 'A':
      c.line({x, y + 12}, {x + 5, y}, w, col);
      c.line({x + 10, y + 12}, {x + 5, y}, w, col);
      c.line({x + 2.5f, y + 7.5f}, {x + 7.5f, y + 7.5f}, w, col);
      break;
    default:  // X
      c.line({x, y}, {x + 10, y + 12}, w, col);
      c.line({x + 10, y}, {x, y + 12}, w, col);
      break;
  }
}

}  // namespace

void draw_control_tile(Canvas& tile, Control control) {
  switch (control) {
    case Control::stick_base: stick_base(tile); break;
    case Control::stick_knob: stick_knob(tile); break;
    case Control::dpad: dpad_cross(tile); break;
    case Control::dpad_light: dpad_light(tile); break;
    case Control::pad_badge: pad_badge(tile); break;
    case Control::pad_pointer: pad_pointer(tile); break;
  }
}

void draw_face_button_tile(Canvas& tile, int button) {
  // The colours of the common pad's face buttons: Y yellow, B red, A green, X blue.
  static const Colour kFace[] = {hex(0xE8B830), hex(0xD9483B), hex(0x4FAF55), hex(0x3F7FD0)};
  static const char kLetter[] = {'Y', 'B', 'A', 'X'};
  const int k = button & 3;
  const float cx = 46, cy = 18;
  tile.ellipse(cx + 1, cy + 2, 15, 15, hex(0x000000, 0.35f), Shade::flat);
  tile.ellipse(cx, cy, 15, 15, kFace[k], Shade::round);
  tile.ring(cx, cy, 15, 15, 2.5f, hex(0xFFFFFF, 0.9f));
  letter(tile, kLetter[k], cx - 5, cy - 6, hex(0xFFFFFF));
  tile.outline();
}

void draw_shape_button_tile(Canvas& tile, int button) {
  // The shapes' colours of a PlayStation pad: triangle green, circle red,
  // cross blue, square pink; the button under each is a dark shade of its
  // colour, so that the four tell apart at a glance as the letters do.
  static const Colour kShape[] = {hex(0x4FD6B0), hex(0xFF6F7F), hex(0x8FB4FF), hex(0xF090D0)};
  static const Colour kButton[] = {hex(0x1D5A4A), hex(0x7A2632), hex(0x2A4078), hex(0x72305E)};
  const int k = button & 3;
  const float cx = 46, cy = 18, w = 3;
  const Colour col = kShape[k];
  tile.ellipse(cx + 1, cy + 2, 15, 15, hex(0x000000, 0.35f), Shade::flat);
  tile.ellipse(cx, cy, 15, 15, kButton[k], Shade::round);
  tile.ring(cx, cy, 15, 15, 2.5f, hex(0xFFFFFF, 0.9f));
  switch (k) {
    case 0:  // triangle, apex up (the canvas's y grows downwards)
      tile.path({{cx, cy - 7}, {cx + 7, cy + 5}, {cx - 7, cy + 5}, {cx, cy - 7}}, w, col);
      break;
    case 1: tile.ring(cx, cy, 7, 7, w, col); break;
    case 2:
      tile.line({cx - 6, cy - 6}, {cx + 6, cy + 6}, w, col);
      tile.line({cx + 6, cy - 6}, {cx - 6, cy + 6}, w, col);
      break;
    default:
      tile.path({{cx - 6, cy - 6}, {cx + 6, cy - 6}, {cx + 6, cy + 6}, {cx - 6, cy + 6}, {cx - 6, cy - 6}}, w, col);
      break;
  }
  tile.outline();
}

}  // namespace grimstep::assets

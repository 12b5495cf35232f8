/*
 * Paints the daily menu's calendar, padlock and tick as fixed shapes for a 64 px tile, outlining
 * each one at the end; the frame number is ignored.
 */
#include "tools/asset_gen/draw_daily_flow.h"

namespace grimstep::assets {

void draw_daily_calendar_tile(Canvas& c, int) {
  c.rounded_rect(8, 12, 56, 58, 5, hex(0xf4f1e6), Shade::round);
  c.rounded_rect(8, 12, 56, 24, 4, hex(0xd8412f), Shade::round);
  for (float x : {20.f, 44.f}) c.rounded_rect(x - 2, 6, x + 2, 18, 2, hex(0x4a4f5a), Shade::round);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) {
      const float x = 13.0f + 11 * column, y = 29.0f + 9 * row;
      // The middle row's third day, at x 35 and y 38, is the highlighted one.
      c.rect(x, y, x + 7, y + 6, row == 1 && column == 2 ? hex(0xf0a22c) : hex(0xb9bcc4));
    }
  c.outline();
}

void draw_daily_lock_tile(Canvas& c, int) {
  // A whole ring, drawn first: the body from 28 down covers its lower part and leaves the
  // shackle's arch.
  c.ring(32, 26, 13, 14, 5, hex(0x9aa3ad));
  c.rounded_rect(14, 28, 50, 56, 5, hex(0xc9a640), Shade::round);
  c.ellipse(32, 39, 4, 4, hex(0x3a2f1a), Shade::flat);
  c.rect(30, 40, 34, 49, hex(0x3a2f1a));
  c.outline();
}

void draw_daily_check_tile(Canvas& c, int) {
  c.ellipse(32, 32, 26, 26, hex(0x3fae55), Shade::round);
  c.path({{19, 33}, {28, 43}, {46, 22}}, 6, hex(0xffffff));
  c.outline();
}

}  // namespace grimstep::assets

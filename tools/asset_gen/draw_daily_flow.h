#pragma once
// The daily challenge's menu art: the calendar page on the daily
// button, the padlock of the closed button, and the won mark.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// A calendar page with a red top and two rings (1 x 1).
void draw_daily_calendar_tile(Canvas& tile, int frame);
// A grey padlock (1 x 1).
void draw_daily_lock_tile(Canvas& tile, int frame);
// A white tick on a green disc (1 x 1).
void draw_daily_check_tile(Canvas& tile, int frame);
}  // namespace grimstep::assets

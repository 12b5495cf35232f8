#pragma once
// The hacking console and its panel: the console as a plate set into the
// floor (locked with a red screen and a shut padlock, unlocked with a green
// screen and an open one), and the panel's pieces: the dark square the ball
// bounces in, the ball, a wall (grey, tinted by the panel) and the chip that
// carries a wall's number of points.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// Console (1 x 1, flat on the floor): frame 0 of each sheet.
void draw_console_locked_tile(Canvas& tile, int frame);
void draw_console_unlocked_tile(Canvas& tile, int frame);

// Panel pieces (1 x 1 each).
void draw_hack_square_tile(Canvas& tile, int frame);
void draw_hack_ball_tile(Canvas& tile, int frame);
void draw_hack_wall_tile(Canvas& tile, int frame);
void draw_hack_point_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets

#pragma once
// Where the camera looks and how near, so that the board fits the window:
// a board that fits at a readable cell size is shown whole, in the part of
// the window the HUD leaves free; a larger one follows a point (the camera
// root, which follows the hero) with the view kept inside the board. The
// player's zoom scales the cell size from there.
//
// Pure arithmetic on pixels and world units, so the rules are tested apart
// from any window.

#include "engine/math.h"

namespace grimstep {

struct board_view_input {
  int board_width = 1;  // cells along x
  int board_depth = 1;  // cells along z
  float screen_width = 1280;
  float screen_height = 720;
  float hud_top = 0;     // pixels along the top edge the HUD covers
  float hud_bottom = 0;  // pixels along the bottom edge the HUD covers
  float tilt_degrees = 20;
  eng::Vec3 follow;  // the point a board too large to show whole keeps in view
  float zoom = 1;    // the player's: above 1 nearer
};

struct board_view {
  float view_height = 12;  // world units from the top of the window to the bottom
  eng::Vec3 centre;        // the ground point under the middle of the window
  float cell_pixels = 0;   // the side of a cell across the window, in pixels
  bool whole = true;       // the whole board is in view
};

// The smallest cell a board is shown whole at, and the largest any board is
// drawn at, in pixels.
inline constexpr float kReadableCell = 36;
inline constexpr float kLargestCell = 110;

board_view fit_board(const board_view_input& in);

}  // namespace grimstep

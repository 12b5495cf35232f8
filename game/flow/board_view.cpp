#include "game/flow/board_view.h"

#include <algorithm>
#include <cmath>

namespace grimstep {

namespace {

// Things stand up to about this high above their cell; the view keeps room
// for the top row's heads.
constexpr float kStandHeight = 1.2f;
// World units of floor kept around the board's edge.
constexpr float kEdge = 0.35f;
// The player's zoom stays between these cell sizes, in pixels.
constexpr float kSmallestCell = 12;
constexpr float kNearestCell = 240;
// However tall the HUD's bands, the board keeps this share of the window's height.
constexpr float kLeastFreeShare = 0.25f;
// Past this the board would fold towards a line.
constexpr float kSteepestTilt = 80;

// The centre of a span [lo, hi] seen through a window of `view` units: the
// span's middle when it fits, else `want` kept far enough inside.
float keep_inside(float lo, float hi, float view, float want) {
  if (hi - lo <= view) return (lo + hi) * 0.5f;
  return std::clamp(want, lo + view * 0.5f, hi - view * 0.5f);
}

}  // namespace

board_view fit_board(const board_view_input& in) {
  const float tilt = std::clamp(in.tilt_degrees, 0.0f, kSteepestTilt) * eng::kRadiansPerDegree;
  const float depth_scale = std::cos(tilt);  // screen units per unit of z
  const float lift = std::sin(tilt) * kStandHeight;
  const float free_height = std::max(in.screen_height - in.hud_top - in.hud_bottom, in.screen_height * kLeastFreeShare);

  // The board's extent: cells sit on integer positions, each one unit wide.
  const float left = -0.5f - kEdge;
  const float right = static_cast<float>(in.board_width) - 0.5f + kEdge;
  const float near_edge = (-0.5f - kEdge) * depth_scale;                                      // screen units
  const float far_edge = (static_cast<float>(in.board_depth) - 0.5f + kEdge) * depth_scale + lift;  // screen units

  const float fit = std::min(in.screen_width / (right - left), free_height / (far_edge - near_edge));
  // A board too large for a readable cell is followed at the readable size.
  const float base = std::clamp(fit, kReadableCell, kLargestCell);
  const float shown = std::clamp(base * in.zoom, kSmallestCell, kNearestCell);

  board_view out;
  out.cell_pixels = shown;
  out.view_height = in.screen_height / shown;
  const float view_width = in.screen_width / shown;
  const float free_units = free_height / shown;
  out.whole = right - left <= view_width + 1e-4f && far_edge - near_edge <= free_units + 1e-4f;

  out.centre.x = keep_inside(left, right, view_width, in.follow.x);
  // Along z the free band's middle is what is kept on the board; the band
  // sits off the window's middle by half the difference of the HUD's edges.
  const float band_middle = keep_inside(near_edge, far_edge, free_units, in.follow.z * depth_scale);
  const float band_offset = (in.hud_top - in.hud_bottom) * 0.5f / shown;
  out.centre.z = (band_middle + band_offset) / depth_scale;
  return out;
}

}  // namespace grimstep

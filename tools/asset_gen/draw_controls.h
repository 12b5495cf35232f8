#pragma once
// The on-screen controls and the gamepad's marks: the floating stick's ring
// and knob, the four-way d-pad with the highlight of a pressed arm, and the
// face-button badges the board shows beside the hero's targets (lettered,
// or with a PlayStation pad's shapes), and the
// pointer over the button a gamepad has selected in a menu.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

enum class Control { stick_base, stick_knob, dpad, dpad_light, pad_badge, pad_pointer };

// One tile (1 x 1); the stick and d-pad at 128 px, the badge at 64 px.
void draw_control_tile(Canvas& tile, Control control);

// A face-button badge (1 x 1, 64 px): 0 Y (up), 1 B (right), 2 A (down),
// 3 X (left), a lettered button in the tile's upper right corner, so that
// the aim marker beneath stays readable.
void draw_face_button_tile(Canvas& tile, int button);
// The same badge with a PlayStation pad's shape: 0 triangle, 1 circle, 2 cross, 3 square.
void draw_shape_button_tile(Canvas& tile, int button);

}  // namespace grimstep::assets

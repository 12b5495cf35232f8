#pragma once
// The selfie album's art: the spot's floor marker, the viewfinder frame of
// the photo screen, and the layers of the two photo backgrounds (each
// 160 x 120, drawn back to front: sky, far, near).

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// A camera on a round pink pad, seen from above (1 x 1).
void draw_selfie_spot_tile(Canvas& tile, int frame);
// Viewfinder corners, a red "rec" light and a white border; clear inside (1 x 1).
void draw_selfie_frame_tile(Canvas& tile, int frame);

enum class SelfieLayer { harbour_sky, harbour_far, harbour_near, rooftops_sky, rooftops_far, rooftops_near };
void draw_selfie_layer(Canvas& tile, SelfieLayer layer);

}  // namespace grimstep::assets

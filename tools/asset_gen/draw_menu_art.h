#pragma once
// Marks of the level select: the pointing hand over the level to play.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// A gloved hand pointing down at what lies below it (1 x 1).
void draw_finger_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets

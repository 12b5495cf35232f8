#pragma once
// The game's icon for desktop menus: the rescue copter over its helipad, on
// a plate.

#include <array>

#include "engine/png.h"

namespace grimstep::assets {

// The sizes a desktop theme asks for (hicolor <n>x<n>/apps).
inline constexpr std::array<int, 3> kIconSizes = {48, 128, 256};

// The icon at `size` x `size` pixels, drawn afresh at every size rather than
// scaled, so the small ones stay sharp.
eng::Picture draw_icon(int size);

}  // namespace grimstep::assets

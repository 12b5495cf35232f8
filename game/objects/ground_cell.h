#pragma once
// The board cell a device stands on, at ground height: a device's scene
// object may sit above or below the floor, while the things it acts on are
// kept on the grid at height 0.

#include "engine/math.h"
#include "engine/object.h"
#include "game/core/G.h"

namespace grimstep {

inline eng::Vec3 ground_cell(const eng::Object& device) {
  const eng::Vec3 p = G::grid_pos(device.position());
  return {p.x, 0, p.z};
}

}  // namespace grimstep

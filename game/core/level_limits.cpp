/*
 * Decides whether the loaded level can be played and sends the player to the main menu when it
 * can't. A fault is passed on as text, with an empty string meaning none, and that text becomes
 * the middle of the logged line.
 */
#include "game/core/level_limits.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/obj.h"
#include "game/core/level.h"

namespace grimstep {

// The ends are counted as cells: 0 to 3 gives 4. With noise, 0 to 2.9995 gives floor(4.0005) = 4,
// where adding a plain 1 would give 3.
double cells_spanned(double lo, double hi) { return std::floor(hi - lo + 1.001); }

std::string grid_extent_fault(std::span<const eng::Vec3> positions) {
  if (positions.empty()) return "";
  double min_x = positions.front().x, max_x = min_x, min_z = positions.front().z, max_z = min_z;
  for (const eng::Vec3& p : positions) {
    // Checked before measuring, because std::min and std::max keep the old bound when handed a
    // later NaN, which would then go unnoticed.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      return "has an object at a position that is not a finite number";
    min_x = std::min<double>(min_x, p.x);
    max_x = std::max<double>(max_x, p.x);
    min_z = std::min<double>(min_z, p.z);
    max_z = std::max<double>(max_z, p.z);
  }
  const double width = cells_spanned(min_x, max_x);
  const double depth = cells_spanned(min_z, max_z);
  if (width <= kMaxGridSide && depth <= kMaxGridSide) return "";
  std::ostringstream out;
  out << "spreads its objects over " << width << " by " << depth << " cells, more than "
      << kMaxGridSide << " by " << kMaxGridSide;
  return out.str();
}

std::string loaded_level_fault(eng::World& world) {
  if (!world.find_first<level>()) return "has no level component";
  std::vector<eng::Vec3> at;
  for (const obj* o : world.find_all<obj>()) at.push_back(o->object()->position());
  for (const Fobj* f : world.find_all<Fobj>()) at.push_back(f->object()->position());
  return grid_extent_fault(at);
}

void leave_unplayable_level(G& game, const std::string& why) {
  game.world().log().line("level " + game.cur_level.name + " " + why + "; back to the main menu");
  game.goto_main_menu();
}

}  // namespace grimstep

#include "game/daily/daily_point.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ref.h"
#include "game/core/G.h"

namespace grimstep {

// Kept in the order the hero meets them, whatever order the board made them in.
void daily_point::on_create() {
  if (!G::GAME) return;
  auto& points = G::GAME->cur_level.DAILY_CP;
  eng::drop_gone(points);
  const float z = object()->position().z;
  const auto after = std::upper_bound(
      points.begin(), points.end(), z,
      [](float at, const eng::Ref<eng::Object>& p) { return at < p->position().z; });
  points.emplace(after, object());
}

void daily_point::on_destroy() {
  if (!G::GAME) return;
  auto& points = G::GAME->cur_level.DAILY_CP;
  points.erase(
      std::remove_if(points.begin(), points.end(),
                     [&](const eng::Ref<eng::Object>& p) { return !p || p.get() == object(); }),
      points.end());
}

}  // namespace grimstep

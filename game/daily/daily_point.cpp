#include "game/daily/daily_point.h"

#include <algorithm>

#include "engine/object.h"
#include "game/core/G.h"

namespace grimstep {

void daily_point::on_create() {
  if (G::GAME) G::GAME->cur_level.DAILY_CP.emplace_back(object());
}

void daily_point::on_destroy() {
  if (!G::GAME) return;
  auto& points = G::GAME->cur_level.DAILY_CP;
  points.erase(std::remove_if(points.begin(), points.end(),
                              [&](const eng::Ref<eng::Object>& p) { return !p || p.get() == object(); }),
               points.end());
}

}  // namespace grimstep

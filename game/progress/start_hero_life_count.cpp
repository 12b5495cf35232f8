#include "game/progress/start_hero_life_count.h"

#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/obj.h"

namespace grimstep {

void start_hero_life_count::reflect(eng::Reflector<start_hero_life_count>& r) {
  r.field("substract_life", &start_hero_life_count::substract_life)
      .field("culldown", &start_hero_life_count::culldown);
}

void start_hero_life_count::on_update() {
  if (culldown > kTakeOnFrame) return;
  if (culldown++ != kTakeOnFrame) return;
  // Without a hero on that frame the component stays and does nothing more.
  obj* hero = G::GAME ? G::GAME->cur_level.heroO.get() : nullptr;
  if (!hero) return;
  hero->substract_life(substract_life);
  world().destroy(this);
}

}  // namespace grimstep

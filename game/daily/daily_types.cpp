#include "game/daily/daily_types.h"

#include "engine/reflect.h"
#include "game/daily/cars.h"
#include "game/daily/daily_generator.h"

namespace grimstep {

void register_daily_types(eng::TypeRegistry& registry) {
  registry.add<daily_generator>("daily_generator");
  registry.add<cars>("cars");
}

}  // namespace grimstep

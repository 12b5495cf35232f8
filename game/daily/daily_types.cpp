/*
 * Hands the registry each daily component class with the string that names it in content; a string
 * changed here alone would no longer match that content, and a new daily component needs its own
 * line.
 */
#include "game/daily/daily_types.h"

#include "engine/reflect.h"
#include "game/daily/daily_abiliti_focus.h"
#include "game/daily/daily_button.h"
#include "game/daily/daily_calendar.h"
#include "game/daily/daily_point.h"
#include "game/daily/daily_result.h"
#include "game/daily/cars.h"
#include "game/daily/daily_generator.h"

namespace grimstep {

void register_daily_types(eng::TypeRegistry& registry) {
  registry.add<daily_button>("daily_button");
  registry.add<daily_calendar>("daily_calendar");
  registry.add<daily_result>("daily_result");
  registry.add<daily_point>("daily_point");
  registry.add<daily_abiliti_focus>("daily_abiliti_focus");
  registry.add<daily_generator>("daily_generator");
  registry.add<cars>("cars");
}

}  // namespace grimstep

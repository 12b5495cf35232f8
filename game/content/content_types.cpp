#include "game/content/content_types.h"

#include "engine/reflect.h"
#include "game/content/cutscene.h"
#include "game/content/cutscene_screen.h"
#include "game/content/trigger.h"
#include "game/content/tutor.h"

namespace grimstep {

void register_content_types(eng::TypeRegistry& registry) {
  registry.add<trigger>("trigger");
  registry.add<cutscene>("cutscene");
  registry.add<cutscene_set>("cutscene_set");
  registry.add<cutscene_screen>("cutscene_screen");
  registry.add<tutor>("tutor");
  registry.add<input_way>("input_way");
  registry.add<run_tutor_trigger>("run_tutor_trigger");
}

}  // namespace grimstep

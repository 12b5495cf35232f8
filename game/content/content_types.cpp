/*
 * Makes the scripted levels' components, the cutscenes and the tutorial parts known to the type
 * registry. The strings are the names content uses for them, so renaming one here cuts off the
 * content that carries it.
 */
#include "game/content/content_types.h"

#include "engine/reflect.h"
#include "game/content/catch_ene_eye_lvl.h"
#include "game/content/lvl_24.h"
#include "game/content/egg_shell.h"
#include "game/content/lvl_66_boss3.h"
#include "game/content/lvl_66_end.h"
#include "game/content/cutscene.h"
#include "game/content/cutscene_screen.h"
#include "game/content/trigger.h"
#include "game/content/tutor.h"

namespace grimstep {

void register_content_types(eng::TypeRegistry& registry) {
  registry.add<trigger>("trigger");
  registry.add<lvl_24>("lvl_24");
  registry.add<catch_ene_eye_lvl>("catch_ene_eye_lvl");
  registry.add<lvl_66_boss3>("lvl_66_boss3");
  registry.add<egg_shell>("egg_shell");
  registry.add<lvl_66_end>("lvl_66_end");
  registry.add<cutscene>("cutscene");
  // cutscene looks this type up on its panels to pose and time them.
  registry.add<cutscene_set>("cutscene_set");
  registry.add<cutscene_screen>("cutscene_screen");
  registry.add<tutor>("tutor");
  registry.add<input_way>("input_way");
  registry.add<run_tutor_trigger>("run_tutor_trigger");
}

}  // namespace grimstep

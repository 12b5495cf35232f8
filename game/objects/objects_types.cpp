#include "game/objects/objects_types.h"

#include "engine/reflect.h"
#include "game/objects/battery.h"
#include "game/objects/box.h"
#include "game/objects/copter_big.h"
#include "game/objects/gate.h"
#include "game/objects/infinity_box.h"

namespace grimstep {

void register_objects_types(eng::TypeRegistry& registry) {
  registry.add<copter_big>("copter_big");
  registry.add<gate>("gate");
  registry.add<battery>("battery");
  registry.add<box>("box");
  registry.add<rnd_obj>("rnd_obj");
  registry.add<infinity_box>("infinity_box");
}

}  // namespace grimstep

#include "game/input/input_types.h"

#include "engine/reflect.h"
#include "game/input/d_pad.h"
#include "game/input/joystick.h"

namespace grimstep {

void register_input_types(eng::TypeRegistry& registry) {
  registry.add<joystick>("joystick");
  registry.add<d_pad>("d_pad");
}

}  // namespace grimstep

/*
 * Ties each input component class to the name that content uses for it; changing a string here
 * would cut off content that still holds the old name.
 */
#include "game/input/input_types.h"

#include "engine/reflect.h"
#include "game/input/d_pad.h"
#include "game/input/gamepad.h"
#include "game/input/joystick.h"
#include "game/input/press_relay.h"
#include "game/input/touch_stick.h"

namespace grimstep {

void register_input_types(eng::TypeRegistry& registry) {
  registry.add<joystick>("joystick");
  registry.add<d_pad>("d_pad");
  registry.add<gamepad>("gamepad");
  registry.add<touch_stick>("touch_stick");
  registry.add<press_relay>("press_relay");
}

}  // namespace grimstep

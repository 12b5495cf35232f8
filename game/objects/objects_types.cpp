/*
 * Makes the level-object components known to the engine's type registry, each under the string
 * that content uses for it. Class and string are separate arguments, so a class can be renamed
 * freely while its string stays, whereas changing a string cuts off the content that still uses
 * the old one.
 */
#include "game/objects/objects_types.h"

#include "engine/reflect.h"
#include "game/objects/airdrop.h"
#include "game/objects/battery.h"
#include "game/objects/box.h"
#include "game/objects/broken_floor.h"
#include "game/objects/console.h"
#include "game/objects/copter_big.h"
#include "game/objects/energy_block.h"
#include "game/objects/gate.h"
#include "game/objects/hole.h"
#include "game/objects/infinity_box.h"
#include "game/objects/teleport.h"
#include "game/objects/transporter.h"
#include "game/objects/wall.h"

namespace grimstep {

void register_objects_types(eng::TypeRegistry& registry) {
  registry.add<copter_big>("copter_big");
  registry.add<wall>("wall");
  registry.add<hole>("hole");
  registry.add<broken_floor>("broken_floor");
  registry.add<teleport>("teleport");
  registry.add<transporter>("transporter");
  registry.add<airdrop>("airdrop");
  registry.add<energy_block>("energy_block");
  registry.add<gate>("gate");
  registry.add<battery>("battery");
  registry.add<box>("box");
  registry.add<rnd_obj>("rnd_obj");
  registry.add<infinity_box>("infinity_box");
  registry.add<console>("console");
}

}  // namespace grimstep

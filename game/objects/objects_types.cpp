#include "game/objects/objects_types.h"

#include "engine/reflect.h"
#include "game/objects/airdrop.h"
#include "game/objects/copter_big.h"
#include "game/objects/energy_block.h"
#include "game/objects/teleport.h"
#include "game/objects/transporter.h"

namespace grimstep {

void register_objects_types(eng::TypeRegistry& registry) {
  registry.add<copter_big>("copter_big");
  registry.add<teleport>("teleport");
  registry.add<transporter>("transporter");
  registry.add<airdrop>("airdrop");
  registry.add<energy_block>("energy_block");
}

}  // namespace grimstep

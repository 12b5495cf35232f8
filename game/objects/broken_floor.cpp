/*
 * Waits for the signal that its own object was removed and makes a hole at that position.
 */
#include "game/objects/broken_floor.h"

#include "engine/object.h"
#include "game/core/game_signals.h"
#include "game/objects/hole.h"

namespace grimstep {

void broken_floor::on_create() {
  removed_ = signals().removed_behind_checkpoint.subscribe([this](eng::Object& removed) {
    if (&removed == object()) hole::make_hole(object()->position());
  });
}

}  // namespace grimstep

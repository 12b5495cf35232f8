#include "game/core/game_signals.h"

namespace grimstep {

game_signals& signals() {
  static game_signals hub;
  return hub;
}

}  // namespace grimstep

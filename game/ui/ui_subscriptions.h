#pragma once
// What the screens do when the layers below them ask for it: the UI manager
// subscribes to the game's signals when it is created, and only the UI
// manager that is the singleton G::NUI answers.

#include <vector>

#include "game/core/signal.h"

namespace grimstep {

class nui;

std::vector<subscription> subscribe_to_game(nui& ui);

}  // namespace grimstep

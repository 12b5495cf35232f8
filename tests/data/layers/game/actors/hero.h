#pragma once
// An actor that includes the board below it and a neighbour of its own layer.
#include "game/core/board.h"
#include "game/objects/copter_big.h"

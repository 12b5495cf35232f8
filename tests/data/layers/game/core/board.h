#pragma once
// A board file that reaches up into the screens.
#include "game/ui/nui.h"

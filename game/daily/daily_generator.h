#pragma once
// The daily board of a date: a fixed start strip, the blocks of a recipe
// drawn from the date's seed, and the final block with the winning sockets,
// laid out under the daily level's node before its grid is built. The same
// date gives the same board on every machine, since every draw comes from
// the game's portable random stream.

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "game/core/signal.h"
#include "game/daily/daily_builder.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class level;

// What the generator did for one date.
struct daily_board {
  int seed = 0;
  int theme = -1;                   // index into the game manager's colour themes; -1: none
  std::vector<std::string> blocks;  // the recipe's blocks in building order, the final one not included
  std::vector<daily_placement> placed;  // every object, in placement order
};

// Day of the year (1 to 366) plus the year times 365: nearby dates of one
// year get nearby seeds, and 31 December of a leap year shares its seed
// with the next 1 January.
int daily_seed(const eng::DateTime& date);

// Builds the daily board of `date` under the level's node: the theme, the
// start strip, the blocks, the final block with its sockets and pump; then
// seeds the game's stream anew from the clock, so that play after it cannot
// be foreseen, and brings up the jelly wave behind the start.
daily_board build_daily(level& lvl, const eng::DateTime& date);

// Sits on the daily level's root and lays out its board from the player's
// selected date when the level is prepared.
class daily_generator : public eng::Behaviour<daily_generator> {
 public:
  static void reflect(eng::Reflector<daily_generator>& r);

 protected:
  void on_create() override;

 private:
  subscription scene_found_;
};

}  // namespace grimstep

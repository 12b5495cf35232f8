#pragma once
// Random input for a headless play: moves, held moves, keys, taps (mostly
// near the hero, where the aim markers are), drags of the touch stick,
// clicks on the buttons the screen shows, and waits. Each command is picked
// from the world as it stands and written down as a script line at once,
// so a play that crashes still leaves the script that led there.

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "engine/random.h"

namespace eng {
class World;
}

namespace monkey {

class RandomInput {
 public:
  // Plays `frames` frames from its first command on; each line goes to `log`.
  RandomInput(int64_t seed, long frames, std::FILE* log);

  std::optional<app::InputCommand> next(eng::World& world);
  // Called every frame: notes the screen group shown.
  void saw_frame();
  // Every screen group shown so far.
  const std::set<std::string>& groups_seen() const { return groups_; }

 private:
  app::InputCommand pick(eng::World& world);
  app::InputCommand move();
  app::InputCommand key();
  app::InputCommand tap(bool drag);
  std::optional<app::InputCommand> click(eng::World& world);

  eng::Random random_;
  long frames_;
  std::optional<long> first_frame_;
  std::FILE* log_;
  std::set<std::string> groups_;
};

}  // namespace monkey

#pragma once
// Headless play: starts the game, loads a level, plays an input script into
// it frame by frame and reports the state afterwards. Scripted scenario
// tests and bug reproductions run through it; the same options, script and
// seed always give the same dump.

#include <functional>
#include <optional>
#include <string>

#include "app/input_script.h"
#include "app/options.h"
#include "app/play_error.h"

namespace eng {
class World;
}

namespace app {

// What drives a play past its script: a random-input driver picks each
// command from the world as it stands, and watches every frame go by.
struct PlayDriver {
  // The command to play next; none ends the play.
  std::function<std::optional<InputCommand>(eng::World&)> next;
  std::function<void(const eng::World&)> on_frame;
};

// Plays options.level with the script options.input (none: no input) and
// the seed options.seed, stepping at 1/60 s: the game starts and settles,
// the level is loaded and started, the script is played, and the game runs
// on until the event queue is idle; options.frames caps the whole run.
// Returns the state dump (state_dump.h). Without options.data_dir the
// player's store is left out, so earlier runs do not change the play.
// `at_end`, when given, sees the world as the play left it (a screenshot);
// `driver`, when given, plays on after the script.
// Throws PlayError or eng::ContentError.
std::string run_headless_play(const Options& options,
                              const std::function<void(eng::World&)>& at_end = {},
                              const PlayDriver& driver = {});

// For a window run: lets the game that `world` holds settle, then loads
// options.level and steps until it is being played. Throws PlayError.
void start_level(eng::World& world, const Options& options);

}  // namespace app

#pragma once
// The input script of a headless play: one command per line, played frame
// by frame into the engine's input state. The format is written down in
// README.md ("Headless play").

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/play_error.h"
#include "engine/content_limits.h"

namespace app {

// One line of the script.
struct InputCommand {
  enum class Kind {
    wait,   // step `count` frames
    down,   // hold the action `name` from now on
    up,     // let go of the action `name`
    press,  // the action `name` held for one frame
    tap,    // a pointer tap at the screen point of cell (x, z), one frame
    key,    // the key `name` held for one frame
    click,  // a pointer tap on the middle of the shown button named `name`, one frame
    idle,   // step until the game is idle (it would take the next command), at most `count` frames
    until,  // step until the screen group `name` shows, at most `count` frames
    drag,   // the pointer held from cell (x, z) to (x2, z2) over `count` frames, then let go
  };
  // How long `idle` and `until` wait when the line gives no limit: ten
  // seconds of play, far more than a turn or a screen change takes.
  static constexpr long kDefaultLimit = 600;
  // The most frames one line may run: an hour of play. A longer wait is a
  // typing slip, and would run until killed.
  static constexpr long kMaxFrames = 60L * 60 * 60;
  // How far from the board a tapped cell may lie: the farthest an object of
  // a level can be placed.
  static constexpr int kMaxCell = static_cast<int>(eng::kMaxCoordinate);
  Kind kind = Kind::wait;
  std::string name;
  long count = 0;
  int x = 0;
  int z = 0;
  int x2 = 0;
  int z2 = 0;
  int line = 0;
};

// Reads a script's text; `file` names it in errors, which throw PlayError
// as "file:line: what". Action and key names must be ones the game can be
// fed (below), frame counts at most kMaxFrames.
std::vector<InputCommand> parse_input_script(const std::string& text, const std::string& file);

// The line that reads back as `c` (its line number aside).
std::string input_command_text(const InputCommand& c);

// The actions the front end feeds (the moves) and the keys it names, as the
// game reads them: the only names a script may use.
std::span<const std::string_view> input_action_names();
std::span<const std::string_view> input_key_names();

}  // namespace app

#pragma once
// The input script of a headless play: one command per line, played frame
// by frame into the engine's input state. The format is written down in
// README.md ("Headless play").

#include <string>
#include <vector>

#include "app/play_error.h"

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
  };
  // How long `idle` and `until` wait when the line gives no limit: ten
  // seconds of play, far more than a turn or a screen change takes.
  static constexpr long kDefaultLimit = 600;
  Kind kind = Kind::wait;
  std::string name;
  long count = 0;
  int x = 0;
  int z = 0;
  int line = 0;
};

// Reads a script's text; `file` names it in errors, which throw PlayError
// as "file:line: what".
std::vector<InputCommand> parse_input_script(const std::string& text, const std::string& file);

}  // namespace app

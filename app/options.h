#pragma once
// The command line of the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"

namespace app {

struct Options {
  bool help = false;     // only print the usage and every option, and exit
  bool version = false;  // only print the version and exit
  bool headless = false;
  bool check_content = false;  // only check the content and exit
  bool stats = false;          // only print the summary of the player's analytics file and exit
  std::string daily_board;     // only print the daily boards from this date (YYYY-MM-DD) and exit
  std::string daily_board_to;  // to this one; empty: that date alone
  std::optional<long> frames;  // stop after this many frames
  std::string data_dir;        // the player's data folder; empty = the default one
  std::string content_dir;     // the game's content; empty = the built-in one
  std::string test_content;    // a folder of test boards that can be loaded beside the game's
  // Headless play: the level to play, the input script, where the state
  // dump goes (empty: standard output) and the random seed.
  std::string level;
  std::string input;
  std::string dump_state;
  std::string trace;  // where the play's trace of events and sounds goes; empty: none
  std::optional<int64_t> seed;  // none: 0
  // Render the last frame offscreen into this PNG instead of opening a window,
  // at this size in pixels.
  std::string screenshot;
  // The screen a run without a window lays itself out for, and the
  // screenshot's size, in pixels.
  int screen_width = 1280;
  int screen_height = 720;
  // The date the run's clock shows (--date), so any date's daily can be played.
  std::optional<eng::DateTime> date;

  bool plays_level() const { return !level.empty(); }
  // A headless play: a level, or a script played from the game's own start.
  bool plays_script() const { return plays_level() || !input.empty(); }
};

// Parses argv; on a fault returns nothing and fills `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
// The ways to start the game, one line each.
const char* usage();
// The usage, then every option with what it does.
const char* help_text();

}  // namespace app

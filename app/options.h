#pragma once
// The command line of the game.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool check_content = false;  // only check the content and exit
  std::optional<long> frames;  // stop after this many frames
  std::string data_dir;        // the player's data folder; empty = the default one
  std::string content_dir;     // the game's content; empty = the built-in one
};

// Parses argv; on a fault returns nothing and fills `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
const char* usage();

}  // namespace app

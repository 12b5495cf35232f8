#pragma once
// The daily boards of dates, laid out without playing them: as text to
// read, and as fingerprints that a table of known boards is checked against
// (the same board on every machine and compiler).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/daily/daily_generator.h"

namespace eng {
class World;
}

namespace grimstep {
class level;
}

namespace app {

// "YYYY-MM-DD" of a real calendar date; nothing otherwise.
std::optional<eng::DateTime> parse_date(const std::string& text);
std::string date_text(const eng::DateTime& date);
// Every date from `from` to `to`, both included; empty when `to` is earlier.
std::vector<eng::DateTime> dates_between(const eng::DateTime& from, const eng::DateTime& to);

// Loads the daily level into a world with the game loaded (its start
// settled first) and returns the level's script; nullptr when missing.
grimstep::level* load_daily_level(eng::World& world);
// Lets what was built on it start, then unloads the daily level.
void unload_daily_level(eng::World& world);
// Lays out the daily board of `date` in a world with the game loaded: the
// daily level is loaded, its board built, and the level unloaded again.
grimstep::daily_board generate_daily_board(eng::World& world, const eng::DateTime& date);

// FNV-1a (64 bits) over every placement in order: the template name's
// bytes, one zero byte, then x and twice z (the cars lanes lie on half rows)
// each as a 32-bit little-endian two's-complement integer.
uint64_t daily_fingerprint(const std::vector<grimstep::daily_placement>& placed);
// Sixteen lower-case hexadecimal digits.
std::string fingerprint_text(uint64_t fingerprint);

// The board as rows of characters, the farthest row first, one character a
// cell from x = -4 to 4, the hero's start marked; a cars lane is a row of
// '~' between two rows.
std::string daily_board_text(const grimstep::daily_board& board);
// What each character of the text stands for.
std::string daily_board_legend();

// The dates of a table of "YYYY-MM-DD fingerprint" lines (blank lines and
// lines starting with '#' skipped) whose board has another fingerprint
// today, each as "date: expected X, got Y"; a line that cannot be read is
// reported too.
std::vector<std::string> daily_fingerprint_mismatches(eng::World& world, const std::string& table);

// --daily-board FROM [--to TO]: prints each date's board and fingerprint.
int print_daily_boards(const std::string& from, const std::string& to, const std::string& content_dir);

}  // namespace app

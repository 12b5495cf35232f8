/*
 * Turns script text into a list of checked commands, and a command back into its line. Both
 * directions rest on one table of command shapes: the parser finds a line's first word there and
 * checks the argument count before it reads any argument, and the writer takes the word from the
 * row at the kind's index. Names are checked against fixed lists, which are also handed out to
 * callers. The first bad line throws, so a caller gets the whole script or nothing.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

namespace app {

namespace {

using Kind = InputCommand::Kind;

// The line without its comment, split at white space.
std::vector<std::string> words_of(const std::string& line) {
  // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts even inside a word:
  // "tap 3 4#x" gives tap, 3, 4.
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole word must be the number: from_chars stops at the first character it cannot use, so
// "12a" fails on the end check. A leading '+' and a value too large for T fail as well; a minus
// sign passes, so callers check the range.
template <class T>
bool parse_number(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

struct CommandShape {
  const char* word;
  Kind kind;
  const char* arguments;  // for the error text
  size_t least;           // argument counts
  size_t most;
};

// In the order of InputCommand::Kind.
constexpr CommandShape kShapes[] = {
    {"wait", Kind::wait, "a frame count", 1, 1},
    {"down", Kind::down, "an action name", 1, 1},
    {"up", Kind::up, "an action name", 1, 1},
    {"press", Kind::press, "an action name", 1, 1},
    {"tap", Kind::tap, "a cell: X Z", 2, 2},
    {"key", Kind::key, "a key name", 1, 1},
    {"click", Kind::click, "a button's object name", 1, 1},
    {"idle", Kind::idle, "nothing or a frame limit", 0, 1},
    {"until", Kind::until, "a screen group and maybe a frame limit", 1, 2},
    {"drag", Kind::drag, "two cells and a frame count: X Z X2 Z2 N", 5, 5},
};
// Catches a kind added or dropped without its row as long as drag stays the last kind. It compares
// the size only; the order of the rows must be kept by hand, since input_command_text indexes by
// kind.
static_assert(std::size(kShapes) == static_cast<size_t>(Kind::drag) + 1);

constexpr std::string_view kActionNames[] = {"move_up", "move_down", "move_left", "move_right"};

// The names app/front/input_feed gives the keys of a keyboard (SDL's names,
// lower case), short of the rare ones no game reads.
constexpr std::string_view kKeyNames[] = {
    "a",     "b",      "c",        "d",   "e",         "f",      "g",     "h",     "i",   "j",
    "k",     "l",      "m",        "n",   "o",         "p",      "q",     "r",     "s",   "t",
    "u",     "v",      "w",        "x",   "y",         "z",      "0",     "1",     "2",   "3",
    "4",     "5",      "6",        "7",   "8",         "9",      "left",  "right", "up",  "down",
    "space", "return", "escape",   "tab", "backspace", "delete", "shift", "ctrl",  "alt", "home",
    "end",   "pageup", "pagedown", "f1",  "f2",        "f3",     "f4",    "f5",    "f6",  "f7",
    "f8",    "f9",     "f10",      "f11", "f12",
};

bool is_one_of(std::span<const std::string_view> names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<InputCommand> parse_input_script(const std::string& text, const std::string& file) {
  std::vector<InputCommand> commands;
  std::istringstream lines(text);
  int line_number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before blank and comment lines are skipped, so errors name the line as an editor
    // shows it.
    ++line_number;
    const std::vector<std::string> words = words_of(line);
    if (words.empty()) continue;
    // Always throws, so the code after a failed check may rely on it: shape is not null past the
    // lookup.
    auto fail = [&](const std::string& what) {
      throw PlayError(file + ":" + std::to_string(line_number) + ": " + what);
    };
    const CommandShape* shape = nullptr;
    for (const CommandShape& s : kShapes)
      if (words[0] == s.word) shape = &s;
    if (!shape) fail("unknown command '" + words[0] + "'");
    const size_t given = words.size() - 1;
    // Makes the fixed indexes into words below valid, up to words[5] for a drag.
    if (given < shape->least || given > shape->most)
      fail(std::string("'") + shape->word + "' takes " + shape->arguments);
    // Fresh for each line, so fields the command does not use keep their defaults.
    InputCommand c;
    c.kind = shape->kind;
    c.line = line_number;
    auto read_frames = [&](const std::string& word) {
      if (!parse_number(word, c.count) || c.count < 0)
        fail(std::string("'") + shape->word + "' takes a whole number of frames, got '" + word +
             "'");
      // The limit itself is allowed: 216000 passes, 216001 does not.
      if (c.count > InputCommand::kMaxFrames)
        fail(std::string("'") + shape->word + "' runs at most " +
             std::to_string(InputCommand::kMaxFrames) + " frames (an hour), got " + word);
    };
    auto read_cell = [&](size_t at, int& x, int& z) {
      if (!parse_number(words[at], x) || !parse_number(words[at + 1], z))
        fail(std::string("'") + shape->word + "' takes a cell as two whole numbers, got '" +
             words[at] + " " + words[at + 1] + "'");
      // Both ends count as on the board, and negative cells are accepted down to -kMaxCell.
      const auto off_board = [](int v) {
        return v < -InputCommand::kMaxCell || v > InputCommand::kMaxCell;
      };
      if (off_board(x) || off_board(z))
        fail(std::string("'") + shape->word + "' takes a cell within " +
             std::to_string(InputCommand::kMaxCell) + " of the board, got '" + words[at] + " " +
             words[at + 1] + "'");
    };
    auto read_name = [&](std::span<const std::string_view> known, const char* what) {
      c.name = words[1];
      if (!is_one_of(known, c.name)) fail(std::string("unknown ") + what + " '" + c.name + "'");
    };
    if (c.kind == Kind::wait) {
      read_frames(words[1]);
    } else if (c.kind == Kind::tap) {
      read_cell(1, c.x, c.z);
    } else if (c.kind == Kind::drag) {
      read_cell(1, c.x, c.z);
      read_cell(3, c.x2, c.z2);
      read_frames(words[5]);
      // With no frame in between, the pointer would go down and up before the game had stepped
      // once.
      if (c.count == 0) fail("'drag' takes at least one frame");
    } else if (c.kind == Kind::down || c.kind == Kind::up || c.kind == Kind::press) {
      read_name(input_action_names(), "action");
    } else if (c.kind == Kind::key) {
      read_name(input_key_names(), "key");
    } else if (c.kind == Kind::idle || c.kind == Kind::until) {
      // The limit is the last word, after the group of `until`.
      const size_t named = c.kind == Kind::until ? 1 : 0;
      if (named) c.name = words[1];
      c.count = InputCommand::kDefaultLimit;
      // "until shop 120" has given 2 and named 1, so 120 is read; "until shop" and a bare "idle"
      // keep the default of 600.
      if (given > named) read_frames(words.back());
    } else {
      c.name = words[1];
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

// Limits are always written out, so a bare "idle" comes back as "idle 600", which parses to the
// same command. The kind must be one of the enum's values, as it indexes the table unchecked.
std::string input_command_text(const InputCommand& c) {
  const std::string word = kShapes[static_cast<size_t>(c.kind)].word;
  const auto cell = [](int x, int z) { return std::to_string(x) + " " + std::to_string(z); };
  switch (c.kind) {
    case Kind::wait: return word + " " + std::to_string(c.count);
    case Kind::tap: return word + " " + cell(c.x, c.z);
    case Kind::drag:
      return word + " " + cell(c.x, c.z) + " " + cell(c.x2, c.z2) + " " + std::to_string(c.count);
    case Kind::idle: return word + " " + std::to_string(c.count);
    case Kind::until: return word + " " + c.name + " " + std::to_string(c.count);
    default: return word + " " + c.name;
  }
}

// The spans view constant arrays that live as long as the program, so callers may keep them.
std::span<const std::string_view> input_action_names() { return kActionNames; }
std::span<const std::string_view> input_key_names() { return kKeyNames; }

}  // namespace app

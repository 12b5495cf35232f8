#include "app/input_script.h"

#include <charconv>
#include <sstream>

namespace app {

namespace {

using Kind = InputCommand::Kind;

// The line without its comment, split at white space.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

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
};

}  // namespace

std::vector<InputCommand> parse_input_script(const std::string& text, const std::string& file) {
  std::vector<InputCommand> commands;
  std::istringstream lines(text);
  int line_number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++line_number;
    const std::vector<std::string> words = words_of(line);
    if (words.empty()) continue;
    auto fail = [&](const std::string& what) {
      throw PlayError(file + ":" + std::to_string(line_number) + ": " + what);
    };
    const CommandShape* shape = nullptr;
    for (const CommandShape& s : kShapes)
      if (words[0] == s.word) shape = &s;
    if (!shape) fail("unknown command '" + words[0] + "'");
    const size_t given = words.size() - 1;
    if (given < shape->least || given > shape->most)
      fail(std::string("'") + shape->word + "' takes " + shape->arguments);
    InputCommand c;
    c.kind = shape->kind;
    c.line = line_number;
    auto read_frames = [&](const std::string& word) {
      if (!parse_number(word, c.count) || c.count < 0)
        fail(std::string("'") + shape->word + "' takes a whole number of frames, got '" + word + "'");
    };
    if (c.kind == Kind::wait) {
      read_frames(words[1]);
    } else if (c.kind == Kind::tap) {
      if (!parse_number(words[1], c.x) || !parse_number(words[2], c.z))
        fail("'tap' takes a cell as two whole numbers, got '" + words[1] + " " + words[2] + "'");
    } else if (c.kind == Kind::idle || c.kind == Kind::until) {
      // The limit is the last word, after the group of `until`.
      const size_t named = c.kind == Kind::until ? 1 : 0;
      if (named) c.name = words[1];
      c.count = InputCommand::kDefaultLimit;
      if (given > named) read_frames(words.back());
    } else {
      c.name = words[1];
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace app

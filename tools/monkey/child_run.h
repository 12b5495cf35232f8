#pragma once
// One play in a child process, watched from outside: a crash, a sanitizer
// report or a hang of the play cannot take the watcher down with it.

#include <functional>
#include <string>

namespace monkey {

struct Outcome {
  enum class Kind {
    played,   // the play ran to its end and its dump is sound
    stopped,  // the play refused its input or content (a PlayError): no fault of the game
    crash,    // killed by a signal, or a sanitizer's report
    hang,     // no frame for kHangSeconds
    bad_dump  // the state dump is no JSON object with every key
  };
  Kind kind = Kind::played;
  std::string what;  // why, for a fault: the signal, the report's first lines
  long frames = 0;   // frames the play ran
};

inline constexpr int kHangSeconds = 10;

// What a child runs: the play, which calls `frame(n)` after each frame and
// returns the state dump.
using ChildPlay = std::function<std::string(const std::function<void(long)>& frame)>;

// Runs `play` in a forked child; its standard error goes to `log_path`.
Outcome run_in_child(const ChildPlay& play, const std::string& log_path, int hang_seconds = kHangSeconds);

const char* outcome_name(Outcome::Kind kind);

}  // namespace monkey

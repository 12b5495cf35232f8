#pragma once
// The game's log: a few plain lines. Kept in memory for tests and copied to
// standard error when echo is on.

#include <string>
#include <vector>

namespace eng {

class Log {
 public:
  void line(const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }
  void set_echo(bool on) { echo_ = on; }
  bool echo() const { return echo_; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
};

}  // namespace eng

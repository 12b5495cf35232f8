#pragma once
// The analytics service: a record of what the player did, kept on the
// player's machine and nowhere else. Each event is one JSON object on a line
// of its own, appended to a file in the data folder:
//
//   {"time":"2026-12-24T13:45:00","event":"0.1.0_fin_level","lvl_name":"lvl_3"}
//
// Nothing is ever sent over a network. The file stays under a size cap:
// when an event would take it past the cap, the oldest lines go, and the
// lines kept are written to a new file that is renamed over the old one, so
// a kill at any moment leaves every older line in place. A kill in the
// middle of an append can at worst leave that one line cut short; the next
// event starts on a line of its own, and readers skip what does not parse.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct DateTime;

class AnalyticsLog {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  // Some thousands of events: years of play, a few hundred kilobytes.
  static constexpr size_t kDefaultCap = 256 * 1024;

  explicit AnalyticsLog(std::string path, size_t cap_bytes = kDefaultCap);

  // Writes the event with its values (string keys and string values) and
  // the time it happened; false when the file cannot be written.
  bool record(const DateTime& when, const std::string& event, const Values& values);

  const std::string& path() const { return path_; }
  size_t cap() const { return cap_; }

 private:
  // The file without its oldest lines, so that `line` fits under the cap
  // with room for more, written anew beside it and renamed over it.
  bool trim_and_append(const std::string& line);

  std::string path_;
  size_t cap_;
};

// The line of one event, without its line feed.
std::string analytics_line(const DateTime& when, const std::string& event,
                           const AnalyticsLog::Values& values);

}  // namespace eng

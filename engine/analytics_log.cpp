/*
 * Turns events into JSON lines and adds them to a size-limited file. Each record call measures the
 * file on disk: a line that fits is appended, otherwise the oldest lines are dropped and the file
 * is replaced with the new line at its end. No size is kept between calls.
 */
#include "engine/analytics_log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/clock.h"
#include "engine/files.h"

namespace eng {

namespace {

// After a trim the file holds at most this share of the cap, so that the
// file is rewritten once in many events rather than at every one.
constexpr size_t kKeptNumerator = 3, kKeptDenominator = 4;

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the control
    // character test below; as unsigned they are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string time_text(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

size_t size_of(const std::string& path) {
  std::error_code ec;
  // A missing file reports an error and counts as 0 bytes, so the first event needs no special
  // case.
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<size_t>(size);
}

}  // namespace

std::string analytics_line(const DateTime& when, const std::string& event,
                           const AnalyticsLog::Values& values) {
  std::string line =
      "{\"time\":" + json_string(time_text(when)) + ",\"event\":" + json_string(event);
  for (const auto& [key, value] : values) line += "," + json_string(key) + ":" + json_string(value);
  return line + "}";
}

AnalyticsLog::AnalyticsLog(std::string path, size_t cap_bytes)
    : path_(std::move(path)), cap_(cap_bytes) {}

bool AnalyticsLog::record(const DateTime& when, const std::string& event, const Values& values) {
  const std::string line = analytics_line(when, event, values) + "\n";
  if (size_of(path_) + line.size() > cap_) return trim_and_append(line);
  return append_line(path_, line);
}

bool AnalyticsLog::trim_and_append(const std::string& line) {
  std::string text;
  read_file(path_, text);
  // A line cut short by a kill holds nothing worth keeping.
  const size_t last_line_end = text.rfind('\n');
  // The text must now be empty or end in a line feed: the loop below relies on find succeeding,
  // since npos + 1 would wrap start back to 0.
  text.resize(last_line_end == std::string::npos ? 0 : last_line_end + 1);
  // A cap of 262144 gives a budget of 196608 bytes, new line included.
  const size_t budget = cap_ / kKeptDenominator * kKeptNumerator;
  size_t start = 0;
  while (start < text.size() && text.size() - start + line.size() > budget)
    start = text.find('\n', start) + 1;
  return write_file_atomic(path_, text.substr(start) + line);
}

}  // namespace eng

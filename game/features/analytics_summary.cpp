/*
 * Boils the analytics file's text down to a few lines of totals. analytics_summary cuts the text
 * into lines, read_line parses each one and keeps the event total and times, and count sorts the
 * event by its suffix into the tallies of one shared Summary. The report is put together only
 * after the last line is read.
 */
#include "game/features/analytics_summary.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/content_json.h"
#include "engine/content_value.h"
#include "game/features/analytics_events.h"

namespace grimstep {

namespace {

namespace ev = analytics_event;

// Names with how often each came, in the order they first came.
class Tally {
 public:
  // Searches from the front, so a known name keeps its place and only its count grows.
  void add(const std::string& name) {
    for (auto& [known, count] : counts_)
      if (known == name) {
        ++count;
        return;
      }
    counts_.emplace_back(name, 1);
  }

  // Names seen once stand bare: a, b, a gives "a (2), b".
  std::string text() const {
    if (counts_.empty()) return "none";
    std::string out;
    for (const auto& [name, count] : counts_) {
      if (!out.empty()) out += ", ";
      out += name;
      if (count > 1) out += " (" + std::to_string(count) + ")";
    }
    return out;
  }

 private:
  std::vector<std::pair<std::string, int>> counts_;
};

struct Summary {
  int events = 0;
  int unreadable = 0;
  std::string first_time, last_time;
  Tally finished, failed, unlocked, languages;
  int hacks_won = 0, hacks_lost = 0;
};

// A missing key and a value that is not a string both come back as empty text, so callers need no
// check of their own.
std::string text_of(const eng::ContentValue& event, const char* key) {
  const eng::ContentValue* v = event.find(key);
  return v && v->kind == eng::ContentValue::Kind::String ? v->s : "";
}

// Only the end of the name is compared, which is what lets events of different versions count
// together.
bool named(const std::string& event, const char* suffix) {
  return std::string_view(event).ends_with(suffix);
}

// Events with other suffixes, such as the daily ones, add nothing here and show only in the event
// total.
void count(Summary& s, const eng::ContentValue& event) {
  const std::string name = text_of(event, "event");
  if (named(name, ev::fin_level)) s.finished.add(text_of(event, ev::lvl_name));
  if (named(name, ev::fail_level)) s.failed.add(text_of(event, ev::lvl_name));
  if (named(name, ev::unlock_character)) s.unlocked.add(text_of(event, ev::char_name));
  if (named(name, ev::language)) s.languages.add(text_of(event, ev::language_key));
  if (named(name, ev::hackconsole_result)) {
    const std::string result = text_of(event, ev::result);
    if (result == ev::success) ++s.hacks_won;
    if (result == ev::fail) ++s.hacks_lost;
  }
}

void read_line(Summary& s, const std::string& line) {
  if (line.empty()) return;
  // The parser throws on a broken line; catching it here, inside the single line's reading, lets
  // the lines after it still count.
  try {
    const eng::ContentValue event = eng::parse_content(line, "analytics.jsonl");
    if (event.kind != eng::ContentValue::Kind::Object || text_of(event, "event").empty()) {
      ++s.unreadable;
      return;
    }
    ++s.events;
    const std::string time = text_of(event, "time");
    // First and last follow the order of the file; the times themselves are never compared.
    if (s.first_time.empty()) s.first_time = time;
    s.last_time = time;
    count(s, event);
  } catch (const eng::ContentError&) {
    ++s.unreadable;
  }
}

}  // namespace

std::string analytics_summary(const std::string& jsonl) {
  Summary s;
  size_t start = 0;
  while (start < jsonl.size()) {
    size_t end = jsonl.find('\n', start);
    // The last line may lack its newline. For "a" newline "b", the second search finds nothing,
    // end becomes 3, and start then moves to 4 and ends the loop.
    if (end == std::string::npos) end = jsonl.size();
    read_line(s, jsonl.substr(start, end - start));
    start = end + 1;
  }
  std::string out = "events: " + std::to_string(s.events);
  if (s.events > 0) out += ", from " + s.first_time + " to " + s.last_time;
  out += "\n";
  if (s.unreadable > 0) out += "unreadable lines: " + std::to_string(s.unreadable) + "\n";
  out += "levels finished: " + s.finished.text() + "\n";
  out += "levels failed: " + s.failed.text() + "\n";
  out += "characters unlocked: " + s.unlocked.text() + "\n";
  out += "languages chosen: " + s.languages.text() + "\n";
  out +=
      "hacks: " + std::to_string(s.hacks_won) + " won, " + std::to_string(s.hacks_lost) + " lost\n";
  return out;
}

}  // namespace grimstep

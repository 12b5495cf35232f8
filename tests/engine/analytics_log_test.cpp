#include "engine/analytics_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/content_json.h"
#include "engine/files.h"
#include "tests/engine/scratch_dir.h"
#include "tests/support/reporting_child.h"

namespace eng {
namespace {

using test_support::ScratchDir;

const DateTime kNoon{2026, 12, 24, 12, 0, 5};

std::vector<std::string> lines_of(const std::string& path) {
  std::string text;
  read_file(path, text);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The number an event of the tests below carries, or nothing for a line
// that does not parse (one cut short).
std::optional<int> number_in(const std::string& line) {
  try {
    const ContentValue v = parse_content(line, "analytics.jsonl");
    const ContentValue* n = v.find("n");
    if (!n) return std::nullopt;
    return std::stoi(n->s);
  } catch (const ContentError&) {
    return std::nullopt;
  }
}

// Every event a fixed length, so that a test can count how many fit.
std::string padded(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", i);
  return text;
}

bool record_numbered(AnalyticsLog& log, int i) {
  return log.record(kNoon, "9.9_test", {{"n", padded(i)}});
}

// The numbers of the parsed lines, which must run on without a gap.
std::vector<int> numbers_in(const std::string& path) {
  std::vector<int> numbers;
  for (const std::string& line : lines_of(path))
    if (auto n = number_in(line)) numbers.push_back(*n);
  for (size_t k = 1; k < numbers.size(); ++k)
    EXPECT_EQ(numbers[k], numbers[k - 1] + 1) << "a gap after " << numbers[k - 1];
  return numbers;
}

TEST(AnalyticsLog, AppendsOneJsonObjectALineWithItsTimeAndValues) {
  ScratchDir dir;
  AnalyticsLog log(dir.path("analytics.jsonl"));
  ASSERT_TRUE(log.record(kNoon, "1.0_daily_start", {}));
  ASSERT_TRUE(log.record(DateTime{2027, 1, 2, 3, 4, 5}, "1.0_fin_level",
                         {{"lvl_name", "lvl_\"7\"\\\n"}, {"extra", "ü"}}));
  EXPECT_EQ(
      lines_of(log.path()),
      (std::vector<std::string>{
          R"({"time":"2026-12-24T12:00:05","event":"1.0_daily_start"})",
          R"({"time":"2027-01-02T03:04:05","event":"1.0_fin_level","lvl_name":"lvl_\"7\"\\\u000a","extra":"ü"})"}));
  // What is written reads back as the same text.
  const ContentValue second = parse_content(lines_of(log.path())[1], "analytics.jsonl");
  EXPECT_EQ(second.find("lvl_name")->s, "lvl_\"7\"\\\n");
}

TEST(AnalyticsLog, PastTheCapTheOldestLinesGo) {
  ScratchDir dir;
  constexpr size_t kCap = 1000;
  AnalyticsLog log(dir.path("analytics.jsonl"), kCap);
  constexpr int kEvents = 100;
  for (int i = 0; i < kEvents; ++i) {
    ASSERT_TRUE(record_numbered(log, i));
    std::string text;
    ASSERT_TRUE(read_file(log.path(), text));
    ASSERT_LE(text.size(), kCap) << "after event " << i;
  }
  const std::vector<int> kept = numbers_in(log.path());
  ASSERT_FALSE(kept.empty());
  EXPECT_GT(kept.front(), 0) << "the oldest event is still there";
  EXPECT_EQ(kept.back(), kEvents - 1) << "the newest event is not there";
  EXPECT_EQ(kept.size(), lines_of(log.path()).size()) << "a line that does not parse";
}

TEST(AnalyticsLog, ALineCutShortByAKillLeavesTheOthersAndTheNextOneWhole) {
  const size_t line_size = analytics_line(kNoon, "9.9_test", {{"n", padded(0)}}).size() + 1;
  // The cut line lacks its last character and line feed: the next event
  // either fits, or passes the cap by one byte and makes a trim, which
  // still keeps the whole line before the cut one.
  const std::vector<std::pair<const char*, size_t>> caps = {
      {"appending", AnalyticsLog::kDefaultCap}, {"trimming", 3 * line_size - 3}};
  for (const auto& [what, cap] : caps) {
    ScratchDir dir;
    AnalyticsLog log(dir.path("analytics.jsonl"), cap);
    ASSERT_TRUE(record_numbered(log, 0));
    std::string text;
    read_file(log.path(), text);
    ASSERT_TRUE(write_file_atomic(log.path(), text + text.substr(0, line_size - 2)));
    ASSERT_TRUE(record_numbered(log, 1));
    EXPECT_EQ(numbers_in(log.path()), (std::vector<int>{0, 1})) << what;
    EXPECT_EQ(lines_of(log.path()).size(), std::string(what) == "trimming" ? 2u : 3u) << what;
  }
}

// A phone kills a game in the background at any moment: whatever the
// moment, the file still holds the newest events without a gap, at worst
// without the one being written.
TEST(AnalyticsLog, AKillAtAnyMomentLosesNoOlderLine) {
  ScratchDir dir;
  const std::string path = dir.path("analytics.jsonl");
  // Small, so that the kill lands among many trims.
  constexpr size_t kCap = 2048;
  test_support::ReportingChild writer([&](const test_support::ReportingChild::Report& report) {
    AnalyticsLog log(path, kCap);
    for (int i = 0; i < 1'000'000; ++i) {
      if (!record_numbered(log, i)) _exit(4);
      report(i);
    }
  });
  ASSERT_TRUE(writer.started());
  constexpr int kKillAfter = 400;
  const std::optional<int> killed_after = writer.kill_once_past(kKillAfter);
  ASSERT_TRUE(killed_after) << "the writer stopped early";
  const int last = *killed_after;

  const std::vector<int> kept = numbers_in(path);
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(kept.back() == last || kept.back() == last + 1) << kept.back() << " after " << last;
  // A trim keeps three quarters of the cap; the file never holds less.
  const size_t line_size = analytics_line(kNoon, "9.9_test", {{"n", padded(0)}}).size() + 1;
  EXPECT_GE(kept.size() + 1, kCap * 3 / 4 / line_size);
}

}  // namespace
}  // namespace eng

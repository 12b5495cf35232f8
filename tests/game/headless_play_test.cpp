// Headless play end to end: every scenario of tests/data/play is played on
// its level and its dump is checked; plus the runner's own promises (the
// same run gives the same dump, --frames caps the run, faults are named).
//
// A scenario is NAME.txt (the input script) with NAME.json beside it:
//   { "level": "lvl_1", "seed": 1,
//     "dump": { ...what the dump must hold... },
//     "absent": { "objects": [ { "name": "coin" } ] } }
// "dump" is matched as a part of the dump: every key it gives must be there
// with that value; a list of objects matches when each of its objects
// matches a different object of the dump's list, in any order. "absent"
// names lists of the dump in which no object may match the given ones.
// The test boards of tests/data/content can be played besides the game's levels.
// "first_start": true plays it as a new player's very first start, on a
// fresh data folder; otherwise the player has started the game before.
// "date": "YYYY-MM-DD" plays on that day, as --date does (its daily, say).

#include "app/headless_play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/clock.h"
#include "engine/content_json.h"
#include "engine/content_value.h"
#include "engine/files.h"
#include "engine/ui_events.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/progress/player.h"
#include "tests/engine/scratch_dir.h"

namespace {

using eng::ContentValue;
using Kind = ContentValue::Kind;

const std::string kPlayDir = std::string(GRIMSTEP_TEST_DATA) + "/play";
// The test boards (test_rescue, test_hunters) live here, outside the game.
const std::string kTestContent = std::string(GRIMSTEP_TEST_DATA) + "/content";

ContentValue parse(const std::string& text, const std::string& name) {
  return eng::parse_content(text, name);
}

ContentValue read_json(const std::string& path) {
  std::string text;
  if (!eng::read_file(path, text)) ADD_FAILURE() << "cannot read " << path;
  return parse(text, path);
}

// Empty when `actual` holds what `expected` says, else where it differs.
std::string mismatch(const ContentValue& expected, const ContentValue& actual, const std::string& path);

bool matches(const ContentValue& expected, const ContentValue& actual) {
  return mismatch(expected, actual, "").empty();
}

std::string number_text(const ContentValue& v) {
  return v.kind == Kind::Int ? std::to_string(v.i) : std::to_string(v.f);
}

std::string mismatch(const ContentValue& expected, const ContentValue& actual, const std::string& path) {
  if (expected.is_number() && actual.is_number())
    return expected.number() == actual.number() ? "" : path + ": " + number_text(actual);
  if (expected.kind != actual.kind) return path + ": a " + ContentValue::kind_name(actual.kind);
  switch (expected.kind) {
    case Kind::Null:
      return "";
    case Kind::Bool:
      return expected.b == actual.b ? "" : path + ": " + (actual.b ? "true" : "false");
    case Kind::String:
      return expected.s == actual.s ? "" : path + ": \"" + actual.s + "\"";
    case Kind::Object:
      for (const auto& [key, value] : expected.members) {
        const ContentValue* got = actual.find(key);
        if (!got) return path + "." + key + ": missing";
        if (std::string m = mismatch(value, *got, path + "." + key); !m.empty()) return m;
      }
      return "";
    case Kind::Array: {
      const bool of_objects = !expected.items.empty() && expected.items.front().kind == Kind::Object;
      if (!of_objects) {
        if (expected.items.size() != actual.items.size())
          return path + ": " + std::to_string(actual.items.size()) + " entries";
        for (size_t i = 0; i < expected.items.size(); ++i)
          if (std::string m =
                  mismatch(expected.items[i], actual.items[i], path + "[" + std::to_string(i) + "]");
              !m.empty())
            return m;
        return "";
      }
      std::vector<bool> used(actual.items.size(), false);
      for (size_t i = 0; i < expected.items.size(); ++i) {
        bool found = false;
        for (size_t j = 0; j < actual.items.size() && !found; ++j)
          if (!used[j] && matches(expected.items[i], actual.items[j])) used[j] = found = true;
        if (!found)
          return path + ": nothing matches entry " + std::to_string(i) + " (line " +
                 std::to_string(expected.items[i].line) + ")";
      }
      return "";
    }
    default:
      return path + ": cannot compare";
  }
}

// The scripts of tests/data/play, by name without ".txt".
std::vector<std::string> scenario_names() {
  std::vector<std::string> names;
  for (const std::string& path : eng::list_files(kPlayDir, "txt"))
    names.push_back(std::filesystem::path(path).stem().string());
  return names;
}

app::Options play_options(const std::string& level, const std::string& input = "", int64_t seed = 1) {
  app::Options o;
  o.headless = true;
  o.level = level;
  o.input = input;
  o.seed = seed;
  o.test_content = kTestContent;
  return o;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, PlaysToTheExpectedState) {
  const std::string base = kPlayDir + "/" + GetParam();
  const ContentValue scenario = read_json(base + ".json");
  const ContentValue* level = scenario.find("level");
  ASSERT_TRUE(level && level->kind == Kind::String) << base << ".json names no level";
  const ContentValue* seed = scenario.find("seed");
  app::Options options = play_options(level->s, base + ".txt", seed ? seed->i : 0);
  const eng::test_support::ScratchDir data;
  if (const ContentValue* first = scenario.find("first_start"); first && first->b)
    options.data_dir = data.root().string();
  if (const ContentValue* date = scenario.find("date")) {
    std::string error;
    const std::optional<app::Options> dated = app::parse_options({"--date", date->s}, error);
    ASSERT_TRUE(dated && dated->date) << base << ".json: " << error;
    options.date = dated->date;
  }
  const std::string dump_text = app::run_headless_play(options);
  const ContentValue dump = parse(dump_text, "dump");

  if (const ContentValue* expected = scenario.find("dump")) {
    EXPECT_EQ(mismatch(*expected, dump, "dump"), "") << dump_text;
  }
  if (const ContentValue* absent = scenario.find("absent")) {
    for (const auto& [list, patterns] : absent->members) {
      const ContentValue* items = dump.find(list);
      ASSERT_TRUE(items) << "the dump has no " << list;
      for (const ContentValue& pattern : patterns.items)
        for (const ContentValue& item : items->items)
          EXPECT_FALSE(matches(pattern, item))
              << list << " still holds what line " << pattern.line << " names:\n" << dump_text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Play, Scenario, ::testing::ValuesIn(scenario_names()),
                         [](const auto& info) { return info.param; });

TEST(HeadlessPlay, ADateGivenPlaysThatDaysDailyAtNoon) {
  app::Options o = play_options("test_daily");
  o.date = eng::DateTime{2019, 5, 5};
  app::run_headless_play(o, [](eng::World& world) {
    EXPECT_EQ(world.clock().now(), (eng::DateTime{2019, 5, 5, 12, 0, 0}));
    EXPECT_EQ(grimstep::G::PL->CurDailyStartDate, (eng::DateTime{2019, 5, 5, 12, 0, 0}));
  });
}

TEST(HeadlessPlay, TheSameRunGivesTheSameDump) {
  const app::Options o = play_options("lvl_1", kPlayDir + "/lvl_1_push_and_swap.txt", 7);
  EXPECT_EQ(app::run_headless_play(o), app::run_headless_play(o));
}

// The trace lists each event once, when it starts, however many frames it
// runs, and each sound asked for, in frame order; tracing changes nothing.
TEST(HeadlessPlay, ATraceListsTheStartedEventsAndTheSoundsByFrame) {
  eng::test_support::ScratchDir dir;
  app::Options o = play_options("lvl_1", kPlayDir + "/lvl_1_shotgun_clears_the_corridor.txt");
  const std::string untraced = app::run_headless_play(o);
  o.trace = dir.path("trace.txt");
  EXPECT_EQ(app::run_headless_play(o), untraced);

  std::string text;
  ASSERT_TRUE(eng::read_file(o.trace, text));
  std::istringstream lines(text);
  long last_frame = 0;
  long shot_at = -1;
  long fired_at = -1;
  int turn_starts = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    long frame = -1;
    std::string what, name;
    ASSERT_TRUE(words >> frame >> what >> name) << line;
    EXPECT_TRUE(what == "event" || what == "sound") << line;
    EXPECT_GE(frame, last_frame) << line;
    last_frame = frame;
    if (name == "EV_hero_attak") shot_at = frame;
    if (name == "shotgun_fire") fired_at = frame;
    if (name == "EV_AI_start") ++turn_starts;
  }
  EXPECT_GT(shot_at, 0);
  EXPECT_GT(fired_at, shot_at);
  EXPECT_EQ(turn_starts, parse(untraced, "dump").find("turns")->i);
}

// A play that stops on a fault still leaves its trace, which tells why.
TEST(HeadlessPlay, AStoppedPlayStillWritesItsTrace) {
  eng::test_support::ScratchDir dir;
  const std::string script = dir.path("idle.txt");
  ASSERT_TRUE(eng::write_file_atomic(script, "press move_right\nidle 3\n"));
  app::Options o = play_options("lvl_1", script);
  o.trace = dir.path("trace.txt");
  EXPECT_THROW(app::run_headless_play(o), app::PlayError);
  std::string text;
  ASSERT_TRUE(eng::read_file(o.trace, text));
  EXPECT_NE(text.find(" event EV_move\n"), std::string::npos) << text;
}

TEST(HeadlessPlay, FramesCapTheWholeRun) {
  app::Options o = play_options("lvl_1", kPlayDir + "/lvl_1_push_and_swap.txt");
  o.frames = 30;
  const ContentValue dump = parse(app::run_headless_play(o), "dump");
  EXPECT_EQ(dump.find("frames")->i, 30);
}

// Without a level the script starts in the main menu, where a level's
// button is named after its number.
TEST(HeadlessPlay, AScriptWithoutALevelPlaysFromTheMenu) {
  eng::test_support::ScratchDir dir;
  const std::string script = dir.path("menu.txt");
  ASSERT_TRUE(eng::write_file_atomic(script, "click 1\nwait 90\n"));
  app::Options o = play_options("", script);
  const ContentValue dump = parse(app::run_headless_play(o), "dump");
  EXPECT_EQ(dump.find("level")->s, "lvl_1");
  EXPECT_EQ(dump.find("ui_group")->s, "game_level");
}

// A player without a pointer: an arrow key chooses a menu button, Return
// presses it; on the board the same keys leave the HUD's buttons alone.
TEST(HeadlessPlay, KeysChooseAndPressMenuButtonsButNotTheBoardsOnes) {
  eng::test_support::ScratchDir dir;
  const std::string script = dir.path("keys.txt");
  ASSERT_TRUE(eng::write_file_atomic(script, "key down\nkey return\nwait 120\nkey down\nkey return\nwait 30\n"));
  bool nothing_chosen = false;
  const ContentValue dump = parse(app::run_headless_play(play_options("", script),
                                                         [&](eng::World& world) {
                                                           const auto* ui = world.find_first<eng::EventSystem>();
                                                           nothing_chosen = ui && !ui->selected();
                                                         }),
                                  "dump");
  EXPECT_EQ(dump.find("level")->s, "lvl_1");
  EXPECT_EQ(dump.find("ui_group")->s, "game_level");
  EXPECT_TRUE(nothing_chosen);
}

TEST(HeadlessPlay, NamesWhatStopsIt) {
  eng::test_support::ScratchDir dir;
  const std::string hidden_click = dir.path("click.txt");
  ASSERT_TRUE(eng::write_file_atomic(hidden_click, "wait 1\nclick evac_leave\n"));
  // A turn takes more than three frames; the level never shows a death.
  const std::string short_idle = dir.path("idle.txt");
  ASSERT_TRUE(eng::write_file_atomic(short_idle, "press move_right\nidle 3\n"));
  const std::string no_death = dir.path("until.txt");
  ASSERT_TRUE(eng::write_file_atomic(no_death, "idle\nuntil dead_screen 30\n"));
  app::Options players_game = play_options("test_rescue");
  players_game.test_content.clear();
  const struct {
    app::Options options;
    std::string message;
  } cases[] = {
      {play_options("lvl_404"), "no level named 'lvl_404'"},
      {players_game, "no level named 'test_rescue'"},
      {play_options("lvl_1", kPlayDir + "/missing.txt"),
       "cannot read the input script " + kPlayDir + "/missing.txt"},
      {play_options("lvl_1", hidden_click), hidden_click + ":2: no button 'evac_leave' on the screen"},
      {play_options("lvl_1", short_idle),
       short_idle + ":2: the game was not idle within 3 frames; the queue holds EV_move EV_AI_end EV_check_gates "
                    "EV_check_EPoint_targets EV_check_hiden_ene EV_check_broken_places EV_check_triggers EV_show_aims EV_checkpoints "
                    "EV_Invoke_lvl_special"},
      {play_options("lvl_1", no_death),
       no_death + ":2: the screen group 'dead_screen' did not show within 30 frames; 'game_level' shows"},
  };
  for (const auto& c : cases) {
    try {
      app::run_headless_play(c.options);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const app::PlayError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace

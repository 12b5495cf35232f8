// The random-input driver's own parts: the boards it draws load and play,
// and a failing script is cut down to the lines that make it fail.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "app/headless_play.h"
#include "app/options.h"
#include "engine/files.h"
#include "engine/random.h"
#include "tests/engine/scratch_dir.h"
#include "app/play_error.h"
#include "tools/monkey/child_run.h"
#include "tools/monkey/random_board.h"
#include "tools/monkey/shorten.h"

namespace {

// Boards of many seeds are sound levels: each loads, starts with its hero
// and plays to a dump.
TEST(MonkeyBoard, EveryDrawnBoardLoadsAndPlays) {
  const eng::test_support::ScratchDir dir;
  std::filesystem::create_directories(dir.root() / "levels");
  for (int seed = 0; seed < 12; ++seed) {
    eng::Random random;
    random.seed(seed);
    const std::string name = "board_" + std::to_string(seed);
    ASSERT_TRUE(eng::write_file_atomic((dir.root() / "levels" / (name + ".json")).string(),
                                       monkey::random_board_level(random, name)));
    app::Options o;
    o.headless = true;
    o.level = name;
    o.test_content = dir.root().string();
    const std::string dump = app::run_headless_play(o);
    EXPECT_NE(dump.find("\"level\": \"" + name + "\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("\"hero\": null"), std::string::npos) << name;
  }
}

// Each way a play can end, as the watcher outside its process sees it.
TEST(MonkeyChild, TellsEachEndOfAPlay) {
  const eng::test_support::ScratchDir dir;
  const std::string log = dir.path("child.log");
  using Kind = monkey::Outcome::Kind;
  using Frame = const std::function<void(long)>&;
  app::Options o;
  o.headless = true;
  o.level = "lvl_1";
  const struct {
    const char* what;
    monkey::ChildPlay play;
    Kind kind;
  } cases[] = {
      {"a play", [&](Frame) { return app::run_headless_play(o); }, Kind::played},
      {"refused input", [](Frame) -> std::string { throw app::PlayError("s.txt:1: unknown key 'x'"); },
       Kind::stopped},
      {"a crash", [](Frame) -> std::string { std::raise(SIGSEGV); return ""; }, Kind::crash},
      {"a report", [](Frame) -> std::string { std::fputs("x.cpp:1: runtime error: overflow\n", stderr); return ""; },
       Kind::crash},
      {"a hang", [](Frame frame) -> std::string { frame(1); for (;;) pause(); }, Kind::hang},
      {"no JSON", [](Frame) { return std::string("{\"level\": "); }, Kind::bad_dump},
      {"a key missing", [](Frame) { return std::string("{\"level\": \"lvl_1\"}"); }, Kind::bad_dump},
  };
  for (const auto& c : cases)
    EXPECT_EQ(monkey::run_in_child(c.play, log, 1).kind, c.kind) << c.what;
}

// The fault needs "b" after "a"; the rest is noise that must go.
TEST(MonkeyShorten, KeepsOnlyTheLinesTheFaultNeeds) {
  const monkey::Script script = {"n1", "a", "n2", "n3", "n4", "b", "n5", "n6", "n7"};
  int calls = 0;
  const auto fails = [&](const monkey::Script& s) {
    ++calls;
    const auto a = std::find(s.begin(), s.end(), "a");
    return a != s.end() && std::find(a, s.end(), "b") != s.end();
  };
  EXPECT_EQ(monkey::shorten(script, fails), (monkey::Script{"a", "b"}));
  // A bounded number of replays, and nothing cut once they run out.
  calls = 0;
  EXPECT_EQ(monkey::shorten(script, fails, 0), script);
  EXPECT_EQ(calls, 0);
}

}  // namespace

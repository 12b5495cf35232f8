// The random-input driver: plays random input on every level, on random
// boards drawn from the game's templates and through the menus (from a
// first start and from a returning player's), each round in a child
// process with a seed of its own, until the frames asked for have run or a
// round crashes, hangs or writes a bad dump. A fault is cut down to a short
// script that repeats it, and the command that plays it is printed.
//
//   grimstep_monkey --grimstep BINARY [--frames N] [--seed S] [--work DIR]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/headless_play.h"
#include "app/options.h"
#include "engine/content_json.h"
#include "engine/content_value.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/world.h"
#include "tools/monkey/child_run.h"
#include "tools/monkey/random_board.h"
#include "tools/monkey/random_input.h"
#include "tools/monkey/shorten.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
  std::string grimstep = "grimstep";  // only named in the command that repeats a fault
  long frames = 50000;
  int64_t seed = 0;
  fs::path work;
  bool own_work = false;  // a folder of our own, removed after a run without a fault
};

// What one round plays: a level (the game's, a random board in the
// round's overlay folder, or a scenario's level after its script), or the
// game's own start.
struct Round {
  int64_t seed = 0;  // the random input's
  int64_t game_seed = 0;
  std::string level;         // empty: the menus
  bool first_start = false;  // the menus of a player who never played
  bool random_board = false;
  std::string test_content;  // the folder of extra levels, if any
  fs::path scenario;         // played before the random input: it wins, or nearly
  long frames = 0;

  std::string place() const {
    if (random_board) return "random boards";
    if (!scenario.empty()) return "scenarios, then random input";
    if (!level.empty()) return level;
    return first_start ? "the menus from a first start" : "the menus";
  }
};

// A scenario of tests/data/play: its script, level and seed.
struct Scenario {
  fs::path script;
  std::string level;
  int64_t seed = 0;
};

// Each scenario script with the level and seed its NAME.json gives.
std::vector<Scenario> scenarios() {
  std::vector<Scenario> found;
  for (const auto& e : fs::directory_iterator(fs::path(GRIMSTEP_TEST_DATA) / "play")) {
    if (e.path().extension() != ".txt") continue;
    std::string text;
    fs::path json = e.path();
    if (!eng::read_file(json.replace_extension(".json").string(), text)) continue;
    const eng::ContentValue v = eng::parse_content(text, json.string());
    const eng::ContentValue* level = v.find("level");
    const eng::ContentValue* seed = v.find("seed");
    if (!level || level->kind != eng::ContentValue::Kind::String) continue;
    found.push_back({e.path(), level->s,
                     seed && seed->kind == eng::ContentValue::Kind::Int ? seed->i : 0});
  }
  std::sort(found.begin(), found.end(), [](const Scenario& a, const Scenario& b) { return a.script < b.script; });
  return found;
}

std::vector<std::string> game_levels() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(GRIMSTEP_DATA_DIR) / "levels"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

fs::path content_dir(const Settings& s) { return s.work / "boards"; }
fs::path player_dir(const Settings& s) { return s.work / "player"; }
// The screen groups the rounds showed, one a line, appended by each round.
fs::path groups_file(const Settings& s) { return s.work / "groups_seen.txt"; }

app::Options options_of(const Settings& s, const Round& r) {
  app::Options o;
  o.headless = true;
  o.level = r.level;
  o.seed = r.game_seed;
  o.test_content = r.test_content;
  if (r.first_start) {
    // Each try starts from an empty store, so a replay sees a first start too.
    fs::remove_all(player_dir(s));
    fs::create_directories(player_dir(s));
    o.data_dir = player_dir(s).string();
  }
  return o;
}

monkey::Outcome play_random(const Settings& s, const Round& r, const fs::path& script) {
  return monkey::run_in_child(
      [&](const std::function<void(long)>& frame) {
        // The scenario's lines come first, so that the round's script
        // replays the whole round.
        std::string scenario_text;
        if (!r.scenario.empty()) eng::read_file(r.scenario.string(), scenario_text);
        eng::write_file_atomic(script.string(), scenario_text);
        std::FILE* log = std::fopen(script.c_str(), "a");
        monkey::RandomInput input(r.seed, r.frames, log);
        app::PlayDriver driver{[&](eng::World& w) { return input.next(w); },
                               [&](const eng::World& w) {
                                 frame(static_cast<long>(w.time().frame));
                                 input.saw_frame();
                               }};
        app::Options o = options_of(s, r);
        o.input = r.scenario.string();
        std::string dump = app::run_headless_play(o, {}, driver);
        std::ofstream seen(groups_file(s), std::ios::app);
        for (const std::string& group : input.groups_seen()) seen << group << "\n";
        return dump;
      },
      (s.work / "round.log").string());
}

std::string script_text(const monkey::Script& script) {
  std::string text;
  for (const std::string& line : script) text += line + "\n";
  return text;
}

monkey::Outcome replay(const Settings& s, const Round& r, const monkey::Script& script) {
  const fs::path path = s.work / "try.txt";
  eng::write_file_atomic(path.string(), script_text(script));
  return monkey::run_in_child(
      [&](const std::function<void(long)>& frame) {
        app::Options o = options_of(s, r);
        o.input = path.string();
        app::PlayDriver watch{{}, [&](const eng::World& w) { frame(static_cast<long>(w.time().frame)); }};
        return app::run_headless_play(o, {}, watch);
      },
      (s.work / "try.log").string());
}

monkey::Script read_lines(const fs::path& path) {
  monkey::Script lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Cuts the fault's script down, writes it beside the board it was played
// on, and prints how to repeat it.
void report_fault(const Settings& s, const Round& r, const monkey::Outcome& fault, const fs::path& script) {
  std::printf("FAULT (%s) in round seed %lld on %s: %s\n", monkey::outcome_name(fault.kind),
              static_cast<long long>(r.seed), r.place().c_str(),
              fault.what.c_str());
  std::fflush(stdout);
  const monkey::Script full = read_lines(script);
  const monkey::Script shortest = monkey::shorten(full, [&](const monkey::Script& tried) {
    return replay(s, r, tried).kind == fault.kind;
  });
  const fs::path repro = s.work / "repro.txt";
  const std::string text = script_text(shortest);
  eng::write_file_atomic(repro.string(), text);
  std::printf("the input, %zu of %zu lines, is %s:\n%s", shortest.size(), full.size(),
              repro.c_str(), text.c_str());
  std::string command = s.grimstep + " --headless --seed " + std::to_string(r.game_seed) +
                        " --input " + repro.string();
  if (!r.level.empty()) command += " --level " + r.level;
  if (!r.test_content.empty()) command += " --test-content " + r.test_content;
  if (r.first_start) command += " --data-dir EMPTY_FOLDER";
  std::printf("repeat it with:\n  %s\n", command.c_str());
  std::printf("see the round's standard error in %s\n", (s.work / "round.log").c_str());
}

bool parse_args(int argc, char** argv, Settings& s) {
  s.seed = std::chrono::system_clock::now().time_since_epoch().count();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--grimstep")
      s.grimstep = value;
    else if (flag == "--frames")
      s.frames = std::stol(value);
    else if (flag == "--seed")
      s.seed = std::stoll(value);
    else if (flag == "--work")
      s.work = value;
    else
      return false;
  }
  if (argc % 2 == 0) return false;
  if (s.work.empty()) {
    s.work = fs::temp_directory_path() / ("grimstep-monkey-" + std::to_string(getpid()));
    s.own_work = true;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!parse_args(argc, argv, s)) {
    std::fprintf(stderr, "usage: grimstep_monkey [--grimstep BINARY] [--frames N] [--seed S] [--work DIR]\n");
    return 2;
  }
  fs::create_directories(content_dir(s) / "levels");
  fs::remove(groups_file(s));
  std::printf("monkey: seed %lld, %ld frames, work folder %s\n", static_cast<long long>(s.seed), s.frames,
              s.work.c_str());
  const std::vector<std::string> levels = game_levels();
  const std::vector<Scenario> plays = scenarios();
  const long kinds = static_cast<long>(levels.size()) + 4;
  eng::Random random;
  random.seed(s.seed);
  long frames = 0;
  long rounds = 0;
  long stopped = 0;
  std::map<std::string, std::pair<long, long>> played;  // rounds and frames by place
  while (frames < s.frames) {
    Round r;
    r.seed = r.game_seed = static_cast<int64_t>(random.next_u32()) << 31 ^ random.next_u32();
    r.frames = random.range(600, 4000);
    // Every level in turn, then a random board, the menus twice and a scenario.
    const long slot = rounds % kinds - static_cast<long>(levels.size());
    if (slot < 0) {
      r.level = levels[rounds % kinds];
    } else if (slot == 0) {
      r.random_board = true;
      r.level = "monkey_board";
      r.test_content = content_dir(s).string();
      eng::Random board;
      board.seed(r.seed);
      eng::write_file_atomic((content_dir(s) / "levels" / "monkey_board.json").string(),
                             monkey::random_board_level(board, r.level));
    } else if (slot == 3 && !plays.empty()) {
      const Scenario& play = plays[(rounds / kinds) % static_cast<long>(plays.size())];
      r.scenario = play.script;
      r.level = play.level;
      r.game_seed = play.seed;
      if (r.level.rfind("test_", 0) == 0) r.test_content = (fs::path(GRIMSTEP_TEST_DATA) / "content").string();
    } else {
      r.first_start = slot == 1;
    }
    const fs::path script = s.work / "round.txt";
    const monkey::Outcome out = play_random(s, r, script);
    ++rounds;
    frames += out.frames;
    played[r.place()].first += 1;
    played[r.place()].second += out.frames;
    if (out.kind == monkey::Outcome::Kind::stopped) {
      ++stopped;
      std::printf("round seed %lld on %s stopped: %s\n", static_cast<long long>(r.seed),
                  r.place().c_str(), out.what.c_str());
    } else if (out.kind != monkey::Outcome::Kind::played) {
      report_fault(s, r, out, script);
      return 1;
    }
  }
  for (const auto& [place, counts] : played)
    std::printf("  %s: %ld rounds, %ld frames\n", place.c_str(), counts.first, counts.second);
  std::set<std::string> groups;
  for (const std::string& group : read_lines(groups_file(s))) groups.insert(group);
  std::string shown;
  for (const std::string& group : groups) shown += " " + group;
  std::printf("  screen groups shown:%s\n", shown.c_str());
  std::printf("monkey: %ld rounds (%ld stopped by their input), %ld frames, no fault\n", rounds, stopped,
              frames);
  if (s.own_work) fs::remove_all(s.work);
  return 0;
}

// Speed of the hunt on a board built from the game's real content: the main
// scene, the templates and a generated level of 40 by 40 cells with 150
// walls and boxes and 30 mops, loaded through the game's own level loading.
// Measured: the frame in which every enemy chooses its step ("EV_AI_start"),
// and the whole turn from the hero's input to an empty queue; the whole turn
// again on the same board with 40 hazards besides (mines, fires, broken
// floor, teleport pairs, batteries on and off their sockets, gates, holes),
// whose checks every turn runs. The hazards lie outside the hunt, so each
// turn still starts from the same board.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/content_loader.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/progress/player.h"

namespace {

using eng::Vec3;
using grimstep::G;

constexpr int kSide = 40;
constexpr int kBlocks = 150;
constexpr int kEnemies = 30;
constexpr int kRow = 20;  // the hero's row, kept clear
constexpr int kHeroX = 20;
// Enemies stand this many steps from the hero: near enough for their path
// search, too far to strike in the first turn.
constexpr int kNearest = 3;
constexpr int kFarthest = 9;
constexpr float kFrame = 1 / 60.f;
constexpr int kSettleFrames = 600;
constexpr const char* kLevel = "hunt_board";
// The hazards keep this far from the hero's cell along x or z, outside the
// enemies' reach within a turn.
constexpr int kHazardClearance = kFarthest + 2;

// Each kind of hazard, its board character and how many the board holds
// (40 in all). Teleports come in linked pairs.
struct Hazard {
  char character;
  const char* name;
  int count;
};
constexpr Hazard kHazards[] = {{'x', "mine", 8},    {'f', "burning_place", 8}, {'k', "broken_place", 8},
                               {'t', "teleport", 4}, {'y', "battery", 4},       {'p', "battery_place", 4},
                               {'g', "gate", 2},     {'o', "hole", 2}};

// The level file's text: walls and boxes on cells drawn from a fixed seed,
// the hero in the middle of its row, the mops around it, and with
// `hazards` the hazards away from the hunt.
std::string hunt_level(bool hazards) {
  std::vector<std::string> rows(kSide, std::string(kSide, '.'));
  auto at = [&](int x, int z) -> char& { return rows[kSide - 1 - z][x]; };
  at(kHeroX, kRow) = 'H';
  eng::Random layout;
  layout.seed(7);
  for (int placed = 0; placed < kBlocks;) {
    const int x = layout.range(0, kSide);
    const int z = layout.range(0, kSide);
    if (z == kRow || at(x, z) != '.') continue;
    at(x, z) = placed++ % 2 == 0 ? 'B' : '#';
  }
  for (int placed = 0; placed < kEnemies;) {
    const int x = layout.range(kHeroX - kFarthest, kHeroX + kFarthest + 1);
    const int z = layout.range(kRow - kFarthest, kRow + kFarthest + 1);
    const int steps = std::abs(x - kHeroX) + std::abs(z - kRow);
    if (z == kRow || steps < kNearest || steps > kFarthest || at(x, z) != '.') continue;
    at(x, z) = 'm';
    ++placed;
  }
  std::vector<std::pair<int, int>> pads;
  for (const Hazard& h : hazards ? std::span(kHazards) : std::span<const Hazard>()) {
    for (int placed = 0; placed < h.count;) {
      const int x = layout.range(0, kSide);
      const int z = layout.range(0, kSide);
      const bool near_hunt = std::abs(x - kHeroX) < kHazardClearance && std::abs(z - kRow) < kHazardClearance;
      if (near_hunt || at(x, z) != '.') continue;
      at(x, z) = h.character;
      if (h.character == 't') pads.emplace_back(x, z);
      ++placed;
    }
  }
  std::string text = R"({ "format": 1,
  "objects": [ { "name": "hunt_board", "id": "root", "components": [{ "type": "level" }] } ],
  "board_parent": "root",
  "legend": { "#": "wall", "B": "box", "H": "hero", "m": "mops")";
  for (const Hazard& h : kHazards) text += std::string(", \"") + h.character + "\": \"" + h.name + "\"";
  text += R"( },
  "board": [)";
  for (size_t r = 0; r < rows.size(); ++r) text += (r ? ",\n    \"" : "\n    \"") + rows[r] + "\"";
  text += "\n  ],\n  \"cells\": {";
  // Pads i and i + 1 are a pair, each naming the other.
  const auto pad = [&](size_t i) { return std::to_string(pads[i].first) + "," + std::to_string(pads[i].second); };
  for (size_t i = 0; i < pads.size(); ++i) {
    const size_t other = i % 2 == 0 ? i + 1 : i - 1;
    text += (i ? ",\n    \"" : "\n    \"") + pad(i) + "\": { \"id\": \"pad_" + std::to_string(i) +
            "\", \"components\": [{ \"type\": \"teleport\", \"fields\": { \"second_teleport\": { \"ref\": \"pad_" +
            std::to_string(other) + "\" } } }] }";
  }
  return text + "\n  } }\n";
}

// The game's content with the generated level beside its own.
class HuntContent : public eng::SceneSource {
 public:
  explicit HuntContent(bool hazards) : content_(GRIMSTEP_DATA_DIR), level_(hunt_level(hazards)) {}
  bool has_scene(const std::string& name) const override {
    return name == kLevel || content_.has_scene(name);
  }
  std::vector<std::unique_ptr<eng::Object>> build_scene(const std::string& name,
                                                        eng::World& world) override {
    if (name == kLevel) return eng::build_objects(level_, "hunt_board.json", world);
    return content_.build_scene(name, world);
  }

 private:
  eng::ContentLibrary content_;
  std::string level_;
};

class Hunt {
 public:
  explicit Hunt(bool hazards) {
    world.random().seed(1);
    app::load_game(world, GRIMSTEP_DATA_DIR);
    world.set_scene_source(std::make_unique<HuntContent>(hazards));
    // A player who has played before: no first level, no controls screen.
    G::PL->start_from_first_lvl = false;
    G::PL->first_ask_control = true;
    step_until([&] { return idle(); });
    G::GAME->load_level(kLevel);
    step_until([&] { return idle() && G::GAME->cur_level.lvl && G::GAME->cur_level.name == kLevel; });
    hero_start_ = G::GAME->cur_level.heroO->Vto;
    for (const eng::Ref<grimstep::ene>& e : G::GAME->cur_level.ENES) {
      grimstep::obj* body = e->object()->get_component<grimstep::obj>();
      chasers_.push_back({e.get(), body, body->Vto});
    }
  }

  // Puts the hero and every enemy back on its cell, each enemy hunting the
  // hero: every turn starts from the same hunt.
  void restart_hunt() {
    G& game = *G::GAME;
    put_back(*game.cur_level.heroO, hero_start_);
    for (const Chaser& ch : chasers_) {
      put_back(*ch.body, ch.start);
      ch.enemy->alarmed = grimstep::ene::kAlarmTurns;
      ch.enemy->target = game.cur_level.heroT;
      ch.enemy->wait_attak = false;
    }
  }

  // One turn: the move is held until the turn starts, then frames run until
  // the queue is empty. Each frame's time goes to `frame_took`, with whether
  // the enemies chose their steps in it: the first frame of the turn after
  // which no "EV_AI_start" waits in the queue. False when no turn started.
  bool play_turn(const char* action, const std::function<void(double, bool)>& frame_took) {
    const int turns = G::GAME->turns_started;
    world.input().set_action(action, true);
    double took = 0;
    for (int i = 0; i < kPressFrames && G::GAME->turns_started == turns; ++i) took = timed_step();
    world.input().set_action(action, false);
    if (G::GAME->turns_started == turns) return false;
    bool chosen = !ai_waiting();
    frame_took(took, chosen);
    for (int i = 0; i < kTurnFrames && !G::EV->EVS.empty(); ++i) {
      took = timed_step();
      const bool now = !chosen && !ai_waiting();
      chosen = chosen || now;
      frame_took(took, now);
    }
    return true;
  }

  int chasers_moved() const {
    int moved = 0;
    for (const Chaser& ch : chasers_) moved += ch.body->Vto != ch.start;
    return moved;
  }
  int chasers() const { return static_cast<int>(chasers_.size()); }

  eng::World world;

 private:
  struct Chaser {
    grimstep::ene* enemy;
    grimstep::obj* body;
    Vec3 start;
  };

  static constexpr int kPressFrames = 10;
  static constexpr int kTurnFrames = 120;

  static void put_back(grimstep::obj& body, Vec3 cell) {
    G::GAME->grid_remove_obj(body.Vto, &body);
    body.pos2(cell);
  }
  static bool idle() {
    return G::EV->EVS.empty() && G::GAME->prepare_level_request == 0 &&
           G::GAME->first_end_phase == 0;
  }
  static bool ai_waiting() {
    for (const auto& ev : G::EV->EVS)
      if (ev->name == "EV_AI_start") return true;
    return false;
  }
  void step_until(const std::function<bool()>& done) {
    for (int n = 0; n < kSettleFrames; ++n) {
      world.step(kFrame);
      if (done()) return;
    }
  }
  // Kept out of line so that a profiler can collect the timed frames alone:
  // valgrind --tool=callgrind --toggle-collect='(anonymous namespace)::Hunt::timed_step()'
  [[gnu::noinline]] double timed_step() {
    const auto start = std::chrono::steady_clock::now();
    world.step(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  std::vector<Chaser> chasers_;
  Vec3 hero_start_;
};

// Runs turns, the hero stepping right and left in turn; `timed` picks, by
// whether the enemies chose their steps in it, each frame whose time counts.
void hunt_turns(benchmark::State& state, bool hazards, bool (*timed)(bool enemies_chose)) {
  Hunt hunt(hazards);
  if (hunt.chasers() != kEnemies) {
    state.SkipWithError("the board does not hold its enemies");
    return;
  }
  bool right = true;
  for (auto _ : state) {
    hunt.restart_hunt();
    double took = 0;
    const bool played =
        hunt.play_turn(right ? "move_right" : "move_left", [&](double seconds, bool chose) {
          if (timed(chose)) took += seconds;
        });
    if (!played || !G::GAME->cur_level.heroO) {
      state.SkipWithError(played ? "the hero died" : "the turn did not start");
      return;
    }
    state.SetIterationTime(took);
    right = !right;
  }
  state.counters["enemies_moved"] = hunt.chasers_moved();
}

void BM_HuntFrameEnemiesChooseTheirSteps(benchmark::State& state) {
  hunt_turns(state, false, [](bool enemies_chose) { return enemies_chose; });
}
BENCHMARK(BM_HuntFrameEnemiesChooseTheirSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HuntWholeTurn(benchmark::State& state) {
  hunt_turns(state, false, [](bool) { return true; });
}
BENCHMARK(BM_HuntWholeTurn)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HuntWholeTurnAmongHazards(benchmark::State& state) {
  hunt_turns(state, true, [](bool) { return true; });
}
BENCHMARK(BM_HuntWholeTurnAmongHazards)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// Speed of laying out one daily board (the generator alone: the daily level
// is loaded before and unloaded after, untimed), and for scale a generator
// of guaranteed-solvable puzzle boards: Inertia of Simon Tatham's puzzles,
// 100 boards of 10 by 8 (Debian package sgt-puzzles), timed as a whole run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/daily_board.h"
#include "app/game_setup.h"
#include "engine/world.h"
#include "game/daily/daily_generator.h"

namespace {

constexpr const char* kInertia = "/usr/games/sgt-inertia";

void BM_DailyBoard(benchmark::State& state) {
  eng::World world;
  app::load_game(world, GRIMSTEP_DATA_DIR);
  const std::vector<eng::DateTime> dates = app::dates_between({2026, 1, 1}, {2026, 12, 31});
  size_t next = 0, placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grimstep::level* lvl = app::load_daily_level(world);
    state.ResumeTiming();
    const grimstep::daily_board board = grimstep::build_daily(*lvl, dates[next++ % dates.size()]);
    benchmark::DoNotOptimize(board.placed.data());
    state.PauseTiming();
    placed += board.placed.size();
    app::unload_daily_level(world);
    state.ResumeTiming();
  }
  state.counters["objects"] = benchmark::Counter(static_cast<double>(placed) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DailyBoard)->Unit(benchmark::kMicrosecond);

void BM_Inertia100Boards(benchmark::State& state) {
  if (!std::filesystem::exists(kInertia)) {
    state.SkipWithError("sgt-inertia is not installed (apt-get install sgt-puzzles)");
    return;
  }
  for (auto _ : state)
    if (std::system("/usr/games/sgt-inertia --generate 100 10x8 > /dev/null") != 0) state.SkipWithError("sgt-inertia failed");
}
BENCHMARK(BM_Inertia100Boards)->Unit(benchmark::kMillisecond);

}  // namespace

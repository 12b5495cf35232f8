// Speed of path finding: every enemy and victim searches once per turn, so
// one search must stay far below a frame's budget.

#include <benchmark/benchmark.h>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/obj.h"

namespace {

using eng::Vec3;
using grimstep::G;
using grimstep::obj;

constexpr int kSide = 40;
constexpr int kObjects = 300;

// A 40 by 40 board with 300 walls and boxes on cells drawn from a fixed seed,
// a mover and a target 9 cells apart with the board's clutter between them.
class Board {
 public:
  Board() {
    game_ = world_.create_object("GAME")->add_component<G>();
    game_->resize_grid(kSide, kSide);
    eng::Random layout;
    layout.seed(2024);
    for (int placed = 0; placed < kObjects;) {
      const Vec3 pos(layout.range(0, kSide), 0, layout.range(0, kSide));
      if (pos == start || pos == target_cell || !game_->cell(pos)->objs.empty()) continue;
      put(pos, placed % 2 == 0);
      ++placed;
    }
    target = put(target_cell, true);
  }

  G& game() { return *game_; }

  const Vec3 start{15, 0, 20};
  const Vec3 target_cell{24, 0, 20};
  obj* target = nullptr;

 private:
  obj* put(Vec3 pos, bool moveable) {
    eng::Object* o = world_.create_object("thing");
    o->set_local_position(pos);
    obj* c = o->add_component<obj>();
    c->moveable = moveable;
    game_->grid_add_obj(pos, c);
    return c;
  }

  eng::World world_;
  G* game_ = nullptr;
};

void BM_AstarDepth10On40x40With300Objects(benchmark::State& state) {
  Board board;
  if (board.game().astar(board.start, board.target, 10, false).x < 0) {
    state.SkipWithError("the target is out of reach on this layout");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(board.game().astar(board.start, board.target, 10, false));
}
BENCHMARK(BM_AstarDepth10On40x40With300Objects)->Unit(benchmark::kMicrosecond);

void BM_AstarAlarmDepth10On40x40With300Objects(benchmark::State& state) {
  Board board;
  for (auto _ : state)
    benchmark::DoNotOptimize(board.game().astar_alarm(board.start, board.target, 10, true));
}
BENCHMARK(BM_AstarAlarmDepth10On40x40With300Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

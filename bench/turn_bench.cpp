// Speed of one whole turn: from the hero's input to an empty queue, every
// frame of it, headless, on a 40 by 40 board with 300 objects.

#include <benchmark/benchmark.h>

#include "engine/camera.h"
#include "engine/curve.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/game_types.h"
#include "game/input/joystick.h"
#include "game/progress/level.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"

namespace {

using eng::Vec3;
using namespace grimstep;

constexpr int kSide = 40;
constexpr int kObjects = 300;
constexpr float kFrame = 1 / 60.f;

// The main scene's singletons around a board of walls and boxes drawn from a
// fixed seed; the hero walks back and forth along a cleared row.
class TurnBoard {
 public:
  TurnBoard() {
    register_game_types(world.types());
    queue = add<events>("events");
    js = add<joystick>("joystick");
    ui = add<nui>("nui");
    pl = add<player>("player");
    pl->start_from_first_lvl = false;
    pl->first_ask_control = true;
    eng::Object* cam_root = world.create_object("cam_root");
    auto* cam = world.create_object("cam", cam_root)->add_component<eng::Camera>();
    game = add<G>("GAME");
    game->shares = {game, cam_root, cam, nullptr, js, queue, ui, pl};
    game->set_all();
    const eng::Curve ease = eng::Curve::linear({{0, 0}, {1, 1}});
    game->curves.phase_go = game->curves.phase_go_ene = game->curves.phase_veloc = ease;
    world.step(kFrame);  // the game starts in the main menu

    game->resize_grid(kSide, kSide);
    game->level.lvl = add<level>("lvl");
    eng::Random layout;
    layout.seed(7);
    for (int placed = 0; placed < kObjects;) {
      const Vec3 pos(layout.range(0, kSide), 0, layout.range(0, kSide));
      if (pos.z == kRow || !game->cell(pos)->objs.empty()) continue;
      place("thing", pos, placed % 2 == 0);
      ++placed;
    }
    obj* body = place("hero", {20, 0, kRow}, true);
    body->npc = 1;
    game->level.heroO = body;
    game->level.heroS = body->object()->add_component<hero>();
    game->level.heroT = body->object();
    ui->show_group("game_level");
    world.step(kFrame);
  }

  // One turn: a fresh press, then frames until the queue is empty again.
  void play_turn(const char* action) {
    world.input().set_action(action, true);
    world.step(kFrame);
    world.input().set_action(action, false);
    for (int i = 0; i < 120 && !queue->EVS.empty(); ++i) world.step(kFrame);
  }

  static constexpr int kRow = 20;
  eng::World world;
  events* queue = nullptr;
  joystick* js = nullptr;
  nui* ui = nullptr;
  player* pl = nullptr;
  G* game = nullptr;

 private:
  template <class T>
  T* add(const char* name) {
    return world.create_object(name)->add_component<T>();
  }
  obj* place(const char* name, Vec3 pos, bool moveable) {
    eng::Object* o = world.create_object(name);
    o->set_local_position(pos);
    obj* c = o->add_component<obj>();
    c->name = name;
    c->moveable = moveable;
    c->pos2(pos);
    return c;
  }
};

void BM_WholeTurnOn40x40With300Objects(benchmark::State& state) {
  TurnBoard board;
  bool right = true;
  for (auto _ : state) {
    board.play_turn(right ? "move_right" : "move_left");
    right = !right;
  }
  if (board.game->level.heroO->Vfrom.z != TurnBoard::kRow) state.SkipWithError("the hero left its row");
}
BENCHMARK(BM_WholeTurnOn40x40With300Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

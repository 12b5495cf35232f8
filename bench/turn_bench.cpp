// Speed of one whole turn: from the hero's input to an empty queue, every
// frame of it, headless, on a 40 by 40 board with 300 objects; and the same
// turn with 30 enemies hunting the hero.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/curve.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/level.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/game_events.h"
#include "game/game_types.h"
#include "game/input/joystick.h"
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
    register_game_events();
    queue = add<events>("events");
    js = add<joystick>("joystick");
    ui = add<nui>("nui");
    pl = add<player>("player");
    pl->start_from_first_lvl = false;
    pl->first_ask_control = true;
    cam_root = world.create_object("cam_root");
    auto* cam = world.create_object("cam", cam_root)->add_component<eng::Camera>();
    game = add<G>("GAME");
    game->shares = {game, cam_root, cam, nullptr, js, queue, ui, pl, nullptr, nullptr, nullptr};
    game->set_all();
    const eng::Curve ease = eng::Curve::linear({{0, 0}, {1, 1}});
    game->curves.phase_go = game->curves.phase_go_ene = game->curves.phase_veloc = ease;
    world.step(kFrame);  // the game starts in the main menu

    game->resize_grid(kSide, kSide);
    game->cur_level.lvl = add<level>("lvl");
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
    game->cur_level.heroO = body;
    game->cur_level.heroS = body->object()->add_component<hero>();
    game->cur_level.heroT = body->object();
    ui->show_group("game_level");
    cam_root->set_position(body->Vto);
    world.step(kFrame);
  }

  // Enemies on free cells off the hero's row, between kNearest and kFarthest
  // steps from the hero: near enough for their path search, too far to
  // strike in the first turn. Each hunts the hero with a marker of the four
  // cells beside it.
  void add_chasers(int count) {
    aim* marker = chaser_aim();
    const Vec3 hero_cell = game->cur_level.heroO->Vto;
    eng::Random layout;
    layout.seed(11);
    while (static_cast<int>(chasers_.size()) < count) {
      const Vec3 pos(layout.range(kRow - kFarthest, kRow + kFarthest + 1), 0,
                     layout.range(kRow - kFarthest, kRow + kFarthest + 1));
      const float steps = std::abs(pos.x - hero_cell.x) + std::abs(pos.z - hero_cell.z);
      if (pos.z == kRow || steps < kNearest || steps > kFarthest || !game->cell(pos)->objs.empty()) continue;
      eng::Object* o = world.create_object("ene");
      o->set_local_position(pos);
      ene* e = o->add_component<ene>();
      e->AIM = marker;
      obj* c = o->add_component<obj>();
      c->name = "ene";
      c->npc = -1;
      c->moveable = false;
      c->pos2(pos);
      chasers_.push_back({e, c, pos});
    }
    world.step(kFrame);  // they start and take their marker copies
  }

  // Puts every enemy back on its cell, alarmed by the hero: each turn starts
  // from the same hunt.
  void restart_hunt() {
    for (const Chaser& ch : chasers_) {
      game->grid_remove_obj(ch.body->Vto, ch.body);
      ch.body->pos2(ch.start);
      ch.enemy->alarmed = ene::kAlarmTurns;
      ch.enemy->target = game->cur_level.heroT;
      ch.enemy->wait_attak = false;
    }
  }

  // Enemies that are not on their start cell.
  int chasers_moved() const {
    int moved = 0;
    for (const Chaser& ch : chasers_) moved += ch.body->Vto != ch.start;
    return moved;
  }

  // One turn: a fresh press, then frames until the queue is empty again.
  void play_turn(const char* action) {
    world.input().set_action(action, true);
    world.step(kFrame);
    world.input().set_action(action, false);
    for (int i = 0; i < 120 && !queue->EVS.empty(); ++i) world.step(kFrame);
  }

  static constexpr int kRow = 20;
  static constexpr int kNearest = 3;
  static constexpr int kFarthest = 9;
  eng::World world;
  events* queue = nullptr;
  joystick* js = nullptr;
  nui* ui = nullptr;
  player* pl = nullptr;
  G* game = nullptr;

 private:
  struct Chaser {
    ene* enemy;
    obj* body;
    Vec3 start;
  };

  // The template of the hunters' marker: the four cells beside the owner.
  aim* chaser_aim() {
    auto root = world.make_detached("chaser_aim");
    aim* a = root->add_component<aim>();
    for (const Vec3 side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
      auto cell = world.make_detached("cell");
      cell->set_local_position(side);
      aim::_chain_part part;
      part.T = part.marker = cell.get();
      a->chain.emplace_back().GO.push_back(part);
      world.add_detached_child(root.get(), std::move(cell));
    }
    world.templates().add(std::move(root));
    return world.templates().find("chaser_aim")->get_component<aim>();
  }

  eng::Object* cam_root = nullptr;
  std::vector<Chaser> chasers_;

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
  if (board.game->cur_level.heroO->Vfrom.z != TurnBoard::kRow) state.SkipWithError("the hero left its row");
}
BENCHMARK(BM_WholeTurnOn40x40With300Objects)->Unit(benchmark::kMicrosecond);

void BM_WholeTurnWith30EnemiesHunting(benchmark::State& state) {
  TurnBoard board;
  board.add_chasers(30);
  bool right = true;
  int moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.restart_hunt();
    state.ResumeTiming();
    board.play_turn(right ? "move_right" : "move_left");
    right = !right;
    moved = board.chasers_moved();
  }
  if (board.game->cur_level.heroO->Vfrom.z != TurnBoard::kRow) state.SkipWithError("the hero left its row");
  state.counters["enemies_moved"] = moved;
}
BENCHMARK(BM_WholeTurnWith30EnemiesHunting)->Unit(benchmark::kMicrosecond);

}  // namespace

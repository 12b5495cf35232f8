// The level script and the small level components: the daily jelly wave and
// battery win, the object services the daily generator builds with, the
// room probe, checkpoint tiles, help points and the start-of-level wound.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/templates.h"
#include "engine/ui_widgets.h"
#include "game/core/check_point.h"
#include "game/core/event_table.h"
#include "game/progress/helppoint.h"
#include "game/progress/start_hero_life_count.h"
#include "game/ui/level_shops.h"
#include "level_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::CodeLevels;
using testing::LevelWorld;
using testing::Piece;

// Drives the level script and its small helpers and checks what they do to the world. The daily
// tests load a level drawn in code, queue a hero's step to set the wave going, and count wins
// through a handler swapped into the shared event table. The service tests load nothing: they hand
// the game manager a bare script and call its lookup, copying, shuffling and room probe directly.
// The last tests load a drawn level again and watch components act during its frames.
int g_daily_wins = 0;
// Ends its own event, because an event left in the queue would keep the queue from emptying, and
// the socket check waits for that.
void count_daily_win(events& ev) {
  ++g_daily_wins;
  ev.next_EV();
}

class DailyTest : public LevelWorld {
 protected:
  void SetUp() override {
    // The table outlives the test, so it is copied whole before a row changes; without the
    // restore, later tests would count wins here instead of running the real handler.
    saved_table_ = event_table();
    for (auto& row : event_table())
      if (row.name == "EV_win_daily") row.handler = count_daily_win;
    g_daily_wins = 0;
    wave = world.create_object("jelly_wave");
    cam_root = world.create_object("cam_root");
  }
  // GoogleTest runs this even after a failed ASSERT in the test body, so the swapped handler does
  // not leak into another test.
  void TearDown() override { event_table() = saved_table_; }

  // The daily level with its hero at (0, 4) and the given battery sockets.
  void start_daily(const std::vector<Vec3>& sockets) {
    CodeLevels::Draft& d = levels->drafts["daily"];
    d.pieces = {{"wall", {0, 0, 0}}, {"hero", {0, 0, 4}, Piece::hero_piece}, {"wall", {3, 0, 9}}};
    d.script = [](level& l) { l.is_daily = true; };
    // The sockets are captured by copy because this function stays in the draft after start_daily
    // returns and runs whenever the scene is built.
    d.extra = [sockets](eng::World& w, eng::Object& root) {
      level* l = root.get_component<level>();
      for (Vec3 p : sockets) {
        auto socket = w.make_detached("socket");
        socket->set_local_position(p);
        // The pointer is taken before the move below, which leaves `socket` empty.
        l->battery_places.emplace_back(socket.get());
        w.add_detached_child(&root, std::move(socket));
      }
    };
    start_game([&](G& g) {
      g.shares.CamRoot = cam_root;
      g.share_objs.jelly_wave = wave;
      g.share_objs.jelly_wave_z = -7;
    });
    // The game manager starts on this frame, before a level is asked of it.
    step();
    game->load_level("daily");
    settle();
    script = game->cur_level.lvl.get();
    ASSERT_NE(script, nullptr);
  }

  // The hero's first step starts the wave.
  void first_step() {
    // Queuing the event is enough to set the wave off; no input is sent.
    ev->add_EV("EV_move", false);
    step();
    ASSERT_TRUE(script->start_wave);
    step(20);  // the step ends and the queue is empty again
  }

  float wave_z() const { return game->share_objs.jelly_wave_z; }

  eng::Object* wave = nullptr;
  eng::Object* cam_root = nullptr;
  level* script = nullptr;

 private:
  std::array<event_row, event_count> saved_table_;
};

TEST_F(DailyTest, WaveWaitsForTheFirstStepThenCreepsOnlyWhileThePlayerIsIdle) {
  // A socket without a battery keeps the level from being won, so no win event disturbs the frames
  // counted below.
  start_daily({{1, 0, 9}});
  step(30);
  EXPECT_FALSE(script->start_wave);
  EXPECT_EQ(wave_z(), -7);

  first_step();
  // Pulled up to five cells behind the camera, which is on the hero, and creeping since.
  EXPECT_GT(wave_z(), -1);
  // The hero is at z 4, so the wave is pulled to 4 - 5 = -1. Twenty frames at 0.5 cells a second
  // add at most 0.167, and less here, since the wave stood still while the step was queued.
  EXPECT_LT(wave_z(), -1 + 0.5f * 20 / 60);
  const float idle_start = wave_z();
  step(30);
  EXPECT_NEAR(wave_z(), idle_start + 0.5f * 30 / 60, 1e-3f);
  const float idle_z = wave_z();
  ev->add_EV("EV_pause", false);
  step(6);
  EXPECT_TRUE(ev->EV_exist("EV_pause"));
  EXPECT_FLOAT_EQ(wave_z(), idle_z);  // frozen while events play

  // Lets the pause event run out. The wave may creep meanwhile, so paused_z is read after these
  // frames.
  step(10);
  ui->show_group("pause");
  const float paused_z = wave_z();
  step(30);
  EXPECT_FLOAT_EQ(wave_z(), paused_z);
  // Unlike the pause screen, the dead screen does not hold the wave: 30 frames bring it another
  // 0.25 cells.
  ui->show_group("dead_screen");
  step(30);
  EXPECT_NEAR(wave_z(), paused_z + 0.5f * 30 / 60, 1e-3f);
  EXPECT_GT(wave->position().z, -7);  // the wave object follows its row
}

TEST_F(DailyTest, WavePassingTheHerosRowKillsTheHero) {
  start_daily({{1, 0, 9}});
  first_step();
  // A Ref, not a raw pointer, because it is asked about the hero after the hero's object has been
  // removed.
  const eng::Ref<obj> hero = game->cur_level.heroO;
  ASSERT_GT(hero->life, 0);
  // Twelve seconds make 6 cells, from just past -1 to about 5, which is beyond the hero's row at
  // 4.
  step(12 * 60);  // 0.5 cells a second from a cell behind the hero's row
  EXPECT_TRUE(hero.gone()) << "its life is taken and the life check removes it";
}

TEST_F(DailyTest, NoSocketsWinAsSoonAsTheQueueEmptiesAfterTheStart) {
  start_daily({});
  step(10);
  EXPECT_EQ(g_daily_wins, 0);  // the wave has not started
  first_step();
  // With no sockets nothing can be missing, so the check passes; a lower bound is enough here, and
  // the next test asks for an exact count.
  EXPECT_GE(g_daily_wins, 1);
}

TEST_F(DailyTest, SocketsAreTestedOnceEachTimeTheQueueEmpties) {
  start_daily({{1, 0, 9}, {2, 0, 9}});
  auto place = [&](const std::string& kind, Vec3 at) {
    obj& o = make<obj>(kind, at, [&](obj& x) { x.name = kind; });
    o.pos2(at);
  };
  place("battery", {1, 0, 9});
  // The second socket is occupied, but by the wrong kind, so the check after the first step has to
  // fail.
  place("box", {2, 0, 9});
  first_step();
  EXPECT_EQ(g_daily_wins, 0);

  game->grid_remove_obj({2, 0, 9}, game->get_obj({2, 0, 9}));
  place("battery", {2, 0, 9});
  step(5);
  EXPECT_EQ(g_daily_wins, 0);  // not tested again while the queue stays empty
  // The pause event fills the queue and its end empties it, which brings the next check, now with
  // a battery on both sockets.
  ev->add_EV("EV_pause", false);
  step(20);
  EXPECT_EQ(g_daily_wins, 1);
}

// No scene is loaded: the script is set as the current level by hand, so its services can be
// called without waiting for frames.
class LevelServicesTest : public testing::GameWorld {
 protected:
  void SetUp() override {
    ed = &make<_editor>("ed", {});
    game = &make_game([&](G& g) { g.shares.ed = ed; });
    game->resize_grid(30, 30);
    script = &make<level>("lvl", {});
    game->cur_level.lvl = script;
  }

  obj& place(const std::string& kind, Vec3 at, bool hidden = false) {
    return make<obj>(kind, at, [&](obj& o) {
      o.name = kind;
      o.hide_from_get_obj = hidden;
    });
  }

  _editor* ed = nullptr;
  G* game = nullptr;
  level* script = nullptr;
};

TEST_F(LevelServicesTest, GetObjSkipsBodyPartsAndFindsHiddenOnesOnlyWhenAsked) {
  place("bodypart", {3, 0, 3});
  obj& hidden = place("mine_cover", {3, 0, 3}, true);
  // Off by 0.7 in height and 0.1 along z, yet still found at the cell. The last lookup below is
  // 0.2 away from it along z and finds nothing.
  obj& box = place("box", {3, 0.7f, 3.1f});
  EXPECT_EQ(script->get_obj({3, 0, 3}, nullptr, false), &box);
  EXPECT_EQ(script->get_obj({3, 0, 3}, nullptr, true), &hidden);
  // The second argument names an object to pass over, so the search goes on to the box behind the
  // hidden one.
  EXPECT_EQ(script->get_obj({3, 0, 3}, &hidden, true), &box);
  EXPECT_EQ(script->get_obj({3, 0, 3.3f}, nullptr, true), nullptr);
}

TEST_F(LevelServicesTest, AddObjCopiesTheNamedTemplateUnderTheLevelOnly) {
  auto tmpl = world.make_detached("crate");
  tmpl->add_component<obj>()->name = "box";
  tmpl->set_local_rotation({0, 90, 0});
  eng::Object* crate = tmpl.get();
  world.templates().add(std::move(tmpl));
  // The null entry comes first, so each lookup has to step over it. The match is by the scene
  // object's name, "crate", and not by its obj's name, "box".
  ed->objects = {nullptr, crate};

  EXPECT_EQ(script->add_obj("barrel", {1, 0, 1}), nullptr);
  eng::Object* copy = script->add_obj("crate", {4, 0, 2});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "crate");
  EXPECT_EQ(copy->parent(), script->object());
  EXPECT_EQ(copy->position(), Vec3(4, 0, 2));
  // The template is turned by 90 degrees, so a zero rotation shows that the copy does not take it
  // over.
  EXPECT_EQ(copy->local_rotation(), Vec3(0, 0, 0));
  EXPECT_EQ(game->get_obj({4, 0, 2}), nullptr);  // the grid is built later
}

TEST_F(LevelServicesTest, ShufflesEmptyTheSourceAndRepeatUnderOneSeed) {
  auto shuffle_once = [&] {
    // Seeding before each shuffle is what makes two runs comparable; the list is built anew
    // because the shuffle drains it.
    world.random().seed(7);
    std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
    auto out = script->ShuffleStringList(names);
    EXPECT_TRUE(names.empty());
    return out;
  };
  const auto first = shuffle_once();
  EXPECT_EQ(shuffle_once(), first);
  auto sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  std::vector<Vec3> cells = {{1, 0, 0}, {2, 0, 0}};
  EXPECT_EQ(script->ShuffleV3List(cells).size(), 2u);
  EXPECT_TRUE(cells.empty());
}

TEST_F(LevelServicesTest, RoomProbeFindsTheNearestWallEachWayWithinTenCells) {
  // What closes a room and what opens it is the templates' data; these are
  // the room fields of walls, doors and gates.
  const auto wall = [&](Vec3 cell) -> obj& {
    obj& o = place("wall", cell);
    o.room_bound = o.room_opening_if_breakable = true;
    return o;
  };
  const auto way_in = [&](const char* kind, Vec3 cell) {
    obj& o = place(kind, cell);
    o.room_bound = o.room_opening = true;
  };
  const Vec3 at{10, 0, 10};
  // A wall that cannot be broken still closes the room, but it is no way in.
  wall({13, 0, 10}).life_enable = false;
  wall({16, 0, 10});                                   // behind the nearer one
  place("door_block", {10, 0, 13}).room_bound = true;  // closes the room, but no way in
  way_in("door", {13, 0, 12});
  way_in("gate", {7, 0, 10});
  wall({10, 0, 7});  // breakable: a way in
  // Stands inside the room, off both probe lines, so it leaves the bounds alone but counts as an
  // opening.
  way_in("door_break", {12, 0, 12});
  place("box", {11, 0, 10});
  way_in("door", {20, 0, 10});  // outside the room

  // The probe runs along x and z from (10, 10) and passes the box at x 11, which has no room
  // fields. It stops at 7 and 13 both ways.
  level::room_bounds room = script->measure_room(at);
  EXPECT_TRUE(room.closed());
  EXPECT_EQ(room.minX, 7);
  EXPECT_EQ(room.maxX, 13);
  EXPECT_EQ(room.minZ, 7);
  EXPECT_EQ(room.maxZ, 13);
  std::vector<std::string> openings;
  for (const auto& o : script->room_openings(room)) openings.push_back(o->name());
  std::sort(openings.begin(), openings.end());
  EXPECT_EQ(openings, (std::vector<std::string>{"door", "door_break", "gate", "wall"}));

  // The nearest bound on this column is the door_block at z 13, 12 cells away and out of reach. A
  // side that finds nothing keeps the starting cell, hence minX 10.
  const level::room_bounds open_side = script->measure_room({10, 0, 25});
  EXPECT_FALSE(open_side.closed());
  EXPECT_EQ(open_side.minX, 10);
}

TEST_F(LevelServicesTest, CheckpointIsOpenWhenItsMeshIsShown) {
  eng::Object* shown_mesh = world.create_object("open");
  eng::Object* hidden_mesh = world.create_object("closed");
  hidden_mesh->set_active(false);
  // The mesh is set while the component is being made, because `opened` is taken from whether that
  // mesh is active.
  check_point& open = make<check_point>("cp", {}, [&](check_point& c) { c.open_mesh = shown_mesh; });
  check_point& locked = make<check_point>("cp", {}, [&](check_point& c) { c.open_mesh = hidden_mesh; });
  EXPECT_TRUE(open.opened);
  EXPECT_FALSE(locked.opened);
  locked.set_opened(true);
  EXPECT_TRUE(hidden_mesh->active_self());
  open.set_opened(false);
  EXPECT_FALSE(open.opened);
  EXPECT_FALSE(shown_mesh->active_self());
}

class LevelPartsTest : public LevelWorld {};

TEST_F(LevelPartsTest, StartWoundTakesALifeOnTheThirdFrame) {
  CodeLevels::Draft& d = levels->drafts["lvl_1"];
  d.pieces = {{"hero", {1, 0, 1}, Piece::hero_piece}, {"wall", {0, 0, 0}}};
  d.extra = [](eng::World&, eng::Object& root) {
    // Two lives, so that losing one leaves a living hero to look at.
    root.find_child("hero")->get_component<obj>()->life = 2;
    root.add_component<start_hero_life_count>();
  };
  start_game();
  step();
  game->load_level("lvl_1");
  settle();
  EXPECT_EQ(game->cur_level.heroO->life, 1);
  // The component removes itself once it has taken the life, so it cannot take a second.
  EXPECT_EQ(world.find_first<start_hero_life_count>(), nullptr);
}

TEST_F(LevelPartsTest, HelpPointOpensItsHintOrItsShopOnceTheQueueIsEmpty) {
  eng::Image* picture = world.create_object("picture")->add_component<eng::Image>();
  make<level_shops>("shops", {}, [&](level_shops& shops) { shops.helppoint_image = picture; });
  CodeLevels::Draft& d = levels->drafts["lvl_1"];
  d.pieces = {{"hero", {1, 0, 1}, Piece::hero_piece}, {"wall", {0, 0, 0}}};
  d.extra = [](eng::World& w, eng::Object& root) {
    auto sign = w.make_detached("sign");
    auto bought = w.make_detached("bought");
    bought->set_active(false);
    helppoint* h = sign->add_component<helppoint>();
    h->HELP_IMG = "hint_3";
    h->oppened = bought.get();
    w.add_detached_child(sign.get(), std::move(bought));
    w.add_detached_child(&root, std::move(sign));
  };
  start_game();
  step();
  game->load_level("lvl_1");
  settle();
  ASSERT_EQ(game->cur_level.HELPPOINTS.size(), 1u);
  helppoint& sign = *game->cur_level.HELPPOINTS[0];

  // Queued before the request, so that the help point has something to wait for.
  ev->add_EV("EV_pause", false);
  sign.open_helppoint();
  step();
  EXPECT_EQ(ui->cur_group, "game_level");
  step(20);
  EXPECT_EQ(ui->cur_group, "helppoint_shop");
  EXPECT_EQ(picture->sprite, "hint_3");
  // The request is cleared when served; otherwise the shop would open again on later frames.
  EXPECT_FALSE(sign.need_open_helppoint);

  // An active `oppened` object marks the hint as bought, so the hint itself opens, and at once, as
  // the queue is empty.
  sign.oppened->set_active(true);
  sign.open_helppoint();
  step();
  EXPECT_EQ(ui->cur_group, "helppoint");

  // Back to the level's group first, so that a help point without a picture can be seen to open
  // nothing.
  ui->show_group("game_level");
  sign.HELP_IMG.clear();
  sign.open_helppoint();
  step();
  EXPECT_EQ(ui->cur_group, "game_level");
}

}  // namespace
}  // namespace grimstep

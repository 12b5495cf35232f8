// The turn cycle played through the queue: hero control from the steering
// state, the move validator's pick-ups, doors, pushes and swaps, the turn's
// event sequence, the movement events and the camera.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "board_world.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/content_loader.h"
#include "engine/curve.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/templates.h"
#include "engine/ui_widgets.h"
#include "game/actors/hero.h"
#include "game/core/event_table.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/game_types.h"
#include "game/input/joystick.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/hud.h"
#include "game/ui/nui.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::case_name;

// Drives the turn cycle frame by frame on a small board and reads back positions, grid cells,
// queued event names and the screen shown. A typical test places pieces, calls start_playing, taps
// a direction and lets finish_queue play the turn out. The press sets an object's Vto and the grid
// cell at once, the position then glides, and Vfrom catches up when the move ends, so the moment
// of a check matters. Other tests fill or clear the queue by hand, or use EventLog to swap
// handlers in the shared event table.
void expect_near(Vec3 got, Vec3 want, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// modifer and modifer_count keep their defaults; a test that needs a power-up sets them
// afterwards.
hero::_item item(const char* name, bool enable, int count, int maxcount) {
  hero::_item i;
  i.name = name;
  i.enable = enable;
  i.count = count;
  i.maxcount = maxcount;
  return i;
}

// Replaces the handlers of some events with one that notes the event and
// ends it, for as long as it lives.
class EventLog {
 public:
  explicit EventLog(std::initializer_list<std::string_view> names) {
    // The list is static and outlives each log, so names from an earlier test have to be dropped
    // first.
    seen().clear();
    for (event_row& row : event_table())
      for (std::string_view n : names)
        if (row.name == n) {
          // The row is copied before its handler is overwritten, since the destructor needs the
          // old handler.
          saved_.push_back(row);
          // The lambda captures nothing and reaches the list through the static seen(). Calling
          // next_EV is what ends the event; without it the queue would stay on this one.
          row.handler = [](events& ev) {
            seen().push_back(ev.EV->name);
            ev.next_EV();
          };
        }
  }
  ~EventLog() {
    // Rows are found again by name, and only the handler is written back, so the rest of the table
    // is left as it is.
    for (const event_row& old : saved_)
      for (event_row& row : event_table())
        if (row.name == old.name) row.handler = old.handler;
  }
  static std::vector<std::string>& seen() {
    static std::vector<std::string> names;
    return names;
  }

 private:
  std::vector<event_row> saved_;
};

// A 6 by 6 board. The steering state updates before the game manager, so a
// press acts in the frame it arrives.
class TurnTest : public testing::BoardWorld {
 protected:
  void SetUp() override { make_board(6, 6); }

  obj& enemy(Vec3 pos) {
    // moveable is off because this enemy serves as a blocker around a boxed-in hero and must not
    // be pushed or swapped away.
    return place("ene", pos, [](obj& o) {
      o.npc = -1;
      o.moveable = false;
    });
  }

  // The hero with a loaded shotgun and no grenade or jetpack yet.
  hero& add_hero(Vec3 pos) {
    // In these tests npc is 1 for the hero and the victims and -1 for enemies.
    obj& b = place("hero", pos, [](obj& o) { o.npc = 1; });
    hero* h = b.object()->add_component<hero>();
    // The order is relied on below: tests reach the shotgun as items[0], the grenade as items[1]
    // and the jetpack as items[2].
    h->items = {item("shotgun", true, 2, 2), item("grenade", false, 0, 2), item("jetpack", false, 0, 1)};
    h->start_finished = true;  // stocked here, not by the level's start
    // The three fields have to describe the same piece: its obj, its hero component and the object
    // that carries both.
    game->cur_level.heroO = &b;
    game->cur_level.heroS = h;
    game->cur_level.heroT = b.object();
    return *h;
  }
  obj& body() { return *game->cur_level.heroO; }

  // The action stays down until release, which is how a held direction is played; tap keeps it
  // down for a single frame.
  void press(const char* action) { world.input().set_action(action, true); }
  void release(const char* action) { world.input().set_action(action, false); }
  void tap(const char* action) {
    press(action);
    step();
    release(action);
  }
  std::vector<std::string> queued() const {
    std::vector<std::string> names;
    // Front first, so the running event is the first name.
    for (const auto& r : queue->EVS) names.push_back(r->name);
    return names;
  }
  // An event no handler knows: it holds the queue until the test removes it.
  events::record hold_queue(bool hold_cam = false) {
    // The record goes straight into the list instead of through add_EV, and hold_cam is set on it
    // so that the camera test can freeze the view.
    auto rec = std::make_shared<events::_events>();
    rec->name = "EV_held_by_test";
    rec->hold_cam = hold_cam;
    queue->EVS.push_back(rec);
    return rec;
  }
};

// ---- hero control

TEST_F(TurnTest, AFreshPressMovesAtOnceAndTheMoveTakesASixthOfASecond) {
  add_hero({1, 0, 1});
  start_playing();
  press("move_right");
  step();
  EXPECT_EQ(body().Vto, Vec3(2, 0, 1));
  EXPECT_EQ(game->get_obj({2, 0, 1}), &body());  // the destination is taken at once
  EXPECT_EQ(game->get_obj({1, 0, 1}), nullptr);
  EXPECT_EQ(game->turns_started, 1);
  release("move_right");

  // A sixth of a second is ten frames at 60 a second, so five frames after the press the hero is
  // at 1 + 0.5 = 1.5.
  step(5);  // half-way
  expect_near(body().object()->position(), {1.5f, 0, 1}, "half-way");
  // Vfrom still names the old cell in mid-move, although the grid has listed the hero on the new
  // one since the press.
  EXPECT_EQ(body().Vfrom, Vec3(1, 0, 1));
  finish_queue();
  EXPECT_EQ(body().Vfrom, Vec3(2, 0, 1));
  expect_near(body().object()->position(), {2, 0, 1});
  EXPECT_EQ(game->turns_started, 1);
}

TEST_F(TurnTest, AHeldDirectionMovesOnceHeldForMoreThanAFractionOfASecond) {
  add_hero({0, 0, 1});
  start_playing();
  hold_queue();
  press("move_right");
  step(6);  // the fresh press came while a turn was playing
  queue->EVS.clear();

  // Keeps the hold time of the frame before the move, so that both sides of the 0.15 second limit
  // can be checked.
  float held_before = js->hold2;
  int frames = 0;
  // Ends in the first frame in which a step is chosen; the limit of 30 frames keeps a hero that
  // never moves from hanging the test.
  while (body().Vto == body().Vfrom && frames < 30) {
    held_before = js->hold2;
    step();
    ++frames;
  }
  // Six held frames are 0.1 seconds, still short of 0.15, so emptying the queue must not start the
  // move at once.
  EXPECT_GT(frames, 1);
  EXPECT_LE(held_before, 0.15f);
  EXPECT_GT(js->hold2, 0.15f);
  // The sum is (1, 0, 1), one cell to the right of the start.
  EXPECT_EQ(body().Vto, Vec3(1, 0, 0) + Vec3(0, 0, 1));
}

TEST_F(TurnTest, AHeldDirectionKeepsMovingTurnAfterTurnUpToTheEdge) {
  add_hero({0, 0, 2});
  start_playing();
  press("move_right");
  // Two seconds, while five moves of a sixth of a second need less than one; the key stays down
  // against the edge for the rest.
  step(120);
  // The board is six cells wide, so x 5 is the last cell.
  EXPECT_EQ(body().Vfrom, Vec3(5, 0, 2));
  EXPECT_EQ(game->turns_started, 5);  // the step off the board starts no turn
  EXPECT_TRUE(queue->EVS.empty());
}

TEST_F(TurnTest, NoCommandIsTakenWhileTheQueueRunsOrAnotherScreenIsUp) {
  add_hero({1, 0, 1});
  start_playing();
  hold_queue();
  tap("move_up");
  EXPECT_EQ(body().Vto, Vec3(1, 0, 1));
  queue->EVS.clear();

  // The queue is empty again, so only the other screen can hold this command back.
  ui->show_group("pause");
  tap("move_up");
  EXPECT_EQ(body().Vto, Vec3(1, 0, 1));
  EXPECT_EQ(game->turns_started, 0);
}

TEST_F(TurnTest, TheFirstTimeEverTheControlsScreenIsOffered) {
  pl->first_ask_control = false;
  // A new in-memory store holds no earlier answer, and it is in place before set_all and the
  // start.
  world.set_store(eng::KvStore::open(":memory:"));
  game->shares.SL = &make<save_load>("SL", {});
  game->set_all();
  add_hero({1, 0, 1});
  start_playing();
  EXPECT_EQ(ui->cur_group, "controls");
  EXPECT_TRUE(pl->first_ask_control);
  // The default of -1 tells a key that was never written from one written as 0.
  EXPECT_EQ(world.store()->get_int("first_ask_control", -1), 1);
  ui->show_group("game_level");
  // One more frame on the board shows that the offer does not come back once it has been made.
  step();
  EXPECT_EQ(ui->cur_group, "game_level");
}

TEST_F(TurnTest, ALevelWithoutAHeroSteersItsControllableEnemy) {
  obj& eye = place("ene", {2, 0, 2}, [](obj& o) { o.npc = -1; });
  // With no hero on the board, this pointer is what the steering acts on.
  script->controlable_ene = &eye;
  start_playing();
  tap("move_down");
  // Down lowers z, here from 2 to 1.
  EXPECT_EQ(eye.Vto, Vec3(2, 0, 1));
  finish_queue();
  expect_near(eye.object()->position(), {2, 0, 1});
}

// What the back key does on each screen is in controls_test.cpp, on the real
// screens; here, when it waits.
TEST_F(TurnTest, TheBackKeyWaitsForTheTurnAndLeavesCutscenesAlone) {
  start_playing();
  const auto back = [&] {
    // This is a raw key event, unlike tap, which sets a named action.
    world.input().key_event("escape", true);
    step();
    world.input().key_event("escape", false);
  };
  ui->show_group("pause");
  back();
  EXPECT_EQ(ui->cur_group, "game_level");

  // The held event stands for a turn in progress; the same key on the same screen works as soon as
  // it is cleared.
  hold_queue();
  ui->show_group("main_menu");
  back();
  EXPECT_EQ(ui->cur_group, "main_menu");
  queue->EVS.clear();
  back();
  EXPECT_EQ(ui->cur_group, "exit_game");
  // The queue is empty here, so it is the cutscene itself that makes the key do nothing.
  ui->show_group("cutscene");
  back();
  EXPECT_EQ(ui->cur_group, "cutscene");
}

TEST_F(TurnTest, TheAmbientLoopSwellsOnTheBoardAndFadesElsewhere) {
  auto* ambient = world.create_object("ambient")->add_component<eng::AudioSource>();
  ambient->volume = 0;
  game->audio.ambient = ambient;
  game->audio.max_ambient_volume = 0.8f;
  start_playing();
  // At 2 per second, 0.5 takes 15 frames: the one that start_playing runs and these 14.
  step(14);
  EXPECT_NEAR(ambient->volume, 0.5f, 1e-4f);  // 2 per second
  // Another 30 frames would add 1.0, so the volume has to stop at the limit of 0.8.
  step(30);
  EXPECT_FLOAT_EQ(ambient->volume, 0.8f);

  ui->show_group("pause");
  // Six frames at 5 per second take off 0.5, and 0.8 - 0.5 = 0.3.
  step(6);
  EXPECT_NEAR(ambient->volume, 0.3f, 1e-4f);  // 5 per second
  // The remaining 0.3 is gone within four frames; the others show that the volume stops at 0.
  step(30);
  EXPECT_EQ(ambient->volume, 0);

  ui->show_group("game_level");
  // With the board up again, the music setting alone has to keep the loop silent.
  pl->enable_music = false;
  step(30);
  EXPECT_EQ(ambient->volume, 0);
}

// ---- pushes and swaps

struct PushCase {
  const char* what;
  Vec3 hero;
  Vec3 box;
  std::optional<Vec3> behind;  // a wall behind the box
  // Where the hero and the box should be heading right after the press, and standing once the turn
  // is over.
  Vec3 hero_to;
  Vec3 box_to;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's text
// instead of its raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.what; }

class PushTest : public TurnTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, ABoxMovesWithTheHeroInTheSameMove) {
  const PushCase& c = GetParam();
  add_hero(c.hero);
  obj& box = place("box", c.box);
  if (c.behind) wall(*c.behind);
  start_playing();
  tap("move_right");
  // The targets and the grid are checked in the frame of the press, before either piece has
  // visibly travelled.
  EXPECT_EQ(body().Vto, c.hero_to);
  EXPECT_EQ(box.Vto, c.box_to);
  EXPECT_TRUE(box.skip_this_AI);
  EXPECT_EQ(game->get_obj(c.box_to), &box);
  EXPECT_EQ(game->get_obj(c.hero_to), &body());

  step(5);  // both are half-way in the one "EV_move"
  // The midpoint fits both outcomes: a pushed box goes from 2 to 3 and is at 2.5, while one that
  // trades cells goes from 2 to 1 and meets the hero at 1.5.
  expect_near(body().object()->position(), (c.hero + c.hero_to) * 0.5f, "hero");
  expect_near(box.object()->position(), (c.box + c.box_to) * 0.5f, "box");
  finish_queue();
  expect_near(body().object()->position(), c.hero_to, "hero");
  expect_near(box.object()->position(), c.box_to, "box");
  EXPECT_EQ(game->turns_started, 1);
}

// With a free cell behind it, the box is pushed from x 2 to x 3. With a wall at 3, or with the
// edge past 5, it trades cells with the hero, who moves on all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushTest,
    ::testing::Values(PushCase{"into a free cell", {1, 0, 1}, {2, 0, 1}, std::nullopt, {2, 0, 1}, {3, 0, 1}},
                      PushCase{"against a wall", {1, 0, 1}, {2, 0, 1}, Vec3{3, 0, 1}, {2, 0, 1}, {1, 0, 1}},
                      PushCase{"against the edge", {4, 0, 1}, {5, 0, 1}, std::nullopt, {5, 0, 1}, {4, 0, 1}}),
    [](const auto& info) { return case_name(info.param.what, info.index); });

TEST_F(TurnTest, AFixedObjectBlocksAndNoTurnStarts) {
  add_hero({1, 0, 1});
  wall({2, 0, 1});
  start_playing();
  tap("move_right");
  // Vto still equals the start cell, and the empty queue shows that the refused step costs no
  // turn.
  EXPECT_EQ(body().Vto, Vec3(1, 0, 1));
  EXPECT_TRUE(queue->EVS.empty());
}

TEST_F(TurnTest, AGroundBlockPushedOntoAHoleFillsItWhenTheMoveEnds) {
  // The logged handler replaces the real one, so the hole is not filled here; the test looks only
  // at when the event runs.
  EventLog log({"EV_ground_block_activate"});
  add_hero({1, 0, 1});
  obj& block = place("ground_block", {2, 0, 1});
  obj& hole = place("hole", {3, 0, 1}, [](obj& o) { o.moveable = false; });
  start_playing();
  tap("move_right");
  EXPECT_EQ(block.Vto, Vec3(3, 0, 1));
  EXPECT_TRUE(block.ground_block_activate);
  EXPECT_EQ(game->get_obj({3, 0, 1}), &hole);  // listed behind the hole
  // The flag goes up with the press, but the event must wait until the block has arrived.
  EXPECT_TRUE(EventLog::seen().empty());
  finish_queue();
  EXPECT_EQ(EventLog::seen(), std::vector<std::string>{"EV_ground_block_activate"});
}

TEST_F(TurnTest, WithMoveHoldAHeldDirectionDoesNotSwapButAFreshPressDoes) {
  pl->use_move_hold = true;
  add_hero({0, 0, 1});
  obj& victim = place("victim", {2, 0, 1}, [](obj& o) { o.npc = 1; });
  start_playing();
  press("move_right");
  // A second is long enough for six moves, yet the hero should take just one, from 0 to 1, and
  // then stop in front of the victim at 2.
  step(60);
  EXPECT_EQ(body().Vfrom, Vec3(1, 0, 1));
  EXPECT_EQ(victim.Vfrom, Vec3(2, 0, 1));
  EXPECT_EQ(game->turns_started, 1);

  release("move_right");
  // The steering needs a frame with the key up, or the next tap would not count as a fresh press.
  step();
  tap("move_right");
  EXPECT_EQ(body().Vto, Vec3(2, 0, 1));
  EXPECT_EQ(victim.Vto, Vec3(1, 0, 1));
  finish_queue();
  expect_near(victim.object()->position(), {1, 0, 1});
}

TEST_F(TurnTest, WithoutMoveHoldAHeldDirectionSwapsWithAVictim) {
  add_hero({0, 0, 1});
  obj& victim = place("victim", {2, 0, 1}, [](obj& o) { o.npc = 1; });
  start_playing();
  press("move_right");
  // Forty frames are enough for about four moves, so the hero may already be past the victim's old
  // cell; hence only a lower bound for x.
  step(40);
  EXPECT_EQ(victim.Vfrom, Vec3(1, 0, 1));
  EXPECT_GE(body().Vfrom.x, 2);
}

TEST_F(TurnTest, AFollowerSwappedByTheHeroGoesToTheFrontOfTheChain) {
  hero& h = add_hero({1, 0, 1});
  // One follower stands behind the hero and one in the way, listed second, so the swap has to
  // change the order of the chain.
  obj& first = place("victim", {0, 0, 1}, [](obj& o) { o.npc = 1; });
  obj& second = place("victim", {2, 0, 1}, [](obj& o) { o.npc = 1; });
  h.victims = {&first, &second};
  start_playing();
  tap("move_right");
  EXPECT_EQ(second.Vto, Vec3(1, 0, 1));
  // The size is checked too: the swapped follower is moved to the front, not entered a second
  // time.
  ASSERT_EQ(h.victims.size(), 2u);
  EXPECT_EQ(h.victims[0], &second);
  EXPECT_EQ(h.victims[1], &first);
}

TEST_F(TurnTest, AFollowerNeverStepsOntoAFollowerAhead) {
  hero& h = add_hero({0, 0, 0});
  obj& ahead = place("victim", {2, 0, 1}, [](obj& o) { o.npc = 1; });
  obj& behind = place("victim", {3, 0, 1}, [](obj& o) { o.npc = 1; });
  h.victims = {&ahead, &behind};
  start_playing();
  // true means that the cell is refused. The follower at index 1 asks for the cell of the one at
  // index 0, which stays where it is.
  EXPECT_TRUE(game->check_Vto(&behind, {2, 0, 1}));
  EXPECT_EQ(ahead.Vto, Vec3(2, 0, 1));
  // The one ahead may swap with the one behind.
  EXPECT_FALSE(game->check_Vto(&ahead, {3, 0, 1}));
  // false comes with the swap already arranged: the one behind has been sent to the cell of the
  // one ahead.
  EXPECT_EQ(behind.Vto, Vec3(2, 0, 1));
}

// ---- pick-ups

struct PickupCase {
  const char* name;
  // Sets the stock or the life that decides whether the hero has a use for the pick-up; it runs
  // before play starts.
  std::function<void(hero&, obj& body)> before;
  bool collected;  // else pushed on like a box
  std::function<void(const hero&, const obj& body)> check;
};

void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.name << (c.collected ? " collected" : " pushed"); }

class PickupTest : public TurnTest, public ::testing::WithParamInterface<PickupCase> {
 protected:
  // What a pick-up gives is its template's data: the game's own.
  static obj::_pickup pickup_of(const std::string& kind) {
    // Built on the first call and kept for the rest of the run, so the templates are loaded once
    // for all the cases.
    static const std::unique_ptr<eng::World> content = [] {
      auto w = std::make_unique<eng::World>();
      // The game's types are registered before the templates that are made of them are loaded.
      register_game_types(w->types());
      eng::ContentLibrary(GRIMSTEP_DATA_DIR).load_templates(*w);
      return w;
    }();
    const eng::Object* t = content->templates().find(kind);
    const obj* o = t ? t->get_component<obj>() : nullptr;
    // An unknown kind gives an empty pickup, which the assertion on pickup.item at the start of
    // the test turns into a failure.
    return o ? o->pickup : obj::_pickup{};
  }
};

TEST_P(PickupTest, TheHeroCollectsWhatItCanUseAndPushesTheRest) {
  const PickupCase& c = GetParam();
  hero& h = add_hero({1, 0, 1});
  obj& thing = place(c.name, {2, 0, 1}, [&](obj& o) { o.pickup = pickup_of(c.name); });
  ASSERT_FALSE(thing.pickup.item.empty()) << c.name;
  // Taken while the piece is alive. A collected piece is destroyed, so from then on only the
  // reference may be asked about it, not thing.
  const eng::Ref<obj> ref(&thing);
  c.before(h, body());
  start_playing();
  tap("move_right");
  EXPECT_EQ(body().Vto, Vec3(2, 0, 1)) << c.name;
  if (c.collected) {
    EXPECT_TRUE(ref.gone()) << c.name;
    // raw() serves only as an address to look for: the level's list must not keep the destroyed
    // piece.
    EXPECT_FALSE(eng::contains(game->cur_level.OBJS, ref.raw()));
    // The burst is named after the kind, so a grenade gives add_grenade.
    const std::string burst = std::string("add_") + c.name;
    EXPECT_EQ(emitted(burst.c_str()), 1u) << c.name;
    EXPECT_EQ(emitted("add_plus"), 1u) << c.name;
  } else {
    ASSERT_FALSE(ref.gone()) << c.name;
    // A refused pick-up behaves like a box: it goes from x 2 to x 3 and the hero takes its cell.
    EXPECT_EQ(thing.Vto, Vec3(3, 0, 1)) << c.name;
    EXPECT_EQ(emitted("add_plus"), 0u) << c.name;
  }
  // The stock is compared only after the turn has played out, so whatever the turn's end does to
  // it is included.
  finish_queue();
  c.check(h, body());
}

const auto nothing_before = [](hero&, obj&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, PickupTest,
    ::testing::Values(
        PickupCase{"grenade", nothing_before, true,
                   [](const hero& h, const obj&) {
                     EXPECT_TRUE(h.items[1].enable);
                     // From an empty, disabled slot to one grenade that can be used.
                     EXPECT_EQ(h.items[1].count, 1);
                   }},
        PickupCase{"grenade", [](hero& h, obj&) { h.items[1] = item("grenade", true, 2, 2); }, false,
                   [](const hero& h, const obj&) { EXPECT_EQ(h.items[1].count, 2); }},
        PickupCase{"jetpack", nothing_before, true,
                   [](const hero& h, const obj&) {
                     EXPECT_TRUE(h.items[2].enable);
                     EXPECT_EQ(h.items[2].count, 1);
                   }},
        PickupCase{"jetpack", [](hero& h, obj&) { h.items[2] = item("jetpack", true, 1, 1); }, false,
                   [](const hero& h, const obj&) { EXPECT_EQ(h.items[2].count, 1); }},
        PickupCase{"shotgun", nothing_before, false, [](const hero&, const obj&) {}},
        PickupCase{"shotgun", [](hero& h, obj&) { h.items[0] = item("shotgun", false, 0, 3); }, true,
                   [](const hero& h, const obj&) {
                     EXPECT_TRUE(h.items[0].enable);
                     EXPECT_EQ(h.items[0].count, 3);  // ten shells, capped
                   }},
        PickupCase{"health", [](hero& h, obj& b) { b.life = h.max_life; }, false,
                   [](const hero& h, const obj& b) { EXPECT_EQ(b.life, h.max_life); }},
        PickupCase{"health", [](hero& h, obj& b) { b.life = h.max_life - 1; }, true,
                   [](const hero& h, const obj& b) { EXPECT_EQ(b.life, h.max_life); }},
        PickupCase{"shotgun_powerUP", nothing_before, true,
                   [](const hero& h, const obj&) {
                     // The power-up brings two uses and leaves the shells at 2.
                     EXPECT_EQ(h.items[0].modifer, "shotgun_powerUP");
                     EXPECT_EQ(h.items[0].modifer_count, 2);
                     EXPECT_EQ(h.items[0].count, 2);
                   }},
        PickupCase{"shotgun_powerUP",
                   [](hero& h, obj&) {
                     h.items[0].modifer = "shotgun_powerUP";
                     // The same power-up adds up: 1 use left and 2 new ones make 3.
                     h.items[0].modifer_count = 1;
                   },
                   true, [](const hero& h, const obj&) { EXPECT_EQ(h.items[0].modifer_count, 3); }},
        PickupCase{"grenade_powerUP",
                   [](hero& h, obj&) {
                     // A different power-up is replaced, not added to: its 5 uses are lost and the
                     // new one starts at 2.
                     h.items[1].modifer = "jetpack_powerUP";
                     h.items[1].modifer_count = 5;
                   },
                   true,
                   [](const hero& h, const obj&) {
                     EXPECT_TRUE(h.items[1].enable);
                     EXPECT_EQ(h.items[1].modifer, "grenade_powerUP");
                     EXPECT_EQ(h.items[1].modifer_count, 2);
                     // The power-up enables the slot but brings no grenade, so an enabled item may
                     // have a count of 0.
                     EXPECT_EQ(h.items[1].count, 0);
                   }},
        PickupCase{"coin", nothing_before, true, [](const hero&, const obj&) {
                     // Coins are kept by the player, not by the hero, so this check goes through
                     // G::PL.
                     const player& p = *G::PL;
                     // A failed ASSERT here leaves only this lambda; it still guards the element
                     // access below.
                     ASSERT_EQ(p.opened_coins.size(), 1u);
                     EXPECT_EQ(p.opened_coins[0].pos, Vec3(2, 0, 1));
                     EXPECT_EQ(p.saved_lvl_coins, 1);
                   }}),
    [](const auto& info) {
      // A kind can appear twice, so the outcome is made part of the test's name.
      return case_name(std::string(info.param.name) + (info.param.collected ? " collected" : " pushed"), info.index);
    });

TEST_F(TurnTest, ADoorVanishesAndTheHeroWalksIntoItsCellInTheSameTurn) {
  hero& h = add_hero({1, 0, 1});
  obj& door = place("door", {2, 0, 1}, [](obj& o) { o.moveable = false; });
  // The door is destroyed during the tap, so its fate is read through a reference taken
  // beforehand.
  const eng::Ref<obj> ref(&door);
  start_playing();
  tap("move_right");
  EXPECT_EQ(body().Vto, Vec3(2, 0, 1));
  EXPECT_TRUE(h.hit_door);
  EXPECT_TRUE(ref.gone());
  finish_queue();
  expect_near(body().object()->position(), {2, 0, 1});
  // Opening and entering are one turn; no second press is needed.
  EXPECT_EQ(game->turns_started, 1);
}

TEST_F(TurnTest, TakingAnItemUpdatesOnlyItsStockAndPowerUpUses) {
  hero& h = add_hero({0, 0, 0});
  h.items[1] = item("grenade", true, 1, 2);
  h.items[1].modifer = "grenade_powerUP";
  h.items[1].modifer_count = 1;
  // 1 + 5 is cut to the maximum of 2, and adding stock leaves the power-up's uses alone.
  h.add_item_count(grimstep::hero_item::grenade, 5);
  EXPECT_EQ(h.items[1].count, 2);
  EXPECT_EQ(h.items[1].modifer_count, 1);
  // Using one grenade also uses up one power-up use; at 0 uses the power-up's name is cleared.
  h.add_item_count(grimstep::hero_item::grenade, -1);
  EXPECT_EQ(h.items[1].count, 1);
  EXPECT_EQ(h.items[1].modifer_count, 0);
  EXPECT_EQ(h.items[1].modifer, "");
  // Without a power-up only the stock goes down, from 1 to 0.
  h.add_item_count(grimstep::hero_item::grenade, -1);
  EXPECT_EQ(h.items[1].count, 0);
  EXPECT_EQ(h.item_index(grimstep::hero_item::jetpack), 2);
  h.items.pop_back();  // a hero without the jetpack: adding to it changes nothing
  h.add_item_count(grimstep::hero_item::jetpack, 1);
  // -1 is the answer for an item that is not carried, and add_item_count has to cope with it.
  EXPECT_EQ(h.item_index(grimstep::hero_item::jetpack), -1);
  EXPECT_EQ(h.items[1].count, 0);
}

// ---- passing turns

struct StuckCase {
  const char* what;
  bool enemy_among_blockers;
  bool usable_item;
  // Whether turns should go by without a key: expected only with an enemy among the blockers and
  // nothing usable in hand.
  bool passes;
};

void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.what; }

class StuckTest : public TurnTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckTest, ABoxedInHeroWithAnEnemyAmongTheBlockersPassesItsTurns) {
  const StuckCase& c = GetParam();
  hero& h = add_hero({2, 0, 2});
  h.items[0].count = c.usable_item ? 1 : 0;
  // An empty shotgun reloads at the end of the turn; a disabled one stays useless.
  h.items[0].enable = c.usable_item;
  // Three sides are always walls; the fourth, at z 1, is either the enemy or another wall.
  wall({1, 0, 2});
  wall({3, 0, 2});
  wall({2, 0, 3});
  if (c.enemy_among_blockers)
    enemy({2, 0, 1});
  else
    wall({2, 0, 1});
  start_playing();
  step(60);
  // Compares two truths: more than three turns within a second must happen exactly in the cases
  // that pass.
  EXPECT_EQ(game->turns_started > 3, c.passes) << c.what << ": " << game->turns_started;
  EXPECT_EQ(body().Vfrom, Vec3(2, 0, 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, StuckTest,
                         ::testing::Values(StuckCase{"an enemy, no usable item", true, false, true},
                                           StuckCase{"walls only", false, false, false},
                                           StuckCase{"a usable item", true, true, false}),
                         [](const auto& info) { return case_name(info.param.what, info.index); });

TEST_F(TurnTest, OnACinematicLevelTurnsRunWithoutInput) {
  game->cur_level.cinematic_mod = true;
  start_playing();
  // The pause comes first in the queue and puts a gap between turns that no key press spaces out.
  EXPECT_EQ(queued().front(), "EV_pause");
  step(120);
  // Two seconds without a key press have to bring at least four turns.
  EXPECT_GE(game->turns_started, 4);
}

// ---- the turn's events

TEST_F(TurnTest, ATurnQueuesItsEventsInOrderByTheLevelsFlags) {
  G::_level& lv = game->cur_level;
  struct Case {
    const char* what;
    // flags drives the five XEV fields together, so the cases show all of their events or none.
    bool flags, cinematic, daily;
    std::vector<std::string> events;
  };
  // The lists are exact, order included. In the first, EV_check_burning_place stands twice, once
  // before EV_AI_end and once after EV_check_gates. In the second, EV_pause leads and
  // EV_dailypoints follows EV_checkpoints.
  const std::vector<Case> cases = {
      {"every kind of object",
       true,
       false,
       false,
       {"EV_AI_start", "EV_start_burning_place", "EV_move", "EV_check_burning_place", "EV_check_burning",
        "EV_check_hiders", "EV_AI_end", "EV_check_gates", "EV_check_burning_place", "EV_check_EPoint_targets",
        "EV_check_hiden_ene", "EV_check_broken_places", "EV_check_triggers", "EV_show_aims", "EV_checkpoints",
        "EV_check_mines_visible", "EV_Invoke_lvl_special"}},
      {"an empty cinematic daily level",
       false,
       true,
       true,
       {"EV_pause", "EV_AI_start", "EV_move", "EV_AI_end", "EV_check_gates", "EV_check_EPoint_targets",
        "EV_check_hiden_ene", "EV_check_broken_places", "EV_show_aims", "EV_checkpoints", "EV_dailypoints",
        "EV_Invoke_lvl_special"}},
  };
  for (const Case& c : cases) {
    lv.XEV_MINES = lv.XEV_TRIGGERS = lv.XEV_HIDERS = lv.XEV_BURNING_PLACE = lv.XEV_ALL_BNG_ON_DEATH = c.flags;
    lv.cinematic_mod = c.cinematic;
    script->is_daily = c.daily;
    // Raised on purpose, so that the checks below prove that start_turn lowers them again.
    queue->after_mines_check_aims = queue->after_mines_check_hiders = true;
    game->eye_move_block_check = true;
    queue->EVS.clear();
    // Called directly and with no frame stepped, so the whole turn is still in the queue to be
    // read.
    game->start_turn();
    EXPECT_EQ(queued(), c.events) << c.what;
    EXPECT_FALSE(queue->after_mines_check_aims);
    EXPECT_FALSE(queue->after_mines_check_hiders);
    EXPECT_FALSE(game->eye_move_block_check);
  }
  queue->EVS.clear();
}

TEST_F(TurnTest, ALevelOpensTwoFramesAfterItWasPrepared) {
  add_hero({1, 0, 1});
  start_playing();
  // Stands for a level that has just been prepared: the first frame queues nothing yet and the
  // second queues the opening.
  game->first_end_phase = 2;
  step();
  EXPECT_TRUE(queue->EVS.empty());
  step();
  EXPECT_TRUE(game->hide_batery_sound);
  EXPECT_EQ(queued().front(), "EV_start_burning_place");
  EXPECT_FALSE(game->cur_level.XEV_MINES);  // recounted: the level has none
  finish_queue();
  // The flag covers just the opening; it has to be down again once the queue has run out.
  EXPECT_FALSE(game->hide_batery_sound);
}

TEST_F(TurnTest, TheOpeningChecksDependOnTheHeroAndTheCheckpoint) {
  struct Case {
    const char* what;
    bool with_hero, from_checkpoint;
    std::vector<std::string> events;
  };
  // The second list differs from the first by EV_rebuild_walls_and_holes before the burning places
  // and EV_check_ENES_EYE after the mines.
  const std::vector<Case> cases = {
      {"a hero level",
       true,
       false,
       {"EV_start_burning_place", "EV_AI_end", "EV_show_aims", "EV_check_gates", "EV_check_hiders",
        "EV_box_shuffle_content", "EV_check_burning_place", "EV_check_triggers", "EV_fade_off",
        "EV_check_mines_visible", "EV_set_sound_old_stat"}},
      {"no hero, from a checkpoint",
       false,
       true,
       {"EV_start_burning_place", "EV_AI_end", "EV_show_aims", "EV_check_gates", "EV_check_hiders",
        "EV_box_shuffle_content", "EV_rebuild_walls_and_holes", "EV_check_burning_place", "EV_check_triggers",
        "EV_fade_off", "EV_check_mines_visible", "EV_check_ENES_EYE", "EV_set_sound_old_stat"}},
  };
  hero& h = add_hero({1, 0, 1});
  eng::Button& shotgun_icon = make<eng::Button>("it_shotgun", {});
  // The opening shows or hides the shotgun icon, so a hud with that button has to exist.
  make<hud>("hud", {}, [&](hud& screen) { screen.it_shotgun = &shotgun_icon; });
  for (const Case& c : cases) {
    // Only the hero component's pointer is switched; the piece itself stays on the board.
    game->cur_level.heroS = c.with_hero ? &h : nullptr;
    pl->use_checkpoint = c.from_checkpoint;
    // Set to the opposite of the expected value, so that a start that never writes it would fail.
    script->hero_lvl = !c.with_hero;
    queue->EVS.clear();
    game->start_level_sequence();
    EXPECT_EQ(queued(), c.events) << c.what;
    EXPECT_EQ(script->hero_lvl, c.with_hero) << c.what;
    EXPECT_EQ(shotgun_icon.object()->active_self(), c.with_hero) << c.what;
  }
  queue->EVS.clear();
}

TEST_F(TurnTest, AGameLaunchedOnALevelGoesBackToTheMenu) {
  game->unload_on_start = true;
  game->cur_level.start_from_menu = true;
  game->start_level_sequence();
  EXPECT_FALSE(game->unload_on_start);
  EXPECT_FALSE(game->cur_level.start_from_menu);
  EXPECT_EQ(ui->cur_group, "main_menu");
  // The screen still fades in, but the level's opening checks are left out.
  EXPECT_TRUE(queue->EV_exist("EV_fade_off"));
  EXPECT_FALSE(queue->EV_exist("EV_AI_end"));
}

// ---- the movement events

TEST_F(TurnTest, AMoveToTheRightMirrorsATurnableObjectAndMovesUpOrDownKeepTheFacing) {
  add_hero({2, 0, 2});
  start_playing();
  struct Case {
    const char* action;
    float scale_x;
  };
  // The order matters, because up and down keep what the move before them left: up keeps the
  // mirrored -1 of the step right, and down the 1 of the step left.
  const Case moves[] = {{"move_right", -1}, {"move_up", -1}, {"move_left", 1}, {"move_down", 1}};
  for (const Case& m : moves) {
    tap(m.action);
    // Looked at in mid-move, since the facing has to change at the start and not on arrival.
    step(3);
    EXPECT_EQ(body().object()->local_scale().x, m.scale_x) << m.action;
    finish_queue();
  }
}

TEST_F(TurnTest, OnlyTheFirstFrameOfAMovePlaysOneStepSoundAndOneSquelch) {
  // Six step clips are registered, so whichever one a move picks can be played and counted.
  for (int i = 1; i <= 6; ++i) world.audio().add({"step_" + std::to_string(i), 5, ""});
  world.audio().add({"bloob_fotstep", 5, ""});
  world.audio().add({"move_obj", 5, ""});
  std::vector<eng::AudioSource*> channels;
  // Eight channels of their own, so that sounds playing at the same time would each be counted.
  for (int i = 0; i < 8; ++i) channels.push_back(world.create_object("ch")->add_component<eng::AudioSource>());
  for (auto* c : channels) game->audio.Asource.emplace_back(c);

  add_hero({1, 0, 1});
  obj& victim = place("victim", {1, 0, 2}, [](obj& o) { o.npc = 1; });
  obj& near_ene = place("ene", {0, 0, 0}, [](obj& o) { o.npc = -1; });
  obj& far_ene = place("ene", {5, 0, 5}, [](obj& o) { o.npc = -1; });
  start_playing();
  // Puts the camera beside one enemy and far from the other.
  cam_root->set_position({0, 0, 0});
  // The followers and enemies choose their steps as the turn begins.
  victim.Vto = {2, 0, 2};
  near_ene.Vto = {1, 0, 0};
  far_ene.Vto = {4, 0, 5};
  tap("move_right");
  finish_queue();

  int steps = 0, squelches = 0;
  for (auto* c : channels) {
    if (c->play_count() == 0) continue;
    // The hero and the victim both walk, yet only one step may be heard between them.
    if (c->clip.starts_with("step_")) steps += c->play_count();
    if (c->clip == "bloob_fotstep") squelches += c->play_count();
  }
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(squelches, 1);
  // The distant enemy did move, so the single squelch is not for want of a second walking enemy.
  EXPECT_EQ(far_ene.Vfrom, Vec3(4, 0, 5));
}

TEST_F(TurnTest, ASlideCarriesOnlyKnockedObjectsThenQueuesItsChecks) {
  // The follow-up checks are logged and ended, so their order can be read without their effects.
  EventLog log({"EV_check_gates", "EV_check_triggers", "EV_show_aims", "EV_AI_end"});
  obj& knocked = place("box", {1, 0, 1}, [](obj& o) { o.veloced = true; });
  obj& walker = place("box", {4, 0, 4});
  start_playing();
  game->cur_level.XEV_MINES = true;  // as on a level with mines
  knocked.Vto = {3, 0, 1};
  // The walker also has somewhere to go but is not knocked, so the slide must leave it standing.
  walker.Vto = {4, 0, 3};
  queue->after_mines_check_aims = true;
  queue->add_EV("EV_velocity", false);
  step(5);
  // Half-way through a slide of two cells: from 1 to 3, so x is 2.
  expect_near(knocked.object()->position(), {2, 0, 1});
  expect_near(walker.object()->position(), {4, 0, 4});
  finish_queue();
  // The end of the slide clears the mark, or the next slide would carry the box again.
  EXPECT_FALSE(knocked.veloced);
  EXPECT_EQ(knocked.Vfrom, Vec3(3, 0, 1));
  EXPECT_EQ(walker.Vfrom, Vec3(4, 0, 4));
  EXPECT_EQ(EventLog::seen(),
            (std::vector<std::string>{"EV_check_gates", "EV_check_triggers", "EV_show_aims", "EV_AI_end"}));
}

TEST_F(TurnTest, AfterASlideTheTriggersAreCheckedOnceAndOnlyOnLevelsWithMines) {
  struct Case {
    const char* what;
    bool mines;
    bool triggers_queued;
    std::vector<std::string> events;
  };
  // EV_check_gates goes right behind the running EV_velocity, while EV_check_triggers goes to the
  // end, after EV_later. One that is already queued is not doubled.
  const std::vector<Case> cases = {
      {"mines", true, false, {"EV_velocity", "EV_check_gates", "EV_later", "EV_check_triggers"}},
      {"no mines", false, false, {"EV_velocity", "EV_check_gates", "EV_later"}},
      {"triggers already queued", true, true, {"EV_velocity", "EV_check_gates", "EV_later", "EV_check_triggers"}},
  };
  for (const Case& c : cases) {
    game->cur_level.XEV_MINES = c.mines;
    queue->EVS.clear();
    for (const char* name : {"EV_velocity", "EV_later"}) queue->add_EV(name, false);
    if (c.triggers_queued) queue->add_EV("EV_check_triggers", false);
    // Called without stepping a frame, so EV_velocity still stands at the front as the running
    // event.
    queue->after_velocity();
    EXPECT_EQ(queued(), c.events) << c.what;
  }
  queue->EVS.clear();
}

// ---- the camera

TEST_F(TurnTest, TheCameraFollowsTheHeroUnlessAnEventHoldsItOrTheHeroIsDead) {
  add_hero({3, 0, 3});
  cam_root->set_position({0, 0, 0});
  start_playing();
  // The camera covers 5 times the frame time of the distance in one frame: 5/60 of 3 is 0.25 on
  // each axis.
  const float share = 5 * testing::kFrame;
  expect_near(cam_root->position(), Vec3(3, 0, 3) * share);

  // hold_cam is set on this event; clearing the queue releases the camera again.
  hold_queue(true);
  const Vec3 at = cam_root->position();
  step(10);
  expect_near(cam_root->position(), at, "held");
  queue->EVS.clear();
  step();
  EXPECT_GT(cam_root->position().x, at.x);

  // The camera has not reached the hero yet, so standing still here is due to the hero's death.
  body().life = 0;
  const Vec3 dead_at = cam_root->position();
  step(10);
  expect_near(cam_root->position(), dead_at, "dead hero");
}

TEST_F(TurnTest, AShakeMovesTheCameraAroundItsRestAndDiesDown) {
  start_playing();
  // The height of 25 is the rest position that the camera has to find again after the shake.
  cam->object()->set_local_position({0, 25, 0});
  game->cam_shake = 2;
  step();
  // One frame must already take the strength from 2 down to 1.25 or less.
  EXPECT_LE(game->cam_shake, 1.25f);
  step(60);
  EXPECT_EQ(game->cam_shake, 0);
  EXPECT_NEAR(cam->object()->local_position().y, 25, 1e-4f);
}

// ---- directions

TEST(Directions, GetArrowPicksTheNearestAxisAndShortOrDiagonalVectorsGiveDown) {
  struct Case {
    Vec3 in, out;
  };
  // The longer axis wins, so (-0.8, 0.6) gives -x and (0.6, 0.8) gives +z. With (0.7, 0.7) neither
  // axis is ahead, and the answer is (0, 0, -1), the same as for short and zero vectors.
  const Case cases[] = {
      {{1, 0, 0}, {1, 0, 0}},     {{-0.8f, 0, 0.6f}, {-1, 0, 0}}, {{0.6f, 0, 0.8f}, {0, 0, 1}},
      {{0, 0, -1}, {0, 0, -1}},   {{0.7f, 0, 0.7f}, {0, 0, -1}},  {{0.1f, 0, 0.1f}, {0, 0, -1}},
      {{0, 0, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(G::get_arrow(c.in), c.out) << c.in.x << ", " << c.in.z;
}

TEST_F(TurnTest, RandomDirectionsAreTheFourStepsEquallyOften) {
  int counts[4] = {};
  const Vec3 steps[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    const Vec3 d = G::rnd_arrow();
    int k = 0;
    while (k < 4 && !(steps[k] == d)) ++k;
    // k reaches 4 when the vector is none of the four steps; stopping here also keeps the count
    // below inside its array.
    ASSERT_LT(k, 4);
    ++counts[k];
  }
  // 1000 of each are expected. The standard deviation is about 27, so a margin of 120 is more than
  // four of them and chance alone hardly breaks it.
  for (int c : counts) EXPECT_NEAR(c, kDraws / 4, 120);
}


TEST_F(TurnTest, NumberKeysChooseAmongTheUsableItems) {
  hero& h = add_hero({2, 0, 2});
  h.items[1] = item("grenade", true, 1, 2);
  start_playing();
  // A frame with the key down and one with it up, so that the next key arrives as a fresh press.
  auto key = [&](const char* name) {
    world.input().key_event(name, true);
    step();
    world.input().key_event(name, false);
    step();
  };
  // Key n stands for index n - 1, so 2 selects the grenade at index 1.
  key("2");
  EXPECT_EQ(h.cur_item, 1);
  key("3");
  EXPECT_EQ(h.cur_item, 1) << "the jetpack is not carried";
  key("1");
  EXPECT_EQ(h.cur_item, 0);
}

}  // namespace
}  // namespace grimstep

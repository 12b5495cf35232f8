// The hacking console and its panel, played headless on the test board
// test_consoles with the game's own content: the hero leads the survivor
// onto the console, the panel opens, and a player at the keys turns the
// square (well, or wrongly) while the ball bounces.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board_world.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/objects/console.h"
#include "game/objects/gate.h"
#include "game/ui/hack_panel.h"
#include "game/ui/nui.h"
#include "test_board_game.h"

namespace grimstep {
namespace {

// Frames enough for any one puzzle to be played out.
constexpr int kPuzzleFrames = 3600;

// Sides of the square counted against the clock from the right, as quarter
// turns of the frame move a wall: right 0, top 1, left 2, bottom 3.
int side_of(eng::Vec3 p) {
  if (std::fabs(p.x) > std::fabs(p.y)) return p.x > 0 ? 0 : 2;
  return p.y > 0 ? 1 : 3;
}

class Hacking : public testing::TestBoardGame {
 protected:
  void key(const char* name) {
    world.input().key_event(name, true);
    step();
    world.input().key_event(name, false);
  }

  // Leads the survivor onto the console: the panel opens on it.
  void open_panel() {
    load("test_consoles");
    walk("RRR");
    ASSERT_EQ(G::NUI->cur_group, "hack_panel");
    ASSERT_EQ(panel().CONSOLE.get(), &the_console());
  }

  // The wall the ball strikes next, and the one it is heading for in the frame.
  int next_side() {
    const eng::Vec3 b = panel().HEAD->local_position(), v = panel().HEAD_VEL;
    const float to_x = hack_panel::kHalfSide - b.x * v.x, to_y = hack_panel::kHalfSide - b.y * v.y;
    if (to_x < to_y) return v.x > 0 ? 0 : 2;
    return v.y > 0 ? 1 : 3;
  }
  const hack_panel::_lines* wall_at(int side) {
    for (const hack_panel::_lines& w : panel().lines)
      if (side_of(panel().unturned(w)) == side) return &w;
    return nullptr;
  }

  // One frame of a player who turns a wall with points, or (`wrongly`) one
  // without, towards the ball before it strikes.
  void play_frame(bool wrongly) {
    hack_panel& p = panel();
    const int side = next_side();
    const hack_panel::_lines* facing = wall_at(side);
    const bool settled = p.hack_start && p.ang_phase == 0 && p.send_result == 0;
    if (!settled || !facing || (facing->life > 0) != wrongly) return step();
    for (const hack_panel::_lines& w : p.lines) {
      if ((w.life > 0) == wrongly) continue;
      const int turns = (side - side_of(p.unturned(w)) + 4) % 4;
      return key(turns == 3 ? "e" : "q");
    }
    step();
  }
  // Plays until the panel closes or a try is lost.
  void play_puzzle(bool wrongly) {
    const int tries = the_console().life;
    if (!panel().hack_start) key("q");  // starts the ball before the instructions go
    for (int i = 0; i < kPuzzleFrames && G::NUI->cur_group == "hack_panel" && the_console().life == tries; ++i)
      play_frame(wrongly);
  }

  hack_panel& panel() { return *hack_panel::instance(); }
  console& the_console() { return *world.find_first<console>(); }
  gate& the_gate() { return *world.find_first<gate>(); }
};

TEST_F(Hacking, TheHeroOnALockedConsoleWithoutHisFollowerCloseBehindGetsOnlyAHint) {
  for (const bool follower : {true, false}) {
    SCOPED_TRACE(follower ? "with the survivor close behind" : "alone");
    load("test_consoles");
    if (!follower)
      for (obj* o : world.find_all<obj>())
        if (o->name == "victim") world.destroy(o->object());
    eng::ParticleEmitter* hint = eng::ParticleEmitter::find(world, "blue_question");
    ASSERT_NE(hint, nullptr);
    hint->object()->set_position({});
    walk("RR");  // onto the console
    EXPECT_EQ(G::NUI->cur_group, "game_level");
    const eng::Vec3 over_console = the_console().object()->position() + eng::Vec3{0, 1, 0.5f};
    EXPECT_EQ(hint->object()->position() == over_console, !follower);
  }
}

TEST_F(Hacking, ClearingEveryPointHacksTheConsoleAndItsGateOpens) {
  open_panel();
  EXPECT_TRUE(panel().learn_screen->active_self());
  int points = 0;
  for (const hack_panel::_lines& w : panel().lines) points += w.life;
  EXPECT_EQ(points, 4);
  EXPECT_FALSE(the_gate().opened);

  play_puzzle(false);
  EXPECT_EQ(G::NUI->cur_group, "game_level");
  for (const hack_panel::_lines& w : panel().lines) EXPECT_EQ(w.life, 0);
  EXPECT_TRUE(the_console().hack_success);
  EXPECT_EQ(the_console().life, 3);
  settle();  // the pauses hold the board while the console plays its result
  EXPECT_TRUE(the_gate().opened);
  EXPECT_FALSE(the_console().GOlock->active_self());
  EXPECT_TRUE(the_console().GOunlock->active_self());
}

TEST_F(Hacking, AWrongTurnCostsATryAndTheLastTryMakesTheConsoleExplode) {
  open_panel();
  std::vector<int> points;
  for (const hack_panel::_lines& w : panel().lines) points.push_back(w.life);
  const eng::Vec3 direction = panel().HEAD_VEL;

  for (int tries_left : {2, 1}) {
    play_puzzle(true);
    EXPECT_EQ(the_console().life, tries_left);
    ASSERT_EQ(G::NUI->cur_group, "hack_panel") << "a try left plays the same puzzle again";
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(panel().lines[i].life, points[i]);
    EXPECT_EQ(panel().HEAD_VEL, direction);
    EXPECT_FALSE(panel().hack_start) << "the next try waits for a turn to start";
  }

  testing::EventTrace trace(world, {"EV_bang"});
  play_puzzle(true);
  EXPECT_EQ(G::NUI->cur_group, "game_level");
  EXPECT_EQ(the_console().life, 1);
  EXPECT_FALSE(the_console().hack_success);
  settle();
  ASSERT_EQ(trace.names(), std::vector<std::string>{"EV_bang"});
  EXPECT_TRUE(the_console().GOlock->active_self()) << "a console that exploded stays locked";
  EXPECT_FALSE(the_gate().opened);
}

TEST_F(Hacking, ARestartFromACheckpointBeyondTheConsoleKeepsItHacked) {
  open_panel();
  play_puzzle(false);
  settle();
  ASSERT_TRUE(the_gate().opened);
  walk("RR");  // onto the checkpoint
  ASSERT_TRUE(G::PL->use_checkpoint);

  G::GAME->load_level("");  // go on from the checkpoint
  for (int i = 0; i < 30; ++i) step();
  settle();
  EXPECT_TRUE(the_console().hack_success);
  EXPECT_TRUE(the_console().GOunlock->active_self());
  EXPECT_FALSE(the_console().GOlock->active_self());
  EXPECT_TRUE(the_gate().opened);
  EXPECT_EQ(the_gate().open_phase, 1) << "the gate stands open from the start, without swinging";
}

}  // namespace
}  // namespace grimstep

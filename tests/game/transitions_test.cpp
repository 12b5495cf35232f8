// Level changes, deaths and checkpoints played through the queue: the fades
// with their overlay, the death screen, the checkpoints taken, offered and
// ignored, and a restart from a bought checkpoint after a death.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/material.h"
#include "engine/ui_widgets.h"
#include "game/core/check_point.h"
#include "game/flow/level_events.h"
#include "game/input/joystick.h"
#include "level_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::CodeLevels;
using testing::LevelWorld;
using testing::Piece;

constexpr const char* kWindSheet = "wind_streaks";

class TransitionsTest : public LevelWorld {
 protected:
  TransitionsTest() {
    js = &make<joystick>("JS", {});
    black = &make<eng::Image>("black", {});
    chute = world.create_object("parachutist");
    make<eng::Image>("canopy", {}, {}, chute);
    figure = &make<eng::Image>("figure", {}, {}, chute);
    wind = &make<eng::Image>("wind", {}, [](eng::Image& i) { i.sprite = kWindSheet; });
    chute->set_active(false);
    wind->object()->set_active(false);
    ui->post.black = black;
    ui->post.parachutist = chute;
    ui->post.wind = wind->object();
  }

  void start() {
    start_game([&](G& g) {
      g.shares.JS = js;
      g.curves.phase_veloc = eng::Curve::linear({{0, 0}, {1, 1}});
    });
    step();
  }

  // A level that has started: its first checks and the fade from black are over.
  void play_in(const std::string& name) {
    game->load_level(name);
    run_queue();
    ASSERT_TRUE(loaded(name));
  }

  // At least one frame, then frames until the queue is empty and no load is
  // on its way, at most ten seconds.
  void run_queue() {
    for (int i = 0; i < 600; ++i) {
      step();
      if (ev->EVS.empty() && game->prepare_level_request == 0 && game->first_end_phase == 0) return;
    }
  }

  // Frames until the named event runs, at most ten seconds.
  void run_until_head(const std::string& name) {
    for (int i = 0; i < 600 && (ev->EVS.empty() || ev->EVS.front()->name != name); ++i) step();
    ASSERT_FALSE(ev->EVS.empty());
    ASSERT_EQ(ev->EVS.front()->name, name);
  }

  // One step of the hero: a fresh press of the direction.
  void walk(const char* action) {
    world.input().set_action(action, true);
    step();
    world.input().set_action(action, false);
  }

  bool queued(const std::string& name) const { return ev->EV_exist(name); }

  check_point* checkpoint_of(const std::string& tile) {
    eng::Object* o = piece(tile);
    return o ? o->get_component<check_point>() : nullptr;
  }

  joystick* js = nullptr;
  eng::Image* black = nullptr;
  eng::Object* chute = nullptr;
  eng::Image* figure = nullptr;
  eng::Image* wind = nullptr;
};

// A room with the hero at (1, 1) and a wall at the origin, so that the grid
// is not shifted and cells read as placed.
std::vector<Piece> room(std::vector<Piece> more) {
  std::vector<Piece> pieces = {{"wall", {0, 0, 0}}, {"hero", {1, 0, 1}, Piece::hero_piece}, {"wall", {9, 0, 4}}};
  pieces.insert(pieces.end(), more.begin(), more.end());
  return pieces;
}

// Gives the named floor pieces a check point; `behind` names the pieces
// each tile lists as lying behind it.
void add_checkpoints(CodeLevels::Draft& d, std::vector<std::pair<std::string, std::vector<std::string>>> tiles) {
  d.extra = [tiles](eng::World&, eng::Object& root) {
    for (const auto& [tile, behind] : tiles) {
      eng::Object* o = root.find_child(tile);
      Fobj* f = o->get_component<Fobj>();
      f->is_checkpoint = o->add_component<check_point>();
      for (const std::string& b : behind) f->Targets.emplace_back(root.find_child(b));
    }
  };
}

TEST_F(TransitionsTest, TheParachutistDropsInOnlyWhenALevelIsEnteredFromAMenuScreen) {
  levels->drafts["lvl_1"].pieces = room({});
  start();
  game->CHARS.resize(2);
  game->CHARS[1].skin = "hero_2";
  pl->cur_hero = 1;
  run_queue();
  const std::pair<const char*, bool> cases[] = {
      {"main_menu", true}, {"fin_level_screen", true}, {"daily_calendar", true}, {"game_level", false}};
  for (const auto& [from, parachutist] : cases) {
    SCOPED_TRACE(from);
    figure->sprite.clear();
    ui->show_group(from);
    game->load_level("lvl_1");
    step(15);
    ASSERT_TRUE(queued("EV_fade_on"));
    EXPECT_TRUE(black->object()->active_self());
    EXPECT_NEAR(black->colour.a, 0.5f, 0.05f);
    EXPECT_EQ(parachutist_shown(), parachutist);
    EXPECT_EQ(wind->object()->active_self(), parachutist);
    EXPECT_EQ(ev->EVS.front()->hold_cam, true);
    if (parachutist) {
      EXPECT_EQ(figure->sprite, "hero_2");
      EXPECT_GT(world.materials().get(kWindSheet)->main_texture_offset.y, 0);
    }
    const float high = chute->local_position().y;

    // The level is loaded behind a black screen.
    step(17);
    EXPECT_FALSE(queued("EV_fade_on"));
    EXPECT_EQ(black->colour.a, 1);
    run_until_head("EV_fade_off");
    step(15);
    EXPECT_NEAR(black->colour.a, 0.5f, 0.05f);
    if (parachutist) {
      EXPECT_LT(chute->local_position().y, high);
      EXPECT_LT(world.materials().get(kWindSheet)->main_texture_offset.y, 0);
    }
    run_queue();
    EXPECT_FALSE(black->object()->active_self());
    EXPECT_FALSE(parachutist_shown());
    EXPECT_FALSE(wind->object()->active_self());
    EXPECT_EQ(ui->cur_group, "game_level");
  }
}

TEST_F(TransitionsTest, TheVeryFirstStartOnlyFadesFromBlack) {
  levels->drafts["lvl_1"].pieces = room({});
  pl->start_from_first_lvl = true;
  start();
  bool faded_to_black = false;
  bool faded_from_black = false;
  for (int i = 0; i < 300 && !(loaded("lvl_1") && ev->EVS.empty() && game->first_end_phase == 0); ++i) {
    faded_to_black |= queued("EV_fade_on");
    faded_from_black |= queued("EV_fade_off");
    step();
  }
  EXPECT_TRUE(loaded("lvl_1"));
  EXPECT_FALSE(faded_to_black);
  EXPECT_TRUE(faded_from_black);
  EXPECT_FALSE(black->object()->active_self());
}

TEST_F(TransitionsTest, DeathHidesEveryScreenThenShowsTheDeathScreenHalfASecondLater) {
  levels->drafts["lvl_1"].pieces = room({});
  start();
  play_in("lvl_1");
  game->cur_level.heroO->life = 0;
  world.destroy(game->cur_level.heroT.get());
  step();
  EXPECT_EQ(ui->cur_group, "");
  ASSERT_TRUE(queued("EV_show_dead_screen"));
  step(29);
  EXPECT_EQ(ui->cur_group, "");
  step(2);
  EXPECT_EQ(ui->cur_group, "dead_screen");
  EXPECT_TRUE(ev->EVS.empty());
}

TEST_F(TransitionsTest, AnOpenCheckpointIsTakenAndRemovesTheEarlierCheckpointsBehindIt) {
  CodeLevels::Draft& d = levels->drafts["lvl_1"];
  d.pieces = room({{"checkpoint", {2, 0, 1}, Piece::floor, "new_cp"},
                   {"checkpoint", {5, 0, 3}, Piece::floor, "old_cp"},
                   {"wall", {6, 0, 3}, Piece::grid, "behind_wall"}});
  add_checkpoints(d, {{"new_cp", {"old_cp", "behind_wall"}}, {"old_cp", {}}});
  start();
  play_in("lvl_1");
  pl->open_victims = {{7, 0, 2}};
  walk("move_right");
  run_queue();
  EXPECT_TRUE(pl->use_checkpoint);
  EXPECT_EQ(pl->checkpoint, Vec3(2, 0, 1));
  EXPECT_EQ(pl->open_victims_CP, pl->open_victims);
  EXPECT_EQ(piece("new_cp"), nullptr);
  EXPECT_EQ(piece("old_cp"), nullptr);
  EXPECT_NE(piece("behind_wall"), nullptr);
  EXPECT_EQ(ui->cur_group, "game_level");
}

TEST_F(TransitionsTest, ALockedCheckpointIsOfferedAndHoldsTheTurnWhileTheOfferIsOpen) {
  CodeLevels::Draft& d = levels->drafts["lvl_1"];
  d.pieces = room({{"checkpoint", {2, 0, 1}, Piece::floor, "cp"}});
  add_checkpoints(d, {{"cp", {}}});
  start();
  play_in("lvl_1");
  checkpoint_of("cp")->set_opened(false);
  walk("move_right");
  step(120);
  EXPECT_EQ(ui->cur_group, "checkpoint_screen");
  ASSERT_FALSE(ev->EVS.empty());
  EXPECT_EQ(ev->EVS.front()->name, "EV_checkpoints");

  ui->show_group("game_level");  // the offer is turned down
  step();
  EXPECT_TRUE(ev->EVS.empty());
  EXPECT_FALSE(pl->use_checkpoint);
  EXPECT_NE(piece("cp"), nullptr);
}

TEST_F(TransitionsTest, ACheckpointTileThatIsNotActiveIsIgnored) {
  CodeLevels::Draft& d = levels->drafts["lvl_1"];
  d.pieces = room({{"checkpoint", {2, 0, 1}, Piece::floor, "cp"}});
  add_checkpoints(d, {{"cp", {}}});
  start();
  play_in("lvl_1");
  const eng::Ref<eng::Object> tile = piece("cp");
  tile->set_active(false);
  walk("move_right");
  run_queue();
  EXPECT_EQ(game->cur_level.heroT->position(), Vec3(2, 0, 1));
  EXPECT_FALSE(pl->use_checkpoint);
  EXPECT_FALSE(tile.gone());
  EXPECT_EQ(ui->cur_group, "game_level");
}

// The whole road: a locked checkpoint is offered and bought, the hero dies
// further on, and the level restarts from the checkpoint.
TEST_F(TransitionsTest, AfterADeathTheLevelRestartsFromTheBoughtCheckpoint) {
  CodeLevels::Draft& d = levels->drafts["lvl_1"];
  d.pieces = room({{"checkpoint", {3, 0, 1}, Piece::floor, "cp"},
                   {"victim", {2, 0, 3}, Piece::grid, "follower"},
                   {"ene", {6, 0, 1}, Piece::grid, "slime"},
                   {"box", {7, 0, 2}, Piece::grid, "crate"}});
  add_checkpoints(d, {{"cp", {"follower", "slime", "crate"}}});
  start();
  pl->checkpoint_cost = {4};
  pl->coins = G::cod(10);
  play_in("lvl_1");
  checkpoint_of("cp")->set_opened(false);
  // The victim found the hero earlier in this run and follows it.
  pl->open_victims = {{2, 0, 3}};

  walk("move_right");
  run_queue();
  walk("move_right");
  for (int i = 0; i < 120 && ui->cur_group != "checkpoint_screen"; ++i) step();
  ASSERT_EQ(ui->cur_group, "checkpoint_screen");
  ASSERT_TRUE(queued("EV_checkpoints"));

  // The screen's buy button.
  pl->add_checkpoint();
  pl->substract_checkpoint_cost();
  pl->set_checkpoint();
  ui->show_group("game_level");
  run_queue();
  EXPECT_EQ(G::decod(pl->coins), 6);
  ASSERT_EQ(pl->opened_checkpoints.size(), 1u);
  EXPECT_EQ(pl->opened_checkpoints[0].level, "lvl_1");
  EXPECT_EQ(pl->opened_checkpoints[0].pos, Vec3(3, 0, 1));
  EXPECT_EQ(piece("cp"), nullptr);

  walk("move_right");
  run_queue();
  game->cur_level.heroO->life = 0;
  world.destroy(game->cur_level.heroT.get());
  run_queue();
  ASSERT_EQ(ui->cur_group, "dead_screen");

  game->restart_from_checkpoint();
  run_queue();
  EXPECT_EQ(levels->builds["lvl_1"], 2);
  EXPECT_EQ(ui->cur_group, "game_level");
  EXPECT_EQ(game->cur_level.heroT->position(), Vec3(3, 0, 1));
  EXPECT_EQ(game->get_obj({3, 0, 1}), game->cur_level.heroO.get());
  const eng::Object* follower = piece("follower");
  ASSERT_NE(follower, nullptr);
  const Vec3 at = follower->position();
  EXPECT_EQ(std::abs(at.x - 3) + std::abs(at.z - 1), 1) << at.x << "," << at.z;
  EXPECT_EQ(piece("slime"), nullptr);
  EXPECT_EQ(piece("crate"), nullptr);
  EXPECT_EQ(piece("cp"), nullptr);
  EXPECT_EQ(G::decod(pl->coins), 6);

  // Restarting the level itself forgets the checkpoint.
  game->restart_level();
  run_queue();
  EXPECT_FALSE(pl->use_checkpoint);
  EXPECT_EQ(game->cur_level.heroT->position(), Vec3(1, 0, 1));
  EXPECT_NE(piece("slime"), nullptr);
}

}  // namespace
}  // namespace grimstep

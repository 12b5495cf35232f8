// Level loading played through frames: the game start, loading by name and
// reloading, the next level, the main menu, and the grid a level builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "game/progress/save_load.h"
#include "level_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::CodeLevels;
using testing::LevelWorld;
using testing::Piece;

// A null object ends this helper but not the test that called it, so later checks there still run.
// The object's name is printed because one test checks many pieces.
void expect_at(const eng::Object* o, Vec3 want) {
  ASSERT_NE(o, nullptr);
  const Vec3 got = o->position();
  EXPECT_NEAR(got.x, want.x, 1e-4f) << o->name();
  EXPECT_NEAR(got.y, want.y, 1e-4f) << o->name();
  EXPECT_NEAR(got.z, want.z, 1e-4f) << o->name();
}

// Names come in queue order, the next event to run first, which lets a test compare the order as
// well as the content.
std::vector<std::string> queued(const events& ev) {
  std::vector<std::string> names;
  for (const auto& rec : ev.EVS) names.push_back(rec->name);
  return names;
}

class LevelLoadingTest : public LevelWorld {
 protected:
  // A small walled room with the hero at (2, 1).
  void add_room(const std::string& name) {
    // The walls sit at opposite corners, (0, 0) and (4, 2). The lowest cell is already the origin,
    // so building the grid shifts nothing and tests can use these positions as they stand.
    levels->drafts[name].pieces = {{"wall", {0, 0, 0}}, {"hero", {2, 0, 1}, Piece::hero_piece},
                                   {"wall", {4, 0, 2}}};
  }

  // The game started into the main menu and then into `name`.
  void start_in(const std::string& name) {
    start_game();
    // A frame passes between the start and the load, so the load is asked of a game that is
    // already running.
    step();
    game->load_level(name);
    settle();
  }

  // The whole line must match. The log is searched from its beginning, so a line written earlier
  // in the same test also counts.
  bool logged(const std::string& line) {
    const auto& lines = world.log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(LevelLoadingTest, GameStartShowsTheMainMenuWithoutLoadingALevel) {
  // The first level does exist here, so finding no level scene later means it was not asked for,
  // not that it was missing.
  add_room("lvl_1");
  start_game([](G& g) {
    // Three characters with one kept out of the store leave a real_CHARS_Length of 2.
    g.CHARS.resize(3);
    g.CHARS[1].enable_in_store = false;
  });
  settle();
  EXPECT_EQ(ui->cur_group, "main_menu");
  EXPECT_TRUE(groups->find_child("main_menu")->active_self());
  EXPECT_FALSE(groups->find_child("game_level")->active_self());
  EXPECT_EQ(level_scenes(), 0u);
  EXPECT_EQ(game->real_CHARS_Length, 2);
  EXPECT_FALSE(border_L->active_self());
  EXPECT_TRUE(menu_water->active_self());
  EXPECT_TRUE(logged("V " + world.app().version));
}

TEST_F(LevelLoadingTest, FirstStartGoesStraightIntoTheFirstLevelWithoutFadingOut) {
  add_room("lvl_1");
  pl->start_from_first_lvl = true;
  // The store and save_load are in place before the game starts, because the first start writes
  // its cleared flag during the frames that follow.
  world.set_store(eng::KvStore::open(":memory:"));
  auto& saves = make<save_load>("SL", {});
  start_game([&](G& g) { g.shares.SL = &saves; });
  settle();
  EXPECT_TRUE(loaded("lvl_1"));
  EXPECT_EQ(levels->builds["lvl_1"], 1);
  EXPECT_FALSE(pl->start_from_first_lvl);
  // The default of -1 tells a stored 0 apart from a flag that was never written.
  EXPECT_EQ(world.store()->get_int("start_from_first_lvl", -1), 0);
  EXPECT_EQ(ui->cur_group, "game_level");
  EXPECT_EQ(game->cur_level.name, "lvl_1");
  EXPECT_TRUE(logged("LoadLevelAdditive lvl_1"));
}

TEST_F(LevelLoadingTest, LoadQueuesTheFadeOutOnlyAfterTheFirstStart) {
  start_game();
  step();
  // Set after the start, as a start with this flag on would go into the first level by itself. No
  // frame runs from here on, so the queue stays as each load leaves it.
  pl->start_from_first_lvl = true;
  game->load_level("");
  EXPECT_EQ(queued(*ev), (std::vector<std::string>{"EV_load_level", "EV_fade_off"}));
  pl->start_from_first_lvl = false;
  // This event and the two from the first load are gone from the next queue: a load replaces what
  // is waiting and does not append to it.
  ev->add_EV("EV_move", false);
  game->load_level("lvl_2");
  EXPECT_EQ(queued(*ev), (std::vector<std::string>{"EV_fade_on", "EV_load_level"}));
  // The level's name travels with the event in ST1 and is used when the event runs.
  EXPECT_EQ(ev->EVS[1]->ST1, "lvl_2");
}

TEST_F(LevelLoadingTest, ReloadKeepsTheCheckpointAndLoadingByNameForgetsIt) {
  add_room("lvl_1");
  add_room("lvl_2");
  start_in("lvl_1");
  ASSERT_TRUE(loaded("lvl_1"));
  // The checkpoint lies at (3, 1), away from the hero's drafted cell (2, 1), so the hero's
  // position tells which of the two was used.
  pl->use_checkpoint = true;
  pl->checkpoint = {3, 0, 1};
  pl->dead_victims_CP = {{1, 0, 1}};

  // An empty name means the current level again. It is built a second time, and the old scene is
  // dropped, leaving one.
  game->load_level("");
  settle();
  EXPECT_EQ(levels->builds["lvl_1"], 2);
  EXPECT_EQ(level_scenes(), 1u);
  EXPECT_TRUE(pl->use_checkpoint);
  // The victims dead at the checkpoint are copied back, so those counted before it stay dead after
  // the reload.
  EXPECT_EQ(pl->dead_victims, pl->dead_victims_CP);
  expect_at(game->cur_level.heroT.get(), {3, 0, 1});

  // Choosing a level by name clears both the checkpoint and its victims, and the hero stands at
  // the drafted cell.
  game->load_level("lvl_2");
  settle();
  EXPECT_FALSE(loaded("lvl_1"));
  EXPECT_TRUE(loaded("lvl_2"));
  EXPECT_EQ(level_scenes(), 1u);
  EXPECT_FALSE(pl->use_checkpoint);
  EXPECT_TRUE(pl->dead_victims_CP.empty());
  expect_at(game->cur_level.heroT.get(), {2, 0, 1});
}

TEST_F(LevelLoadingTest, NextLevelOfAVariantIsTheNextBaseLevel) {
  for (const char* name : {"lvl_3", "lvl_3_road", "lvl_3_end", "lvl_4"}) add_room(name);
  // All three start from number 3, whatever follows it in the name, so each must lead to lvl_4.
  for (const std::string from : {"lvl_3", "lvl_3_road", "lvl_3_end"}) {
    SCOPED_TRACE(from);
    // The game is started in the first pass only; later passes carry on in the same world, from
    // the level the last one ended in.
    if (!game) start_game([](G& g) {
        g.levels_group.resize(2);
        // The next level sits in the second group, so loading it must also move cur_levels_group
        // from 0 to 1.
        g.levels_group[1].levels[6] = "lvl_4";
      });
    step();
    game->load_level(from);
    settle();
    ASSERT_TRUE(loaded(from));
    game->load_next_level();
    settle();
    EXPECT_FALSE(loaded(from));
    EXPECT_TRUE(loaded("lvl_4"));
    EXPECT_EQ(game->cur_level.name, "lvl_4");
    EXPECT_EQ(pl->cur_levels_group, 1);
    EXPECT_TRUE(logged("lvl_4"));
    // Back to the first group, or the next pass would find the value already at 1 and prove
    // nothing.
    pl->cur_levels_group = 0;
  }
}

TEST_F(LevelLoadingTest, NextLevelThatIsMissingOrLockedLeadsToTheMainMenu) {
  add_room("lvl_7");
  add_room("lvl_8");
  add_room("lvl_12");
  start_game([](G& g) {
    g.levels_group.resize(1);
    // The first slot of the only group holds lvl_8, which asks for 5 victims.
    g.levels_group[0].levels[0] = "lvl_8";
    g.levels_group[0].victim_block[0] = 5;
  });
  step();

  game->load_level("lvl_12");  // there is no lvl_13
  settle();
  game->load_next_level();
  settle();
  EXPECT_EQ(level_scenes(), 0u);
  EXPECT_EQ(ui->cur_group, "main_menu");

  // Four saved victims against the 5 required. Unlike a missing level, a locked one ends at the
  // laboratory screen.
  pl->saved_npc = {{"lvl_7", 0, 4, {}}};  // one victim short of lvl_8
  game->load_level("lvl_7");
  settle();
  game->load_next_level();
  // Checked before settling, while the event is still waiting; once frames run it is taken from
  // the queue.
  EXPECT_TRUE(ev->EV_exist("EV_open_lab"));
  settle();
  EXPECT_EQ(levels->builds["lvl_8"], 0);
  EXPECT_EQ(level_scenes(), 0u);
  EXPECT_EQ(ui->cur_group, "laboratory");

  // Exactly 5 is enough, so the requirement counts as met when it is reached, not when it is
  // passed.
  pl->saved_npc[0].count = 5;
  game->load_level("lvl_7");
  settle();
  game->load_next_level();
  settle();
  EXPECT_TRUE(loaded("lvl_8"));
}

TEST_F(LevelLoadingTest, AnEmptySlotIsNeverLoaded) {
  add_room("lvl_1");
  // A level by this name really exists, so zero builds show that the name itself is refused.
  add_room("null");
  start_in("lvl_1");
  game->load_level("null");
  settle();
  EXPECT_EQ(levels->builds["null"], 0);
  EXPECT_TRUE(loaded("lvl_1"));
  // The refused load leaves the running level alone; it is not even rebuilt.
  EXPECT_EQ(levels->builds["lvl_1"], 1);
}

// A level the game cannot play is left for the main menu at once, with the
// reason in the log: reloading it would only fail again, forever.
struct Unplayable {
  // Also used as the suffix of the generated test's name, so it may hold only letters, digits and
  // underscores and must be unique in the table.
  const char* name;
  std::function<void(CodeLevels::Draft&)> draw;  // nullptr: no such level
  const char* log;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct. It
// makes failures show the case name.
void PrintTo(const Unplayable& c, std::ostream* os) { *os << c.name; }

class UnplayableLevel : public LevelLoadingTest,
                        public ::testing::WithParamInterface<Unplayable> {};

TEST_P(UnplayableLevel, GoesBackToTheMainMenuOnce) {
  const Unplayable& c = GetParam();
  // The draft is created only when there is something to draw. Indexing the map for the missing
  // case would make the level exist.
  if (c.draw) c.draw(levels->drafts["broken"]);
  start_game();
  step();
  game->load_level("broken");
  // A fixed run of frames, long enough for a repeated reload to show up in the build count.
  step(30);
  // At most one, not exactly one, because a level that does not exist is never built.
  EXPECT_LE(levels->builds["broken"], 1);
  EXPECT_EQ(level_scenes(), 0u);
  EXPECT_EQ(ui->cur_group, "main_menu");
  EXPECT_FALSE(border_L->active_self());
  EXPECT_TRUE(logged(c.log)) << ::testing::PrintToString(world.log().lines());
}

const Unplayable kUnplayable[] = {
    {"no_level_script", [](CodeLevels::Draft& d) { d.script_less = true; },
     "level broken has no level component; back to the main menu"},
    {"missing", nullptr, "level broken does not exist; back to the main menu"},
    {"far_object",
     [](CodeLevels::Draft& d) {
       // Both ends count: from 0 to 100000 is 100001 cells wide, and from 0 to 3 is 4 deep.
       d.pieces = {{"hero", {0, 0, 0}, Piece::hero_piece}, {"wall", {100000, 0, 3}}};
     },
     "level broken spreads its objects over 100001 by 4 cells, more than 256 by 256; back to the "
     "main menu"},
    {"far_floor",
     [](CodeLevels::Draft& d) {
       // From -256 to 0 is 257 cells, one more than allowed. The far piece is a floor, so floors
       // count towards the size too.
       d.pieces = {{"hero", {0, 0, 0}, Piece::hero_piece}, {"mine", {0, 0, -256}, Piece::floor}};
     },
     "level broken spreads its objects over 1 by 257 cells, more than 256 by 256; back to the main "
     "menu"},
    {"infinite_position",
     [](CodeLevels::Draft& d) {
       // With an infinite coordinate no size can be worked out, so this has a message of its own
       // and does not fall under the size limit.
       d.pieces = {{"hero", {std::numeric_limits<float>::infinity(), 0, 0}, Piece::hero_piece}};
     },
     "level broken has an object at a position that is not a finite number; back to the main menu"},
};

INSTANTIATE_TEST_SUITE_P(Levels, UnplayableLevel, ::testing::ValuesIn(kUnplayable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelLoadingTest, AMissingFirstLevelLeavesTheFirstStartInTheMainMenu) {
  // The flag sends the start to lvl_1, which has no draft here, so the failure comes from the
  // game's own first load.
  pl->start_from_first_lvl = true;
  start_game();
  step(30);
  EXPECT_EQ(level_scenes(), 0u);
  EXPECT_EQ(ui->cur_group, "main_menu");
  EXPECT_TRUE(logged("level lvl_1 does not exist; back to the main menu"));
}

TEST_F(LevelLoadingTest, AGridOfTheLargestSizeIsPlayed) {
  // Cells 0 to 255 make 256 on each side, the largest size still accepted; far_floor above is one
  // cell over.
  levels->drafts["lvl_1"].pieces = {{"hero", {0, 0, 0}, Piece::hero_piece},
                                    {"wall", {255, 0, 255}}};
  start_in("lvl_1");
  EXPECT_EQ(ui->cur_group, "game_level");
  EXPECT_EQ(game->grid_width(), 256);
  EXPECT_EQ(game->grid_depth(), 256);
}

TEST_F(LevelLoadingTest, GridPutsTheLowestLeftCellAtTheOriginAndKeepsDistances) {
  // The pieces span x from -2 to 2 and z from -1 to 5, giving 5 by 7 cells and a shift of (2, 0,
  // 1). The hero drafted at (0, 0, 1) therefore ends at (2, 0, 2).
  levels->drafts["lvl_1"].pieces = {
      {"wall", {-2, 0, 3}, Piece::grid, "left"},
      {"wall", {2, 0, 3}, Piece::grid, "right"},
      {"box", {-2, 0, -1}, Piece::grid, "low"},
      {"hero", {0, 0, 1}, Piece::hero_piece},
      {"mine", {1, 0, 5}, Piece::floor, "top"},
  };
  levels->drafts["lvl_1"].extra = [](eng::World&, eng::Object& root) {
    // A place stored in an object has to move with the grid as well: (0, 0, 2) plus the shift is
    // (2, 0, 3).
    root.find_child("low")->get_component<obj>()->checkpoint_place = {0, 0, 2};
  };
  start_in("lvl_1");
  ASSERT_TRUE(loaded("lvl_1"));

  expect_at(game->cur_level.lvl->object(), {2, 0, 1});  // decor under the level's node shifts too
  EXPECT_EQ(game->grid_width(), 5);
  EXPECT_EQ(game->grid_depth(), 7);
  expect_at(piece("low"), {0, 0, 0});
  expect_at(piece("left"), {0, 0, 4});
  expect_at(piece("right"), {4, 0, 4});
  expect_at(piece("hero"), {2, 0, 2});
  expect_at(piece("top"), {3, 0, 6});
  const obj* low = piece("low")->get_component<obj>();
  EXPECT_EQ(game->get_obj({0, 0, 0}), low);
  // The start position is the one after the shift, not the drafted (-2, 0, -1).
  EXPECT_EQ(low->Vstart, Vec3(0, 0, 0));
  EXPECT_EQ(low->checkpoint_place, Vec3(2, 0, 3));
  // Floor pieces are looked up through get_Fobj, apart from the objects that get_obj returns.
  EXPECT_EQ(game->get_Fobj({3, 0, 6}), piece("top")->get_component<Fobj>());
  EXPECT_EQ(game->get_obj({2, 0, 2}), game->cur_level.heroO.get());

  expect_at(border_L, {0, 0, 0});
  expect_at(border_D, {0, 0, 0});
  // The upper border stands in the last row, 6, at the middle column, 4 / 2 = 2. The right one
  // stands in the last column, 4, at the middle row, 6 / 2 = 3.
  expect_at(border_U, {2, 0, 6});
  expect_at(border_R, {4, 0, 3});
  for (const eng::Object* b : {border_L, border_R, border_U, border_D}) EXPECT_TRUE(b->active_self());
  EXPECT_FALSE(menu_water->active_self());
}

TEST_F(LevelLoadingTest, PreparationTakesTheHeroAndTheLevelsItemSwitches) {
  add_room("lvl_1");
  // Only the grenade is switched off, so the shotgun and jetpack staying on shows that each switch
  // reaches its own item.
  levels->drafts["lvl_1"].script = [](level& l) { l.enable_grenade = false; };
  eng::Object* cam_root = world.create_object("cam_root");
  start_game([&](G& g) { g.shares.CamRoot = cam_root; });
  step();
  game->load_level("lvl_1");
  settle();
  const G::_level& lv = game->cur_level;
  ASSERT_TRUE(lv.heroS);
  EXPECT_EQ(lv.heroT.get(), lv.heroS->object());
  // The level's hero fields must all refer to one hero: heroT is its object and heroO is the
  // component its OBJ points to.
  EXPECT_EQ(lv.heroO.get(), lv.heroS->OBJ.get());
  EXPECT_TRUE(lv.heroS->item(grimstep::hero_item::shotgun)->enable);
  EXPECT_FALSE(lv.heroS->item(grimstep::hero_item::grenade)->enable);
  EXPECT_TRUE(lv.heroS->item(grimstep::hero_item::jetpack)->enable);
  expect_at(cam_root, lv.heroT->position());
  // The two walls and the hero.
  EXPECT_EQ(lv.OBJS.size(), 3u);
  EXPECT_EQ(ui->cur_group, "game_level");
}

// A level's own stock goes over the story's stock and the level's switches;
// what it leaves out stays as they give it, and a name of no item is logged.
TEST_F(LevelLoadingTest, ALevelsOwnStockGoesOverTheStartsAndTheSwitches) {
  add_room("lvl_1");
  levels->drafts["lvl_1"].script = [](level& l) { l.enable_grenade = false; };
  levels->drafts["lvl_1"].extra = [](eng::World&, eng::Object& root) {
    // The hero is found by its component among the root's direct children, before the level is
    // prepared, so the stock is there when preparation reads it.
    for (size_t i = 0; i < root.child_count(); ++i)
      if (hero* h = root.child(i)->get_component<hero>())
        h->stock = {.life = 1,
                    .max_life = 3,
                    .items = {{"grenade", 1, -1, true}, {"shotgun", -1, 4, true}, {"rope", 2, 2, true}}};
  };
  start_in("lvl_1");
  const hero* h = game->cur_level.heroS.get();
  ASSERT_TRUE(h);
  const struct {
    const char* name;
    bool enable;
    int count;
    int maxcount;
  } expected[] = {{"shotgun", true, 2, 4}, {"grenade", true, 1, 2}, {"jetpack", true, 0, 1}};
  // A -1 leaves the number as it was: the shotgun keeps its count of 2 under a new maximum of 4,
  // and the grenade gets a count of 1 under its old maximum of 2. The grenade is also on again,
  // over the level's switch. The jetpack, not named in the stock, is unchanged.
  for (const auto& e : expected) {
    const hero::_item& it = *h->item(*item_named(e.name));
    EXPECT_EQ(it.enable, e.enable) << e.name;
    EXPECT_EQ(it.count, e.count) << e.name;
    EXPECT_EQ(it.maxcount, e.maxcount) << e.name;
  }
  EXPECT_EQ(h->max_life, 3);
  // Current life is kept on the hero's obj, while the maximum is kept on the hero itself.
  EXPECT_EQ(game->cur_level.heroO->life, 1);
  EXPECT_TRUE(logged("the level's stock names no item 'rope'"));
}

TEST_F(LevelLoadingTest, MainMenuUnloadsTheLevel) {
  add_room("lvl_1");
  start_in("lvl_1");
  ASSERT_TRUE(loaded("lvl_1"));
  game->goto_main_menu();
  settle();
  EXPECT_EQ(level_scenes(), 0u);
  EXPECT_EQ(ui->cur_group, "main_menu");
  // The references are dropped with the scene, so nothing in cur_level still names the objects of
  // the unloaded level.
  EXPECT_FALSE(game->cur_level.lvl);
  EXPECT_TRUE(game->cur_level.OBJS.empty());
  EXPECT_FALSE(border_U->active_self());
  EXPECT_TRUE(menu_water->active_self());
}

TEST_F(LevelLoadingTest, LaunchedWithALevelLoadedTheGameReturnsToTheMainMenu) {
  add_room("lvl_5");
  // The level is in the world before the game starts and without load_level being called, so the
  // start itself has to find and unload it.
  ASSERT_TRUE(world.load_scene_additive("lvl_5"));
  step();
  start_game();
  settle();
  EXPECT_FALSE(game->unload_on_start);
  EXPECT_EQ(level_scenes(), 0u);
  EXPECT_EQ(ui->cur_group, "main_menu");
}

TEST_F(LevelLoadingTest, FinishingAStoryLevelShowsItsFinishScreenAndTheDailyItsOwn) {
  add_room("lvl_1");
  add_room("daily");
  levels->drafts["daily"].script = [](level& l) { l.is_daily = true; };
  start_in("lvl_1");
  // The finish screen is up as soon as the call returns, with no frame in between.
  game->fin_level();
  EXPECT_EQ(ui->cur_group, "fin_level_screen");
  // The daily level is told apart by the flag its script sets, not by its name.
  game->load_level("daily");
  settle();
  game->fin_level();
  EXPECT_EQ(ui->cur_group, "fin_daily_screen");
}

TEST_F(LevelLoadingTest, ExitAsksTheApplicationToQuit) {
  start_game();
  // The call only raises a request on the application, which is why the test can go on and read
  // it.
  game->exit_game();
  EXPECT_TRUE(world.app().quit_requested);
}

}  // namespace
}  // namespace grimstep

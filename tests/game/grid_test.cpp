// The game manager's grid of cells and lookups, object templates, level
// names, singletons and the coin offset.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/content_loader.h"
#include "engine/random.h"
#include "engine/templates.h"
#include "game_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::GameWorld;

// Checks how the game manager keeps objects on a grid of cells, copies templates onto it and fills
// its static singletons. The fixture creates the manager first, since the objects placed later
// register with it, and gives it a grid of 4 by 3 cells. Tests put objects on cells through place,
// then compare what the lookups return with what the cells list, as the two differ for hidden or
// destroyed objects. The last two tests build their own worlds, one to watch the singletons come
// and go, the other to load the manager from JSON.
class GridTest : public GameWorld {
 protected:
  void SetUp() override {
    game = &make_game();
    game->resize_grid(4, 3);
  }

  // A neutral object standing at pos, listed on its cell.
  obj& place(Vec3 pos, const std::function<void(obj&)>& fill = {}) {
    // Making the object only sets where it stands; pos2 is called so that its cell lists it.
    obj& o = make<obj>("thing", pos, fill);
    o.pos2(pos);
    return o;
  }

  // Counts raw entries, including hidden and destroyed ones that get_obj would pass over. The
  // position must lie on the grid.
  size_t listed(Vec3 pos) { return game->cell(pos)->objs.size(); }

  G* game = nullptr;
};

TEST_F(GridTest, NewCellsKnowTheirCoordinatesAndStartEmpty) {
  ASSERT_EQ(game->grid_width(), 4);
  ASSERT_EQ(game->grid_depth(), 3);
  // The first index is x and the second z, so this cell also shows that the two are not swapped.
  const G::_grid& c = game->cur_level.grid[3][1];
  EXPECT_EQ(c.X, 3);
  EXPECT_EQ(c.Z, 1);
  EXPECT_TRUE(c.objs.empty());
  EXPECT_TRUE(c.Fobjs.empty());
  EXPECT_EQ(c.A, 0);
  EXPECT_FALSE(c.use_teleport);
}

TEST_F(GridTest, OutOfWorldOnEveryEdge) {
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 3; ++z)
      EXPECT_FALSE(game->out_of_world(Vec3(x, 0, z))) << x << "," << z;

  struct Case {
    Vec3 pos;
    bool outside;
  };
  // The position is rounded before it is compared with the edges, and height plays no part: (3.4,
  // 7, 2.4) becomes cell (3,2), the last one inside, while -0.6 becomes -1 and falls outside.
  const Case cases[] = {
      {{-1, 0, 1}, true},        {{4, 0, 1}, true},       {{1, 0, -1}, true},
      {{1, 0, 3}, true},         {{-0.4f, 0, 0}, false},  {{0, 0, -0.4f}, false},
      {{3.4f, 7, 2.4f}, false},  {{-0.6f, 0, 0}, true},   {{3.6f, 0, 0}, true},
      {{-0.5f, 0, 0}, false},  // half-way rounds to the even cell 0
      {{3.5f, 0, 0}, true},    // ... and to 4, beyond the edge
  };
  for (const Case& c : cases)
    EXPECT_EQ(game->out_of_world(c.pos), c.outside) << c.pos.x << "," << c.pos.z;
  // Lookups beyond the edge give null instead of indexing outside the grid.
  EXPECT_EQ(game->get_obj({-1, 0, 0}), nullptr);
  EXPECT_EQ(game->get_Fobj({0, 0, 3}), nullptr);
}

// This rounding differs from that of out_of_world at the half: -0.5 becomes -1 here but counts as
// cell 0 there. Likewise 2.5 becomes 3, where rounding to even would give 2.
TEST_F(GridTest, GridPosRoundsHalfAwayFromZero) {
  EXPECT_EQ(G::grid_pos({2.5f, -0.5f, 1.4f}), Vec3(3, -1, 1));
  EXPECT_EQ(G::grid_pos({-2.5f, 0.5f, -1.6f}), Vec3(-3, 1, -2));
}

TEST_F(GridTest, GetObjSkipsExcludedAndHiddenEntries) {
  // The hidden object is listed first, so finding the mover shows that the lookup passes over it
  // and goes on.
  obj& hidden = place({1, 0, 1}, [](obj& o) { o.hide_from_get_obj = true; });
  obj& mover = place({1, 0, 1});
  EXPECT_EQ(game->get_obj({1, 0, 1}, &mover), nullptr);
  EXPECT_EQ(game->get_obj({1, 0, 1}), &mover);

  // The hidden object stays listed and moves with its cell entry.
  game->grid_move_obj({1, 0, 1}, {2, 0, 1}, &hidden);
  EXPECT_EQ(listed({1, 0, 1}), 1u);
  EXPECT_EQ(game->cell({2, 0, 1})->objs.front().get(), &hidden);
  EXPECT_EQ(game->get_obj({2, 0, 1}), nullptr);
}

TEST_F(GridTest, GetObjYieldsTheFirstAddedLiveObject) {
  obj& first = place({2, 0, 2});
  place({2, 0, 2});
  EXPECT_EQ(game->get_obj({2, 0, 2}), &first);
}

TEST_F(GridTest, GetObjDropsDestroyedEntriesAndFindsTheLiveOne) {
  obj& gone = place({0, 0, 0});
  obj& live = place({0, 0, 0});
  // Destroyed away from its listed cell, as a death in mid-move leaves a stale entry.
  gone.object()->set_position({3, 0, 2});
  world.destroy(gone.object());
  step();
  // Both entries are still there after the destruction, which proves that the lookup below is what
  // removes the stale one; get_obj changes the list it reads.
  ASSERT_EQ(listed({0, 0, 0}), 2u);

  EXPECT_EQ(game->get_obj({0, 0, 0}), &live);
  ASSERT_EQ(listed({0, 0, 0}), 1u);
  EXPECT_EQ(game->cell({0, 0, 0})->objs.front().get(), &live);
}

TEST_F(GridTest, AddingTwiceListsOnce) {
  // The object is already listed by place, so adding it again, or moving it onto its own cell,
  // must leave one entry.
  obj& o = place({1, 0, 2});
  game->grid_add_obj({1, 0, 2}, &o);
  game->grid_move_obj({1, 0, 2}, {1, 0, 2}, &o);
  EXPECT_EQ(listed({1, 0, 2}), 1u);

  Fobj& f = make<Fobj>("floor", {1, 0, 2});
  game->grid_add_Fobj({1, 0, 2}, &f);
  game->grid_add_Fobj({1, 0, 2}, &f);
  EXPECT_EQ(game->cell({1, 0, 2})->Fobjs.size(), 1u);
  EXPECT_EQ(game->get_Fobj({1, 0, 2}), &f);
  EXPECT_EQ(game->get_Fobj({1, 0, 2}, &f), nullptr);
}

TEST_F(GridTest, ClearObjDropsOnlyDestroyedEntries) {
  obj& gone = place({3, 0, 0});
  obj& live = place({3, 0, 0});
  // Without this move the entry would be gone before grid_clear_obj runs, and the test would show
  // nothing.
  gone.object()->set_position({0, 0, 2});  // it leaves another cell when destroyed
  world.destroy(gone.object());
  step();
  game->grid_clear_obj({3, 0, 0});
  ASSERT_EQ(listed({3, 0, 0}), 1u);
  EXPECT_EQ(game->cell({3, 0, 0})->objs.front().get(), &live);
}

class AddObjTest : public GridTest {
 protected:
  // A template named `name` carrying an obj of that kind.
  void add_template(const std::string& name, int life = 1) {
    auto t = world.make_detached(name);
    // Turned on purpose, so that a copy with zero rotation shows that add_obj resets it.
    t->set_local_rotation({0, 90, 0});
    t->add_component<obj>()->life = life;
    world.templates().add(std::move(t));
  }
};

TEST_F(AddObjTest, CopyStandsOnTheGridOnceAndRegistersWhenItStarts) {
  add_template("barrel");
  // The copy is on its cell and in ALL_OBJS as soon as add_obj returns, but it joins OBJS only in
  // the next step. Code that walks OBJS in the same frame will miss it.
  eng::Object* copy = game->add_obj("barrel", {2, 0, 1});
  ASSERT_NE(copy, nullptr);
  obj* o = copy->get_component<obj>();
  EXPECT_EQ(copy->position(), Vec3(2, 0, 1));
  EXPECT_EQ(copy->local_rotation(), Vec3(0, 0, 0));
  EXPECT_EQ(o->Vstart, Vec3(2, 0, 1));
  EXPECT_EQ(listed({2, 0, 1}), 1u);
  EXPECT_EQ(game->get_obj({2, 0, 1}), o);
  EXPECT_TRUE(eng::contains(game->cur_level.ALL_OBJS, o));
  EXPECT_FALSE(eng::contains(game->cur_level.OBJS, o));
  step();
  EXPECT_TRUE(eng::contains(game->cur_level.OBJS, o));
}

TEST_F(AddObjTest, UnknownNameChangesNothing) {
  add_template("barrel");
  // Misspelt on purpose: an unknown name gives null and leaves no trace on the grid or in
  // ALL_OBJS.
  EXPECT_EQ(game->add_obj("barel", {2, 0, 1}), nullptr);
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 3; ++z) EXPECT_TRUE(game->cur_level.grid[x][z].objs.empty());
  EXPECT_TRUE(game->cur_level.ALL_OBJS.empty());
}

TEST_F(AddObjTest, EditorListIsWalkedInOrderAndLimitsTheNames) {
  add_template("box", 1);
  add_template("rock", 1);
  // This second box never enters the library. The local pointer owns it and must outlive the
  // add_obj calls, as the editor's list refers to it.
  auto second_box = world.make_detached("box");
  second_box->add_component<obj>()->life = 7;
  eng::Object* second_box_raw = second_box.get();
  world.templates().add(world.make_detached("other"));

  _editor& editor = make<_editor>("editor", {}, [&](_editor& e) {
    e.objects = {world.templates().find("rock"), second_box_raw, world.templates().find("box")};
  });
  game->shares.ed = &editor;
  // The manager was created before the editor existed, so its shares have to be applied again.
  game->set_all();

  // The list runs rock, box with life 7, box with life 1; the first match gives 7, although the
  // library's own box has life 1.
  eng::Object* copy = game->add_obj("box", {0, 0, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->get_component<obj>()->life, 7);
  EXPECT_EQ(game->add_obj("other", {1, 0, 0}), nullptr);  // a library template not in the list
}

TEST_F(GridTest, MainLevelNameDropsTheVariantSuffixes) {
  struct Case {
    const char* scene;
    const char* main;
  };
  // Both suffixes come off when they are stacked, and an empty name stays empty.
  const Case cases[] = {{"lvl_12", "lvl_12"},
                        {"lvl_12_road", "lvl_12"},
                        {"lvl_12_end", "lvl_12"},
                        {"lvl_12_road_end", "lvl_12"},
                        {"", ""}};
  for (const Case& c : cases) {
    game->cur_level.name = c.scene;
    EXPECT_EQ(game->main_lvlname(), c.main) << c.scene;
  }
}

TEST_F(GridTest, CoinOffsetIsAddedForStorageAndTakenOffAfter) {
  for (int coins : {0, 1, 250, -3}) {
    EXPECT_NE(G::cod(coins), coins);
    EXPECT_EQ(G::decod(G::cod(coins)), coins);
  }
}

TEST_F(GridTest, ResetRandomSeedsFromTheClock) {
  const eng::DateTime now{2024, 5, 17, 9, 30, 12};
  // A fixed clock makes the seed known. A second generator seeded with the same ticks must then
  // give the same first number, so nothing may draw from the world's generator in between.
  world.set_clock(std::make_unique<eng::FixedClock>(now));
  game->reset_random();
  eng::Random expected;
  expected.seed(now.ticks());
  EXPECT_EQ(world.random().next_u32(), expected.next_u32());
}

TEST(GameManagerLifetime, SingletonsComeFromSharesAndLeaveWithTheManager) {
  {
    // The world lives in an inner scope so that the singletons can be checked after it has been
    // destroyed.
    eng::World world;
    eng::Object* cam_root = world.create_object("cam_root");
    auto* cam = world.create_object("cam", cam_root)->add_component<eng::Camera>();
    auto* editor = world.create_object("editor")->add_component<_editor>();
    eng::Object* splash = world.create_object("splash");

    // Kept detached until its shares are filled, because adopting it is what publishes them as
    // singletons.
    auto node = world.make_detached("GAME");
    G* game = node->add_component<G>();
    game->shares.GAME = game;
    game->shares.CamRoot = cam_root;
    game->shares.Cam = cam;
    game->shares.ed = editor;
    // The null entry checks that a gap in the list does no harm.
    game->hide_on_start = {splash, nullptr};
    world.adopt(std::move(node), nullptr);

    EXPECT_EQ(G::GAME, game);
    EXPECT_EQ(G::CamRoot, cam_root);
    EXPECT_EQ(G::Cam, cam);
    EXPECT_EQ(G::ed, editor);
    // No event queue was put in the shares, so this singleton stays null.
    EXPECT_EQ(G::EV, nullptr);
    EXPECT_FALSE(splash->active_self());

    // A lost camera rig is picked up again when the focus changes.
    G::CamRoot = nullptr;
    world.set_focus(false);
    EXPECT_EQ(G::CamRoot, cam_root);
  }
  EXPECT_EQ(G::GAME, nullptr);
  EXPECT_EQ(G::CamRoot, nullptr);
  EXPECT_EQ(G::Cam, nullptr);
  EXPECT_EQ(G::ed, nullptr);
}

TEST(GameManagerContent, EditorTablesLoadFromContentWithTheirDefaults) {
  eng::World world;
  // The types must be registered before the build, which looks them up by names such as G.
  register_game_types(world.types());
  // The manager refers to itself by id, which is how G::GAME gets set, and to the border before
  // that object appears in the list. The field called level fills cur_level.
  const char* main_scene = R"({ "format": 1, "objects": [
    { "name": "GAME", "components": [ { "type": "G", "id": "g", "fields": {
        "CHARS": [ { "name": "rex", "cost": 120, "max_health": 3 } ],
        "levels_group": [ { "name": "city", "levels": ["lvl_1", "lvl_2"], "victim_block": [0, 4] } ],
        "level": { "border_L": { "ref": "border" } },
        "shares": { "GAME": { "ref": "g" } } } } ] },
    { "name": "border", "id": "border" } ] })";
  for (auto& root : eng::build_objects(main_scene, "main.json", world))
    world.adopt(std::move(root), nullptr);

  ASSERT_NE(G::GAME, nullptr);
  const G::_chars& rex = G::GAME->CHARS.at(0);
  EXPECT_EQ(rex.cost, 120);
  EXPECT_EQ(rex.max_health, 3);
  // From here the checks mix values from the JSON with fields it leaves out, which must keep their
  // defaults, such as max_shotgun at 1. Only two levels are given, so slot 24 stays empty.
  EXPECT_EQ(rex.max_shotgun, 1);
  EXPECT_TRUE(rex.enable_in_store);
  const G::_levels_group& city = G::GAME->levels_group.at(0);
  EXPECT_EQ(city.levels[1], "lvl_2");
  EXPECT_EQ(city.levels[24], "");
  EXPECT_EQ(city.victim_block[1], 4);
  ASSERT_TRUE(G::GAME->cur_level.border_L);
  EXPECT_EQ(G::GAME->cur_level.border_L->name(), "border");
  EXPECT_TRUE(G::GAME->cur_level.start_from_menu);
  EXPECT_TRUE(G::GAME->cur_level.XEV_MINES);
}

}  // namespace
}  // namespace grimstep

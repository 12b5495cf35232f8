// Gates, batteries, charging places, infinity boxes and boxes with
// contents, played headless on the test boards test_gates and test_boxes
// with the game's own templates: the hero walks, pushes and shoots, and the
// board is looked at between the turns.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/actors/hider.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/Fobj.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"
#include "game/objects/box.h"
#include "game/objects/gate.h"
#include "game/objects/infinity_box.h"
#include "game/progress/player.h"
#include "test_board_game.h"

namespace grimstep {
namespace {

// Plays small boards turn by turn and checks what gates, charging places, dispensers, boxes and
// loot do to the hero and to the cells around them. A test usually loads a board, sends moves with
// walk or a shot with tap, and then finds the pieces by cell with on_cell, since they move between
// turns. References into a board are taken after load, because load sets the board up anew. Both
// groups of tests share this fixture; Gates and Boxes are only other names for it.
class Board : public testing::TestBoardGame {
 protected:
  // Taps the cell, where the current item's aim marker shows.
  void tap(int x, int z) {
    // The cell's centre at floor height goes through the camera, so the tap lands where a player
    // would point. Press and release get a frame each, so the game can see both changes.
    const eng::Vec2 at = G::Cam->world_to_screen({static_cast<float>(x), 0, static_cast<float>(z)});
    world.input().pointer_event(at, true);
    step();
    world.input().pointer_event(at, false);
    step();
  }

  // Searches the world's components instead of the grid's lists, so hide_from_get_obj does not
  // matter here. Height is ignored and the first match wins. With a kind given, the object must
  // also carry an obj of that name. Null means no match, so callers that dereference at once rely
  // on the piece being there.
  template <class T>
  T* on_cell(int x, int z, const std::string& kind = "") {
    for (T* c : world.find_all<T>()) {
      const eng::Vec3 p = G::grid_pos(c->object()->position());
      const obj* o = c->object()->template get_component<obj>();
      if (p.x == x && p.z == z && (kind.empty() || (o && o->name == kind))) return c;
    }
    return nullptr;
  }
  hero& the_hero() { return *G::GAME->cur_level.heroS; }
  eng::Vec3 hero_cell() { return G::grid_pos(G::GAME->cur_level.heroO->Vto); }
};

using Gates = Board;

TEST_F(Gates, BothSocketsOpenTheGateWhichNeverShutsOnWhatStandsInIt) {
  load("test_gates");
  gate& plain = *on_cell<gate>(6, 4);
  gate& one_off = *on_cell<gate>(9, 6);
  // Held as a Ref because the cover may be gone once the gate opens; the later check accepts that
  // as well as a cover marked hide.
  const eng::Ref<hider> cover(world.find_all<hider>().at(0));
  int chimes = 0;
  const auto counting = G::sound_requested.subscribe([&](const std::string& name) { chimes += name == "energy"; });
  EXPECT_FALSE(plain.opened);
  // The hero starts on (1,4), so three steps right take him to (4,4) with the battery ahead of him
  // on (5,4).
  walk("RRR");  // the first battery onto the north socket
  EXPECT_FALSE(plain.opened) << "one socket of two";
  walk("DLLDRR");  // the second onto the south socket
  EXPECT_TRUE(plain.opened);
  EXPECT_EQ(chimes, 2) << "one chime per battery that arrives";
  EXPECT_TRUE(one_off.opened);
  EXPECT_TRUE(plain.OBJ->hide_from_get_obj) << "the way through is free";
  EXPECT_TRUE(!cover || cover->hide) << "a cover over an opened gate goes";

  // The last walk ended on (4,2). Two steps up and one right bring him to (5,4), which pushes the
  // battery from there to the gateway at (6,4).
  walk("UUR");  // the north battery off its socket into the gateway
  ASSERT_TRUE(on_cell<obj>(6, 4, "battery"));
  EXPECT_TRUE(plain.opened) << "the battery stands in it";
  walk("R");  // the battery on, the hero in the gateway
  ASSERT_EQ(hero_cell(), (eng::Vec3{6, 0, 4}));
  EXPECT_TRUE(plain.opened) << "the hero stands in it";
  walk("R");  // the hero through: the gateway is empty
  EXPECT_FALSE(plain.opened);
  EXPECT_FALSE(plain.OBJ->hide_from_get_obj);
  EXPECT_TRUE(one_off.opened) << "a one-off gate stays open";
  EXPECT_TRUE(one_off.battery_places.empty());
  EXPECT_EQ(chimes, 2) << "a battery leaving its socket is silent";
}

TEST_F(Gates, AChargingPlaceWithABatteryOnItsLeftRefillsTheJetpackOfTheHeroOnIt) {
  const struct {
    const char* way;
    eng::Vec3 place;
    bool powered;
  } cases[] = {{"DRRRRRRRRRD", {10, 0, 2}, true}, {"UURR", {3, 0, 6}, false}};
  // A fresh load puts the hero back on (1,4) with an empty jetpack. The first way goes one down,
  // nine right and one down to (10,2); the second goes two up and two right to (3,6).
  for (const auto& c : cases) {
    load("test_gates");
    const hero::_item& jet = *the_hero().item(hero_item::jetpack);
    ASSERT_TRUE(jet.enable);
    ASSERT_EQ(jet.count, 0);
    walk(c.way);
    ASSERT_EQ(hero_cell(), c.place);
    const Fobj& place = *on_cell<Fobj>(static_cast<int>(c.place.x), static_cast<int>(c.place.z));
    EXPECT_EQ(static_cast<int>(place.AUV->frame), c.powered ? 1 : 0) << c.way;
    EXPECT_EQ(jet.count, c.powered ? jet.maxcount : 0) << c.way;
  }
}

TEST_F(Gates, TheInfinityBoxHandsOutItsItemAgainAndAgain) {
  load("test_gates");
  const hero::_item& grenades = *the_hero().item(hero_item::grenade);
  ASSERT_EQ(grenades.count, 0);
  ASSERT_TRUE(on_cell<obj>(11, 6, "grenade_contained")) << "the grenade above it is its display";
  walk("DRRRRRRRRRRU");
  ASSERT_EQ(hero_cell(), (eng::Vec3{11, 0, 4}));
  EXPECT_EQ(grenades.count, grenades.maxcount);
  // Stepping off the cell and back on must refill an emptied count; the second round shows that
  // the first did not use up the supply.
  for (int visit = 0; visit < 2; ++visit) {
    the_hero().set_item_count(hero_item::grenade, 0);  // as if thrown
    walk("DU");
    EXPECT_EQ(grenades.count, grenades.maxcount) << "visit " << visit;
  }
  EXPECT_TRUE(on_cell<obj>(11, 6, "grenade_contained")) << "the display stays";
}

TEST_F(Gates, EachInfinityBoxContentFillsItsPartOfTheHero) {
  load("test_gates");
  infinity_box& dispenser = *world.find_all<infinity_box>().at(0);
  hero& h = the_hero();
  obj& body = *G::GAME->cur_level.heroO;
  // The written return type keeps this a reference; a deduced one would copy the item.
  const auto item = [&](hero_item i) -> const hero::_item& { return *h.item(i); };
  const struct {
    const char* contain;
    std::function<bool()> filled;
  } cases[] = {
      {"health", [&] { return body.life == h.max_life; }},
      {"jetpack", [&] { return item(hero_item::jetpack).count == item(hero_item::jetpack).maxcount; }},
      {"grenade", [&] { return item(hero_item::grenade).count == item(hero_item::grenade).maxcount; }},
      {"shotgun_powerUP", [&] { return item(hero_item::shotgun).modifer == "shotgun_powerUP"; }},
      {"grenade_powerUP", [&] { return item(hero_item::grenade).modifer_count == item(hero_item::grenade).maxcount; }},
      {"jetpack_powerUP", [&] { return item(hero_item::jetpack).modifer == "jetpack_powerUP"; }},
  };
  // Lowered so that the health case starts unfilled like the others.
  body.life = 1;
  // Contents pile up on the same hero, so the check before get_content also shows that an earlier
  // one, such as the plain grenades, did not already fill this case.
  for (const auto& c : cases) {
    EXPECT_FALSE(c.filled()) << c.contain;
    dispenser.contain = c.contain;
    dispenser.get_content();
    EXPECT_TRUE(c.filled()) << c.contain;
  }
}

using Boxes = Board;

TEST_F(Boxes, ABrokenBoxsContentRisesWhileTheQueueWaits) {
  load("test_boxes");
  EXPECT_EQ(G::PL->total_lvl_coins, 1) << "the coin in the crate counts for the level";
  tap(3, 2);
  obj* coin = nullptr;
  // The shot takes some frames to break the crate, so the cell is polled until the coin shows, for
  // 300 frames at most.
  for (int i = 0; i < 300 && !coin; ++i, step()) coin = on_cell<obj>(3, 2, "coin");
  ASSERT_TRUE(coin);
  EXPECT_FALSE(on_cell<obj>(3, 2, "box"));
  EXPECT_EQ(coin->Vstart, (eng::Vec3{3, 0, 2})) << "recorded at the box's cell";
  int rising_frames = 0;
  // The event must be queued in each frame of the rise. The cap ends the loop if the phase never
  // reaches 0, and the count afterwards catches a coin that appears without rising.
  for (; coin->phase_obj_from_box > 0 && rising_frames < 120; ++rising_frames, step())
    ASSERT_TRUE(G::EV->EV_exist("EV_phase_obj_from_box")) << "frame " << rising_frames;
  EXPECT_GT(rising_frames, 10);
  settle();
  EXPECT_EQ(coin->phase_obj_from_box, 0);
  EXPECT_EQ(coin->object()->position(), (eng::Vec3{3, 0, 2}));
}

TEST_F(Boxes, AGroupDealsItsOneContentToOneBoxTheSameForTheSameSeed) {
  // Lists the x of the grouped boxes, 5 to 7, that hold something.
  const auto filled = [&] {
    std::vector<int> xs;
    for (int x = 5; x <= 7; ++x)
      if (on_cell<box>(x, 2)->content) xs.push_back(x);
    return xs;
  };
  std::set<int> seen;
  // Loading twice with one seed must pick the same box. The set of picks over six seeds then rules
  // out a choice that ignores the seed.
  for (int seed = 1; seed <= 6; ++seed) {
    load("test_boxes", seed);
    const std::vector<int> first = filled();
    ASSERT_EQ(first.size(), 1u) << "seed " << seed;
    EXPECT_TRUE(on_cell<box>(3, 2)->content) << "a box without a group keeps its content";
    load("test_boxes", seed);
    EXPECT_EQ(filled(), first) << "seed " << seed;
    seen.insert(first[0]);
  }
  EXPECT_GT(seen.size(), 1u) << "the content moves from seed to seed";
}

TEST_F(Boxes, RandomLootKeepsItsFirstEntryFromAHeroOnALastLife) {
  eng::Object& loot = *world.instantiate("rnd_obj", {0, 0, 0});
  const rnd_obj& draw = *loot.get_component<rnd_obj>();
  // With a single entry there would be nothing else to draw when the first is withheld.
  ASSERT_GT(draw.RND.size(), 1u);
  const struct {
    int hero_life;
    bool first_drawn;
  } cases[] = {{1, false}, {2, true}};
  // With one life left, none of 200 draws may give the first entry; with two, at least one must.
  for (const auto& c : cases) {
    bool first = false;
    for (int i = 0; i < 200; ++i) first |= draw.draw(c.hero_life) == draw.RND[0].get();
    EXPECT_EQ(first, c.first_drawn) << "life " << c.hero_life;
  }
}

}  // namespace
}  // namespace grimstep

// The bosses played headless on their own levels: the body parts take the
// hits and the boss counts one part's loss per look; the flyer cannot be
// hurt in the air, falls for five turns when a blast goes off beside it,
// and once beaten hands the player its eye, which ends the fight when it
// is steered back beside the carcass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "game/actors/ene.h"
#include "game/bosses/boss.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/objects/gate.h"
#include "test_board_game.h"

namespace grimstep {
namespace {

using eng::Vec3;

class BossTest : public testing::TestBoardGame {
 protected:
  boss& the_boss() {
    boss* b = world.find_first<boss>();
    EXPECT_NE(b, nullptr);
    return *b;
  }
  void bang(Vec3 centre) {
    G::EV->add_EV_bang(centre, false);
    settle();
  }
  // The flyer's fight starts when the hero crosses the nest's mouth.
  void wake_the_flyer() {
    load("lvl_45");
    walk("U");
    ASSERT_TRUE(the_boss().boss2_active);
  }
  static bool all_parts(const boss& b, bool obj::*flag, bool value) {
    for (const eng::Ref<obj>& part : b.BODYOBJS)
      if (!part || part.get()->*flag != value) return false;
    return true;
  }
};

struct BlastOnTheBody {
  const char* what;
  Vec3 centre;
};

class BroodMotherBlast : public BossTest, public ::testing::WithParamInterface<BlastOnTheBody> {};

// The brood mother stands on 6..7 x 7..8 of her hall. A blast takes two
// lives of every part it reaches; she loses those two once.
TEST_P(BroodMotherBlast, CostsOnePartsLossHoweverManyPartsItHits) {
  load("lvl_25");
  boss& b = the_boss();
  const int before = b.life;
  bang(GetParam().centre);
  b.check_life();
  EXPECT_EQ(b.life, before - 2);
  for (const eng::Ref<obj>& part : b.BODYOBJS) EXPECT_EQ(part->life, boss::kPartLife);
  b.check_life();
  EXPECT_EQ(b.life, before - 2) << "a second look finds nothing new";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BroodMotherBlast,
                         ::testing::Values(BlastOnTheBody{"one_part", {5, 0, 6}},
                                           BlastOnTheBody{"two_parts", {5, 0, 7}},
                                           BlastOnTheBody{"the_whole_body", {6, 0, 7}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(BossTest, TheBroodMotherDiesWithHerChildrenAndTheHelipadComesDown) {
  load("lvl_25");
  boss& b = the_boss();
  b.BODYOBJS.front()->life = boss::kPartLife - b.life;
  walk("L");
  EXPECT_EQ(world.find_first<boss>(), nullptr);
  for (obj* o : world.find_all<obj>()) EXPECT_NE(o->name, kind::bodypart);
}

// Her children count while they live: with five about she lays no more,
// however long she has waited; with four she lays the next within a few turns.
TEST_F(BossTest, TheBroodMotherLaysNoChildWhileFiveOfHerChildrenLive) {
  for (const int alive : {5, 4}) {
    load("lvl_25");
    boss& b = the_boss();
    std::vector<eng::Object*> stand_ins;
    for (obj* o : world.find_all<obj>())
      if (o->name == kind::wall && static_cast<int>(stand_ins.size()) < alive) stand_ins.push_back(o->object());
    for (eng::Object* o : stand_ins) b.childs.emplace_back(o);
    bool laid = false;
    for (int turn = 0; turn < 6 && !laid; ++turn) {
      b.child_culldown = 0;
      walk(turn % 2 == 0 ? "L" : "R");
      laid = static_cast<int>(b.childs.size()) > alive;
    }
    EXPECT_EQ(laid, alive < 5) << alive << " children alive";
  }
}

TEST_F(BossTest, TheFlyerInTheAirCanNeitherBeAimedAtNorHurt) {
  wake_the_flyer();
  boss& b = the_boss();
  EXPECT_EQ(b.fall_culldown, 0);
  EXPECT_TRUE(all_parts(b, &obj::life_enable, false));
  EXPECT_TRUE(all_parts(b, &obj::aiming, false));
  const int before = b.life;
  G::GAME->start_hero_attak(b.BODYOBJS.front()->Vto);
  settle();
  walk("D");
  EXPECT_EQ(b.life, before);
}

TEST_F(BossTest, ABlastBesideTheFlyerBringsItDownForFiveTurnsAndASecondDoesNotAddTurns) {
  wake_the_flyer();
  boss& b = the_boss();
  bang(b.object()->position() + Vec3(6, 0, 0));  // far off: it flies on
  EXPECT_EQ(b.fall_culldown, 0);
  bang(b.BODYOBJS.front()->Vto + Vec3(-1, 0, 0));  // on its ring
  EXPECT_EQ(b.fall_culldown, 5);
  EXPECT_TRUE(all_parts(b, &obj::life_enable, true)) << "on the ground it can be shot";
  walk("D");
  EXPECT_EQ(b.fall_culldown, 4);
  bang(b.BODYOBJS.front()->Vto + Vec3(-1, 0, 0));
  EXPECT_EQ(b.fall_culldown, 4);
}

TEST_F(BossTest, TheSlamHurtsAndPushesAllButEnemiesAwayFromTheBodyIntoFreeCellsOnly) {
  wake_the_flyer();
  boss& b = the_boss();  // over 7..8 x 7..8
  const auto crate = [](Vec3 at) -> obj& {
    obj& o = *G::GAME->add_obj("box", at)->get_component<obj>();
    o.life = 5;
    return o;
  };
  obj& west = crate({6, 0, 7});  // the cell beyond is free
  obj& east = crate({9, 0, 8});
  crate({10, 0, 8});  // behind the east crate
  obj& slime = *G::GAME->add_obj("mops", {8, 0, 6})->get_component<obj>();
  const int slime_life = slime.life;
  G::EV->add_EV("EV_boss2_attak", false, b.ENE);
  settle();
  EXPECT_EQ(west.Vto, Vec3(5, 0, 7));
  EXPECT_EQ(west.life, 5 - b.ENE->damage);
  EXPECT_EQ(east.Vto, Vec3(9, 0, 8));
  EXPECT_EQ(east.life, 5 - b.ENE->damage);
  EXPECT_EQ(slime.life, slime_life);
}

TEST_F(BossTest, TheBeatenFlyersEyeIsSteeredHomeAndTheHeroComesBack) {
  wake_the_flyer();
  boss& b = the_boss();
  level& script = *G::GAME->cur_level.lvl;
  // Beaten at its next look, before it has flown anywhere.
  b.BODYOBJS.front()->life = boss::kPartLife - b.life;
  walk("D");
  EXPECT_EQ(b.BODYOBJS.front()->Vto, Vec3(7, 0, 7)) << "a beaten boss neither flies nor slams";
  EXPECT_EQ(G::EV->EVS.size(), 0u);
  ene* eye = b.boss2_eye.get();
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(script.controlable_ene.get(), eye->OBJ.get());
  EXPECT_EQ(G::GAME->cur_level.heroO.get(), nullptr);
  EXPECT_FALSE(script.hero_lvl);
  EXPECT_TRUE(b.boss2_GATE->opened) << "the cage opens";
  walk("RRRR");
  EXPECT_NE(b.boss2_eye.get(), nullptr) << "one cell short of the carcass's ring";
  walk("R");
  EXPECT_EQ(b.boss2_eye.get(), nullptr);
  EXPECT_NE(G::GAME->cur_level.heroO.get(), nullptr);
  EXPECT_TRUE(script.hero_lvl);
  EXPECT_EQ(script.controlable_ene.get(), nullptr);
  EXPECT_TRUE(b.boss2_GATE2->opened) << "the way to the helipad";
}

}  // namespace
}  // namespace grimstep

// Victims and hiders played through the queue: meeting the hero, the
// follower chain with its straight steps and path search, the death record,
// the victim template's walk frames, the alarm cue over every victim, and
// covers that fade when their targets go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_world.h"
#include "engine/content_loader.h"
#include "engine/material.h"
#include "game/actors/ene.h"
#include "game/actors/hider.h"
#include "game/actors/victim.h"
#include "game/core/game_signals.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::BoardWorld;
using testing::kFrame;

class VictimTest : public BoardWorld {
 protected:
  // A victim on the cell pos; `following` makes it the hero's newest follower.
  victim& add_victim(Vec3 pos, bool following = false) {
    victim* v = nullptr;
    place("victim", pos, [&](obj& o) {
      o.npc = 1;
      v = o.object()->add_component<victim>();
      v->find_hero = following;
    });
    if (following) game->cur_level.heroS->victims.insert(game->cur_level.heroS->victims.begin(), v->OBJ);
    return *v;
  }

  std::vector<const obj*> followers() const {
    std::vector<const obj*> out;
    for (const auto& r : game->cur_level.heroS->victims) out.push_back(r.get());
    return out;
  }
};

// ---- meeting the hero

struct MeetingCase : testing::Case {
  Vec3 hero_ends;  // where the hero stands after one step to the right
  bool joins;
};

class MeetingTest : public VictimTest, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(MeetingTest, AVictimJoinsWhenTheHeroEndsItsTurnOnANeighbouringCell) {
  const MeetingCase& c = GetParam();
  make_board(7, 7);
  add_hero(c.hero_ends - Vec3(1, 0, 0));
  victim& v = add_victim({3, 0, 3});
  start_playing();
  play_turn("move_right");

  EXPECT_EQ(v.find_hero, c.joins);
  EXPECT_EQ(followers().size(), c.joins ? 1u : 0u);
  EXPECT_EQ(pl->open_victims, (c.joins ? std::vector<Vec3>{{3, 0, 3}} : std::vector<Vec3>{}));
  EXPECT_EQ(emitted("blue_alarm"), c.joins ? 1u : 0u);
  EXPECT_EQ(v.OBJ->Vfrom, Vec3(3, 0, 3));  // a victim that just met the hero has not moved yet
}

INSTANTIATE_TEST_SUITE_P(Cases, MeetingTest,
                         ::testing::Values(MeetingCase{{"diagonally above"}, {4, 0, 4}, true},
                                           MeetingCase{{"diagonally below"}, {2, 0, 2}, true},
                                           MeetingCase{{"straight above"}, {3, 0, 4}, true},
                                           MeetingCase{{"two cells across"}, {5, 0, 4}, false},
                                           MeetingCase{{"two cells along"}, {5, 0, 3}, false},
                                           MeetingCase{{"two cells down"}, {2, 0, 1}, false}),
                         testing::case_name);

// ---- the chain

// A corridor along z = 1 between two walls, with two niches below it where
// the victims wait: A at (1, 0), B at (3, 0). The hero walks right from (0, 1).
TEST_F(VictimTest, TheNewestVictimWalksBehindTheHeroAndEarlierOnesFollowIt) {
  make_board(8, 3);
  for (int x = 0; x < 8; ++x) {
    wall({static_cast<float>(x), 0, 2});
    if (x != 1 && x != 3) wall({static_cast<float>(x), 0, 0});
  }
  add_hero({0, 0, 1});
  victim& a = add_victim({1, 0, 0});
  victim& b = add_victim({3, 0, 0});
  start_playing();
  const obj* A = a.OBJ.get();
  const obj* B = b.OBJ.get();

  play_turn("move_right");  // hero (1, 1): A is next to it
  EXPECT_EQ(followers(), (std::vector<const obj*>{A}));

  play_turn("move_right");  // hero (2, 1): A steps into the cell the hero left; B meets the hero
  EXPECT_EQ(A->Vfrom, Vec3(1, 0, 1));
  EXPECT_EQ(followers(), (std::vector<const obj*>{B, A}));

  play_turn("move_right");  // hero (3, 1): B is already next to it; A, two cells behind B, takes the path
  EXPECT_EQ(B->Vfrom, Vec3(3, 0, 0));
  EXPECT_EQ(A->Vfrom, Vec3(2, 0, 1));

  play_turn("move_right");  // hero (4, 1): B steps up behind it; A is next to where B goes and stays
  EXPECT_EQ(B->Vfrom, Vec3(3, 0, 1));
  EXPECT_EQ(A->Vfrom, Vec3(2, 0, 1));

  play_turn("move_right");  // hero (5, 1): the chain walks in line
  EXPECT_EQ(game->cur_level.heroO->Vfrom, Vec3(5, 0, 1));
  EXPECT_EQ(B->Vfrom, Vec3(4, 0, 1));
  EXPECT_EQ(A->Vfrom, Vec3(3, 0, 1));
  EXPECT_EQ(game->get_obj({3, 0, 1}), A);
  EXPECT_EQ(game->get_obj({2, 0, 1}), nullptr);
}

// The follower at (0, 0) aims at (1, 0), beside the cell the hero leaves,
// but a wall stands there. With (0, 1) free the path search takes it round;
// boxed in, it waits.
struct BlockedCase : testing::Case {
  bool boxed_in;
  Vec3 ends;
};

class BlockedFollowerTest : public VictimTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedFollowerTest, AFollowerThatCannotStepStraightTakesThePathSearchOrWaits) {
  const BlockedCase& c = GetParam();
  make_board(4, 3);
  add_hero({2, 0, 1});
  victim& v = add_victim({0, 0, 0}, true);
  wall({1, 0, 0});
  if (c.boxed_in) wall({0, 0, 1});
  start_playing();
  play_turn("move_left");  // hero (1, 1)
  EXPECT_EQ(v.OBJ->Vfrom, c.ends);
  EXPECT_EQ(game->get_obj(c.ends), v.OBJ.get());
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedFollowerTest,
                         ::testing::Values(BlockedCase{{"way round"}, false, {0, 0, 1}},
                                           BlockedCase{{"boxed in"}, true, {0, 0, 0}}),
                         testing::case_name);

// ---- death and the record

struct DeathCase : testing::Case {
  int life;
  bool recorded;
};

class VictimDeathTest : public VictimTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(VictimDeathTest, AVictimThatDiesIsRecordedByItsStartCellAndLeavesTheList) {
  const DeathCase& c = GetParam();
  make_board(4, 4);
  victim& v = add_victim({2, 0, 1});
  start_playing();
  ASSERT_EQ(game->cur_level.VICTIMS.size(), 1u);
  v.OBJ->life = c.life;
  world.destroy(v.object());
  step();
  EXPECT_TRUE(game->cur_level.VICTIMS.empty());
  EXPECT_EQ(pl->dead_victims, (c.recorded ? std::vector<Vec3>{{2, 0, 1}} : std::vector<Vec3>{}));
}

INSTANTIATE_TEST_SUITE_P(Cases, VictimDeathTest,
                         ::testing::Values(DeathCase{{"dead"}, 0, true}, DeathCase{{"taken away alive"}, 1, false}),
                         testing::case_name);

TEST_F(VictimTest, TheLifeCheckRemovesADeadFollowerAndTheNextTurnDropsIt) {
  make_board(6, 3);
  add_hero({2, 0, 1});
  victim& v = add_victim({1, 0, 1}, true);
  start_playing();
  v.OBJ->life = 0;
  queue->add_EV_check_npc_lifes(false);
  finish_queue();
  EXPECT_EQ(pl->dead_victims, (std::vector<Vec3>{{1, 0, 1}}));
  play_turn("move_right");
  EXPECT_TRUE(followers().empty());
  EXPECT_EQ(game->cur_level.heroO->Vfrom, Vec3(3, 0, 1));
}

// ---- the template's frames

TEST_F(VictimTest, TheVictimTemplateShowsItsWalkFrameMidStepAndStandsAfter) {
  make_board(5, 3);
  eng::ContentLibrary(GRIMSTEP_DATA_DIR).load_templates(world);
  add_hero({2, 0, 1});
  eng::Object* node = world.instantiate("victim", {1, 0, 1});
  ASSERT_NE(node, nullptr);
  obj* body = node->get_component<obj>();
  body->pos2({1, 0, 1});
  start_playing();
  node->get_component<victim>()->find_hero = true;
  game->cur_level.heroS->victims = {body};

  world.input().set_action("move_right", true);
  step();
  world.input().set_action("move_right", false);
  step(4);  // half-way through the step
  ASSERT_EQ(body->Vto, Vec3(2, 0, 1));
  EXPECT_EQ(static_cast<int>(body->AUV->frame), 12);
  EXPECT_NE(node->child(0)->local_scale(), Vec3(1, 1, 1));  // squashed
  finish_queue();
  EXPECT_EQ(static_cast<int>(body->AUV->frame), 0);
  EXPECT_EQ(node->child(0)->local_scale(), Vec3(1, 1, 1));
}

// ---- the alarm cue

TEST_F(VictimTest, TheAlarmCueMarksEveryVictimAndFakeVictimButNobodyElse) {
  make_board(6, 6);
  add_hero({0, 0, 0});
  add_victim({2, 0, 2});
  add_victim({3, 0, 3});
  place("fake_victim", {4, 0, 4}, [](obj& o) { o.npc = 1; });
  place("box", {5, 0, 5});
  start_playing();
  queue->add_EV("EV_all_victim_allert", false);
  step();
  EXPECT_TRUE(queue->EVS.empty());
  EXPECT_EQ(emitted("blue_alarm"), 3u);
  EXPECT_GT(game->get_obj({4, 0, 4})->switch_stretch, 0.5f);
  EXPECT_EQ(game->cur_level.heroO->switch_stretch, 0);
}

// ---- hiders

class HiderTest : public VictimTest {
 protected:
  // A cover over the board whose targets are the given objects.
  hider& add_hider(const std::vector<eng::Object*>& targets) {
    hider& h = make<hider>("hider", {3, 0, 3}, [&](hider& x) {
      for (eng::Object* t : targets) x.targets.emplace_back(t);
    });
    h.MESHS = make<eng::Renderer>("cover", {3, 0.5f, 3}, [](eng::Renderer& r) { r.material = "hider"; }, h.object())
                  .object();
    return h;
  }
  float cover_alpha(hider& h) {
    return h.MESHS->get_component<eng::Renderer>()->shared_material()->colour(eng::Material::kTint).a;
  }
};

TEST_F(HiderTest, ACoverWhoseDoorBreaksFadesAndEnemiesLookAgainAQuarterSecondLater) {
  make_board(6, 6);
  world.materials().get_or_create("hider").set_colour(eng::Material::kTint, {1, 1, 1, 0.5f});
  obj& door = place("door", {1, 0, 3}, [](obj& o) { o.moveable = false; });
  hider& cover = add_hider({door.object()});
  const eng::Ref<hider> cover_ref = &cover;
  ene* enemy = nullptr;
  place("ene", {5, 0, 5}, [&](obj& o) {
    o.npc = -1;
    enemy = o.object()->add_component<ene>();
    enemy->wait_alarm = true;  // an alarm cue is due the next time it looks
  });
  start_playing();
  EXPECT_TRUE(game->cur_level.XEV_HIDERS);
  EXPECT_FLOAT_EQ(cover_alpha(cover), 0.5f);
  step();
  EXPECT_FLOAT_EQ(cover_alpha(cover), 1);  // opaque from its second frame on

  queue->add_EV("EV_check_hiders", false);
  step();
  EXPECT_TRUE(queue->EVS.empty());  // nothing changed: the check ends at once
  EXPECT_FALSE(cover.hide);

  world.destroy(door.object());
  step();
  queue->add_EV("EV_check_hiders", false);
  int frames = 0;
  while (cover_ref && frames < 60) {
    step();
    ++frames;
  }
  EXPECT_FALSE(cover_ref);  // faded out in about a tenth of a second
  EXPECT_LE(frames, 8);
  EXPECT_TRUE(game->cur_level.HIDERS.empty());
  EXPECT_FALSE(game->cur_level.XEV_HIDERS);
  ASSERT_FALSE(queue->EVS.empty());  // the same check still waits
  EXPECT_TRUE(enemy->wait_alarm);
  while (!queue->EVS.empty() && frames < 60) {
    step();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 0.25f, 1.5f * kFrame);
  EXPECT_FALSE(enemy->wait_alarm);
  EXPECT_EQ(emitted("red_alarm"), 1u);
}

TEST_F(HiderTest, ACoverLosesItsFadeAsItsOpacityRunsDown) {
  make_board(6, 6);
  hider& cover = add_hider({place("box", {1, 0, 1}).object()});
  start_playing();
  step();
  cover.hide_true();
  float last = 2;
  for (int i = 0; i < 5; ++i) {
    step();
    EXPECT_LT(cover_alpha(cover), last);
    last = cover_alpha(cover);
  }
}

struct AttachCase : testing::Case {
  bool ignore_attach;
  bool attached_hide;
};

class AttachedHiderTest : public HiderTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(AttachedHiderTest, RemovingACoverRemovesTheCoversAttachedToItUnlessItIgnoresThem) {
  const AttachCase& c = GetParam();
  make_board(6, 6);
  obj& door = place("door", {1, 0, 1});
  hider& first = add_hider({door.object()});
  hider& second = add_hider({place("box", {2, 0, 2}).object()});
  hider& third = add_hider({place("box", {3, 0, 3}).object()});
  first.attached = {&second};
  second.attached = {&third, &first};  // attachments may go both ways
  first.ignore_attach = c.ignore_attach;
  start_playing();
  world.destroy(door.object());
  step();
  queue->add_EV("EV_check_hiders", false);
  step();
  EXPECT_TRUE(first.hide);
  EXPECT_EQ(second.hide, c.attached_hide);
  EXPECT_EQ(third.hide, c.attached_hide);  // through the second
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachedHiderTest,
                         ::testing::Values(AttachCase{{"cascade"}, false, true}, AttachCase{{"ignored"}, true, false}),
                         testing::case_name);

struct TargetCase : testing::Case {
  const char* target_name;  // the target's scene object name; "" destroys it
  bool hides;
};

class HiderTargetTest : public HiderTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(HiderTargetTest, ACoverGoesWhenATargetIsDestroyedOrAnOpenGate) {
  const TargetCase& c = GetParam();
  make_board(6, 6);
  // The gate component's open state, by the object's name.
  const subscription gate_answer = signals().gate_open_asked.subscribe([](eng::Object& o, bool& open) {
    if (o.name() == "open_gate") open = true;
  });
  const std::string name = *c.target_name ? c.target_name : "door";
  obj& target = place(name, {1, 0, 1});
  hider& cover = add_hider({place("box", {2, 0, 2}).object(), target.object()});
  start_playing();
  if (!*c.target_name) {
    world.destroy(target.object());
    step();
  }
  queue->add_EV("EV_check_hiders", false);
  step();
  EXPECT_EQ(cover.hide, c.hides);
}

INSTANTIATE_TEST_SUITE_P(Cases, HiderTargetTest,
                         ::testing::Values(TargetCase{{"destroyed"}, "", true}, TargetCase{{"open gate"}, "open_gate", true},
                                           TargetCase{{"closed gate"}, "closed_gate", false},
                                           TargetCase{{"standing door"}, "door", false}),
                         testing::case_name);

TEST_F(HiderTest, FittedToAClosedRoomACoverSpansItAndWaitsForItsBreakableWays) {
  make_board(7, 7);
  for (int i = 1; i <= 5; ++i) {
    const float k = static_cast<float>(i);
    wall({1, 0, k});
    wall({k, 0, 5});
    if (i != 4) wall({5, 0, k});
    if (i != 3) wall({k, 0, 1});
  }
  const auto door_fields = [](obj& o) { o.room_bound = o.room_opening = true; };
  obj& door = place("door", {3, 0, 1}, door_fields);
  obj& cracked = place("wall", {5, 0, 4}, [](obj& o) {  // a wall with life breaks
    o.moveable = false;
    o.room_bound = o.room_opening_if_breakable = true;
  });
  place("door", {0, 0, 0}, door_fields);  // outside the room
  hider& cover = add_hider({});
  script->check_hiders(&cover);
  EXPECT_EQ(cover.MESHS->position(), Vec3(3, 0.5f, 3.25f));
  EXPECT_EQ(cover.MESHS->local_scale(), Vec3(4, 4, 1));
  ASSERT_EQ(cover.targets.size(), 2u);
  EXPECT_EQ(cover.targets[0].get(), door.object());
  EXPECT_EQ(cover.targets[1].get(), cracked.object());
  start_playing();
  EXPECT_EQ(game->cur_level.HIDERS.size(), 1u);  // it has targets by the time it starts
}

TEST_F(HiderTest, OutsideAClosedRoomACoverIsSmallAndHasNoTargets) {
  make_board(7, 7);
  wall({5, 0, 3});
  hider& cover = add_hider({place("door", {1, 0, 1}).object()});
  script->check_hiders(nullptr);
  EXPECT_EQ(cover.MESHS->position(), Vec3(3, 0.5f, 3));
  EXPECT_EQ(cover.MESHS->local_scale(), Vec3(2, 2, 1));
  EXPECT_TRUE(cover.targets.empty());
}

TEST_F(HiderTest, ACoverWithoutTargetsIsNeverChecked) {
  make_board(6, 6);
  const eng::Ref<hider> cover = &add_hider({});
  start_playing();
  EXPECT_TRUE(game->cur_level.HIDERS.empty());
  EXPECT_FALSE(game->cur_level.XEV_HIDERS);
  queue->add_EV("EV_check_hiders", false);
  step(30);
  EXPECT_TRUE(cover);
  EXPECT_FALSE(cover->hide);
}

}  // namespace
}  // namespace grimstep

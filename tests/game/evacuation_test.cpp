// Winning a level: evacuation points and their targets, the rescue copter
// with its rope, the leave-or-stay question, and a whole level won through
// the real game and found again after a restart of the process.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../engine/scratch_dir.h"
#include "app/game_setup.h"
#include "app/input_script.h"
#include "board_world.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/curve.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/world.h"
#include "game/actors/victim.h"
#include "game/core/Fobj.h"
#include "game/core/game_signals.h"
#include "game/objects/copter_big.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::BoardWorld;
using testing::kFrame;

constexpr size_t kRopeNodes = 8;

class EvacuationTest : public BoardWorld {
 protected:
  void SetUp() override {
    make_board(7, 7);
    world.audio().add({"copter_loop", 1.0f, ""});
    // The copter hovers over the hero's cell from the start; the climbers'
    // sway is left out.
    game->curves.copter_evacuation_x = eng::Curve::linear({{0, 0}, {4, 0}});
    game->curves.copter_evacuation_z = eng::Curve::linear({{0, 4.2f}, {4, 4.2f}});
    game->curves.copter_rope = eng::Curve::linear({{0, 0}, {1, 0}});
    make_copter();
    sound = &make<eng::AudioSource>("copter_loop", {}, [](eng::AudioSource& a) {
      a.clip = "copter_loop";
      a.loop = true;
    });
    game->share_objs.copter_loop = sound;
  }

  void make_copter() {
    heli = &make<copter_big>("copter_big", {});
    eng::Object* body = heli->object();
    world.create_object("body", body);
    eng::Object* rope_root = world.create_object("rope_root", body);
    heli->rope_root = rope_root;
    for (size_t i = 0; i < kRopeNodes; ++i) {
      eng::Object* node = world.create_object("node", rope_root);
      node->set_local_position({0, 2.5f, -0.7f * static_cast<float>(i)});
      world.create_object("segment", node);
      heli->rope.push_back({node, {}});
    }
    body->set_active(false);
    game->share_objs.copter_big = body;
  }

  // An evacuation point on the cell pos with the given targets.
  Fobj& add_point(Vec3 pos, std::vector<eng::Object*> targets = {}) {
    Fobj& f = make<Fobj>("evacuation_point", pos, [&](Fobj& p) {
      p.name = "evacuation_point";
      for (eng::Object* t : targets) p.Targets.emplace_back(t);
    });
    world.create_object("markers", f.object());
    game->grid_add_Fobj(pos, &f);
    return f;
  }

  victim& add_victim(Vec3 pos, bool following) {
    victim* v = nullptr;
    place("victim", pos, [&](obj& o) {
      o.npc = 1;
      o.Vstart = pos;
      v = o.object()->add_component<victim>();
      v->find_hero = following;
    });
    if (following) game->cur_level.heroS->victims.insert(game->cur_level.heroS->victims.begin(), v->OBJ);
    return *v;
  }

  // A closed gate that answers as open once `gate_open` is set.
  eng::Object& add_gate(Vec3 pos) {
    obj& g = place("gate", pos);
    gate_answer = signals().gate_open_asked.subscribe([this](eng::Object& o, bool& open) {
      if (o.name() == "gate" && gate_open) open = true;
    });
    return *g.object();
  }
  subscription gate_answer;

  // Queues the turn's evacuation check alone and lets it run.
  void check_points() {
    queue->add_EV("EV_check_EPoint_targets", false);
    step();
  }

  std::vector<std::string> queued() const {
    std::vector<std::string> out;
    for (const auto& r : queue->EVS) out.push_back(r->name);
    return out;
  }

  float phase() const { return queue->EVS.empty() ? -1 : queue->EVS.front()->phase; }

  // Steps until the evacuation waits for the answer.
  void climb_to_the_question() {
    ASSERT_TRUE(step_until([&] { return ui->cur_group == "confirm_evacuation"; }));
    step(2);
  }

  copter_big* heli = nullptr;
  eng::AudioSource* sound = nullptr;
  bool gate_open = false;
};

TEST_F(EvacuationTest, PointWithGateAndVictimShowsInTheTurnTheLastTargetIsMet) {
  add_hero({1, 0, 1});
  eng::Object& gate = add_gate({3, 0, 3});
  victim& v = add_victim({5, 0, 5}, false);
  Fobj& point = add_point({5, 0, 1}, {&gate, v.object()});
  start_playing();
  ASSERT_FALSE(point.object()->active_self());

  gate_open = true;
  check_points();
  EXPECT_FALSE(point.object()->active_self());
  ASSERT_EQ(point.Targets.size(), 1u);  // the open gate is done with; the victim is still alone
  EXPECT_TRUE(queue->EVS.empty());

  v.find_hero = true;
  gate_open = false;  // a target once met stays met
  check_points();
  EXPECT_TRUE(point.Targets.empty());
  EXPECT_EQ(queued(), (std::vector<std::string>{"EV_show_evacuation_point"}));
  EXPECT_TRUE(queue->EVS.front()->hold_cam);
  ASSERT_TRUE(step_until([&] { return point.object()->active_self(); }));
  EXPECT_LT(phase(), 0.75f);  // shown as the pan arrives, then the camera returns to the hero
  finish_queue();
}

TEST_F(EvacuationTest, VictimTargetStaysRemovedWhenItStopsFollowingOrDies) {
  add_hero({1, 0, 1});
  eng::Object& gate = add_gate({3, 0, 3});
  victim& v = add_victim({5, 0, 5}, true);
  Fobj& point = add_point({5, 0, 1}, {&gate, v.object()});
  start_playing();
  check_points();
  ASSERT_EQ(point.Targets.size(), 1u);

  v.find_hero = false;
  check_points();
  world.destroy(v.object());
  step();
  check_points();
  ASSERT_EQ(point.Targets.size(), 1u);
  EXPECT_EQ(point.Targets[0].get(), &gate);
  EXPECT_FALSE(point.object()->active_self());
}

TEST_F(EvacuationTest, ShownPointWithUnmetTargetsStartsNothing) {
  add_hero({2, 0, 2});
  victim& v = add_victim({5, 0, 5}, false);
  Fobj& point = add_point({2, 0, 2}, {v.object()});
  start_playing();
  point.object()->set_active(true);  // shown from the start, its target still waiting
  check_points();
  EXPECT_TRUE(queue->EVS.empty());
  EXPECT_EQ(point.Targets.size(), 1u);
  EXPECT_FALSE(heli->object()->active_self());
}

TEST_F(EvacuationTest, HeroAloneClimbsOnNodeSixAtSideMinusOne) {
  hero& h = add_hero({2, 0, 2});
  add_point({2, 0, 2});
  start_playing();
  check_points();
  ASSERT_EQ(queued(), (std::vector<std::string>{"EV_start_evacuation"}));
  climb_to_the_question();
  EXPECT_EQ(h.OBJ->rope_node.get(), heli->rope[6].node.get());
  EXPECT_FLOAT_EQ(h.object()->local_scale().x, -1);
  EXPECT_FLOAT_EQ(phase(), 2);
  EXPECT_TRUE(heli->object()->active_self());
  EXPECT_TRUE(heli->rope_root->active_self());
  EXPECT_EQ(pl->saved_lvl_victims, 0);
}

TEST_F(EvacuationTest, ClimbersPairUpFromNodeSixTowardsTheCopter) {
  hero& h = add_hero({2, 0, 2});
  std::vector<victim*> chain;
  for (int i = 0; i < 3; ++i) chain.push_back(&add_victim({2, 0, 3.0f + static_cast<float>(i)}, true));
  add_point({2, 0, 2});
  start_playing();
  check_points();
  climb_to_the_question();
  // Victim-list order: the climber after the hero is the first of VICTIMS.
  std::vector<const obj*> climbers{h.OBJ.get()};
  for (const auto& v : game->cur_level.VICTIMS) climbers.push_back(v->OBJ.get());
  const size_t nodes[] = {6, 6, 5, 5};
  const float sides[] = {-1, 1, -1, 1};
  for (size_t k = 0; k < climbers.size(); ++k) {
    EXPECT_EQ(climbers[k]->rope_node.get(), heli->rope[nodes[k]].node.get()) << "climber " << k;
    EXPECT_FLOAT_EQ(climbers[k]->object()->local_scale().x, sides[k]) << "climber " << k;
  }
}

TEST_F(EvacuationTest, StayingCountsAndRemovesTheFollowersAndThePointStaysUsable) {
  hero& h = add_hero({2, 0, 2});
  // Held by reference: the victims who leave with the copter are destroyed.
  eng::Ref<victim> a = &add_victim({2, 0, 3}, true);
  eng::Ref<victim> b = &add_victim({2, 0, 4}, true);
  victim& late = add_victim({5, 0, 5}, false);
  Fobj& point = add_point({2, 0, 2});
  eng::Object* marker = world.create_object("sparkle", point.object()->child(0));
  start_playing();
  check_points();
  EXPECT_FALSE(marker->active_self());  // a point in use stops sparkling
  climb_to_the_question();
  ui->_confirm(-1);
  finish_queue();

  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(pl->saved_lvl_victims, 2);
  EXPECT_EQ(pl->evaq_victims, (std::vector<Vec3>{{2, 0, 3}, {2, 0, 4}}));
  EXPECT_EQ(ui->cur_group, "game_level");
  EXPECT_FALSE(h.OBJ->rope_node);
  EXPECT_TRUE(h.object()->active_self());
  EXPECT_NEAR(eng::distance(h.object()->position(), {2, 0, 2}), 0, 0.05f);
  EXPECT_FALSE(heli->object()->active_self());
  EXPECT_TRUE(marker->active_self());

  // A second evacuation counts only who follows now.
  late.find_hero = true;
  check_points();
  climb_to_the_question();
  EXPECT_EQ(pl->saved_lvl_victims, 3);
  EXPECT_EQ(pl->evaq_victims.back(), Vec3(5, 0, 5));
}

TEST_F(EvacuationTest, LeavingFinishesTheLevelOnceAndHoldsTheQueue) {
  hero& h = add_hero({2, 0, 2});
  add_victim({2, 0, 3}, true);
  add_point({2, 0, 2});
  start_playing();
  check_points();
  climb_to_the_question();
  ui->_confirm(1);
  ASSERT_TRUE(step_until([&] { return ui->cur_group == "fin_level_screen"; }));
  EXPECT_TRUE(game->cur_level.VICTIMS.empty());
  EXPECT_FALSE(h.object()->active_self());
  EXPECT_FALSE(heli->object()->active_self());
  EXPECT_FALSE(sound->is_playing());
  step(60);
  EXPECT_EQ(queued(), (std::vector<std::string>{"EV_start_evacuation"}));
  EXPECT_EQ(ui->history.back(), "fin_level_screen");  // the finish ran only once
  EXPECT_EQ(pl->saved_lvl_victims, 1);
}

TEST_F(EvacuationTest, HeroDyingWhileTheCopterComesEndsItWithoutEffect) {
  hero& h = add_hero({2, 0, 2});
  add_victim({2, 0, 3}, true);
  add_point({2, 0, 2});
  start_playing();
  check_points();
  step(10);
  ASSERT_LT(phase(), 0.5f);
  h.OBJ->life = 0;
  step();
  EXPECT_TRUE(queue->EVS.empty());
  EXPECT_EQ(pl->saved_lvl_victims, 0);
  EXPECT_EQ(game->cur_level.VICTIMS.size(), 1u);
  EXPECT_FALSE(heli->object()->active_self());
  EXPECT_FALSE(sound->is_playing());
}

TEST_F(EvacuationTest, AnAnswerGivenBeforeTheQuestionIsLost) {
  add_hero({2, 0, 2});
  add_point({2, 0, 2});
  start_playing();
  check_points();
  ASSERT_TRUE(step_until([&] { return phase() > 1.85f; }));
  ui->_confirm(3);  // seen for three frames, gone before the copter waits
  step(120);
  EXPECT_FLOAT_EQ(phase(), 2);
  EXPECT_EQ(ui->cur_group, "confirm_evacuation");
}

struct SoundCase : testing::Case {
  bool enabled;
  float volume_at_one;
};

class CopterSound : public EvacuationTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(CopterSound, RisesWithTheApproachUnlessSoundIsOff) {
  pl->enable_sound = GetParam().enabled;
  add_hero({2, 0, 2});
  add_point({2, 0, 2});
  start_playing();
  check_points();
  ASSERT_TRUE(step_until([&] { return phase() >= 1; }));
  EXPECT_TRUE(sound->is_playing());
  EXPECT_NEAR(sound->volume, GetParam().volume_at_one, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Evacuation, CopterSound,
                         ::testing::Values(SoundCase{{"sound on"}, true, 0.5f}, SoundCase{{"sound off"}, false, 0}),
                         testing::case_name);

TEST_F(EvacuationTest, RopeTrailsBehindTheCopterWithItsNodesHeldApart) {
  heli->object()->set_active(true);
  heli->object()->set_position({3, 0, 3});
  heli->reset();
  const Vec3 top = heli->rope[0].node->position();
  EXPECT_EQ(heli->rope[1].node->position(), top + Vec3(-0.25f, 0, -0.1f));
  EXPECT_EQ(heli->rope[2].node->position(), top + Vec3(0.25f, 0, -0.2f));
  EXPECT_FLOAT_EQ(heli->speed, 15);

  step(90);
  EXPECT_NEAR(heli->speed, 7.5f, 1e-3f);
  for (size_t i = 1; i < kRopeNodes; ++i) {
    const eng::Vec2 d = heli->rope[i - 1].pos2 - heli->rope[i].pos2;
    EXPECT_NEAR(d.length(), 0.7f, 1e-4f) << "node " << i;
    EXPECT_GT(d.y, 0.6f) << "node " << i << " trails behind";
    const eng::Object* segment = heli->rope[i].node->child(0);
    EXPECT_NEAR(segment->local_scale().z, 1.4f, 1e-3f);
    EXPECT_FLOAT_EQ(segment->position().y, 2.475f);
  }
  step(120);
  EXPECT_FLOAT_EQ(heli->speed, 5);
}

TEST_F(EvacuationTest, PauseGlidesTheCameraThenFinishesOnceAndHolds) {
  add_hero({2, 0, 2});
  start_playing();
  queue->add_EV_fin_level_after_pause({4, 0, 6});
  step();
  EXPECT_EQ(ui->cur_group, "");
  ASSERT_TRUE(step_until([&] { return ui->cur_group == "fin_level_screen"; }));
  EXPECT_NEAR(phase(), 1.5f, 0.02f);
  step(120);
  EXPECT_NEAR(phase(), 2, 0.02f);
  EXPECT_EQ(queued(), (std::vector<std::string>{"EV_fin_level_after_pause"}));
  EXPECT_NEAR(eng::distance(cam_root->position(), {4, 0, 6}), 0, 0.1f);
  EXPECT_EQ(ui->history.back(), "fin_level_screen");
}

// The real game on a store in a folder: levels are played with the keys, the
// question is answered by clicking its button.
class GameProcess {
 public:
  GameProcess(const std::string& data_dir, bool first_run) {
    app::open_store(world, data_dir);
    if (first_run) {
      // A player who has started the game before: no forced first level, no controls screen.
      world.store()->set_int("start_from_first_lvl", 0);
      world.store()->set_int("first_ask_control", 1);
      world.store()->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
    }
    app::load_game(world, GRIMSTEP_DATA_DIR);
    step_until([] { return G::NUI && G::NUI->cur_group == "main_menu" && G::EV->EVS.empty(); });
  }

  void step() { world.step(kFrame); }
  template <class Done>
  bool step_until(Done done, int frames = 1200) {
    for (int i = 0; i < frames && !done(); ++i) step();
    return done();
  }
  bool idle() const {
    const G& g = *G::GAME;
    return g.cur_level.lvl && g.prepare_level_request == 0 && g.first_end_phase == 0 && G::EV->EVS.empty();
  }

  void load(const std::string& level) {
    G::GAME->load_level(level);
    ASSERT_TRUE(step_until([&] { return G::GAME->cur_level.name == level && idle(); })) << level;
  }

  // The moves of an input script file of tests/data/play.
  // Plays a headless scenario's script on the loaded level, from the seed
  // its .json names, so that the enemies choose as they did when it was written.
  void play_script(const std::string& name, int64_t seed) {
    world.random().seed(seed);
    std::string text;
    ASSERT_TRUE(eng::read_file(std::string(GRIMSTEP_TEST_DATA) + "/play/" + name + ".txt", text));
    for (const app::InputCommand& c : app::parse_input_script(text, name)) {
      using Kind = app::InputCommand::Kind;
      if (c.kind == Kind::wait) {
        for (long n = 0; n < c.count; ++n) step();
      } else if (c.kind == Kind::press) {
        move(c.name, false);
      } else if (c.kind == Kind::tap) {
        click(G::Cam->world_to_screen({static_cast<float>(c.x), 0, static_cast<float>(c.z)}));
      }
    }
  }

  // One move, played until the turn is over when `settle`.
  void move(const std::string& action, bool settle = true) {
    world.input().set_action(action, true);
    step();
    world.input().set_action(action, false);
    if (!settle) return;
    step_until([&] { return G::EV->EVS.empty(); });
    for (int i = 0; i < 10; ++i) step();  // the steering takes the next press only a moment later
  }

  void click(eng::Vec2 at) {
    world.input().pointer_event(at, true);
    step();
    world.input().pointer_event(at, false);
    step();
  }

  // The first level's ending: the hero and the survivor fly out in the
  // parked copter, straight back to the menu.
  void ride_the_parked_copter() {
    ASSERT_TRUE(step_until([] { return G::NUI->cur_group == "main_menu" && G::EV->EVS.empty(); }))
        << G::NUI->cur_group;
  }

  // The copter has everyone on its rope; the player leaves with it.
  void leave_with_the_copter() {
    ASSERT_TRUE(step_until([] { return G::NUI->cur_group == "confirm_evacuation"; })) << G::NUI->cur_group;
    // The leave button sits left of the middle, low on a 1280 by 720 screen.
    click({470, 615});
    ASSERT_TRUE(step_until([] { return G::NUI->cur_group == "fin_level_screen"; })) << G::NUI->cur_group;
  }

  eng::World world;
};

int saved_victims(const player& pl, const std::string& level) {
  for (const player::_global_progress& p : pl.saved_npc)
    if (p.level == level) return p.count;
  return -1;
}

TEST(EvacuationPlay, WonLevelsAreKeptAcrossARestart) {
  eng::test_support::ScratchDir dir;
  int coins_after = 0;
  {
    GameProcess run(dir.root().string(), true);
    const int coins_before = G::decod(G::PL->coins);
    run.load("lvl_1");
    // Down, along the corridor to the coin's column, up for the coin, down
    // past the survivor in the corner and left onto the copter pad.
    for (const char* m : {"move_down", "move_right", "move_right", "move_right", "move_right", "move_right",
                          "move_right", "move_right", "move_up", "move_down", "move_down", "move_down",
                          "move_left", "move_left"})
      run.move(m);
    run.ride_the_parked_copter();
    EXPECT_EQ(G::decod(G::PL->coins), coins_before + 1);
    EXPECT_EQ(G::GAME->levels_group[0].cur_lvl, 2);

    run.load("lvl_5");
    run.play_script("lvl_5_lead_the_chain_past_the_slime", 42);
    ASSERT_EQ(G::GAME->cur_level.VICTIMS.size(), 2u);
    run.leave_with_the_copter();
    EXPECT_EQ(G::PL->saved_lvl_victims, 2);
    EXPECT_EQ(saved_victims(*G::PL, "lvl_5"), 2);
    coins_after = G::decod(G::PL->coins);
    EXPECT_EQ(run.world.store()->get_int("coins"), coins_after);
  }
  GameProcess restarted(dir.root().string(), false);
  EXPECT_EQ(G::decod(G::PL->coins), coins_after);
  EXPECT_EQ(saved_victims(*G::PL, "lvl_5"), 2);
  EXPECT_EQ(saved_victims(*G::PL, "lvl_1"), 1);
  EXPECT_EQ(G::GAME->levels_group[0].cur_lvl, 2);
  EXPECT_EQ(G::GAME->levels_group[0].victim_opened[4], 2);
}

}  // namespace
}  // namespace grimstep

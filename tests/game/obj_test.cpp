// Grid objects and floor objects played through their components: level
// registration, hits, burning, destruction, the box flight and rope, and the
// floor kinds that act on their own (mines, evacuation points, burning places).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/curve.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "game/actors/hero.h"
#include "game/core/game_signals.h"
#include "game/fx/AnimatedUV.h"
#include "game_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::GameWorld;

// Puts grid objects and floor objects into a small world, advances it in frames and checks
// positions, level lists, particle counts and sound. ObjTest prepares the effect emitters and a 6
// by 6 grid, and FobjTest reuses that setup for floor objects. Fields are filled while an object
// is being made, because registration depends on them. Other results are due only after a step, so
// the tests step the world after destroying something and before reading the lists again.
void expect_near(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class ObjTest : public GameWorld {
 protected:
  void SetUp() override {
    eng::Object* pool = world.create_object("effects");
    for (const char* name : {"burning", "burning_glow", "burning_place_fire", "blood", "trail"}) {
      auto* e = world.create_object(name, pool)->add_component<eng::ParticleEmitter>();
      e->lifetime = 1e6f;  // every particle ever emitted stays countable
      e->max_particles = 1 << 20;
    }
    game = &make_game([&](G& g) { g.effects_pool = pool; });
    game->resize_grid(6, 6);
  }

  eng::ParticleEmitter& effect(const char* name) {
    return *eng::ParticleEmitter::find(world, name);
  }
  // Counts the particles still alive, which equals the number emitted only because SetUp gives
  // them a lifetime no test outlasts.
  size_t emitted(const char* name) { return effect(name).particles().size(); }

  // A grid object of the kind `name` standing on its cell at pos.
  obj& place(const std::string& name, Vec3 pos, const std::function<void(obj&)>& fill = {}) {
    // The name is set before fill runs, so fill can still override it. Registration reads fields
    // such as bang_on_death and npc, so they belong in fill rather than in code after place()
    // returns.
    obj& o = make<obj>(name, pos, [&](obj& x) {
      x.name = name;
      if (fill) fill(x);
    });
    o.pos2(pos);
    return o;
  }

  // Returns a reference, so tests that write flags through it change the running level itself.
  G::_level& lv() { return game->cur_level; }
  G* game = nullptr;
};

TEST_F(ObjTest, OnlyThingsThatTakePartInTurnsEnterOBJS) {
  // Everything off: a wall piece or a decoration.
  const auto inert = [](obj& o) {
    o.life_enable = o.burnable = o.moveable = o.velocable = false;
    o.npc = 0;
  };
  // Each entry switches on a single property, so an object that enters OBJS shows that this
  // property alone is enough. Both signs of npc count; only 0 keeps an object out.
  const std::vector<std::function<void(obj&)>> one_reason = {
      [](obj& o) { o.life_enable = true; }, [](obj& o) { o.burnable = true; },
      [](obj& o) { o.moveable = true; },    [](obj& o) { o.velocable = true; },
      [](obj& o) { o.npc = -1; },           [](obj& o) { o.npc = 1; },
  };
  obj& decoration = place("decor", {0, 0, 0}, inert);
  std::vector<obj*> takers;
  for (const auto& reason : one_reason)
    takers.push_back(&place("taker", {1, 0, 1}, [&](obj& o) {
      // inert has to run first, or it would wipe out the one reason just set.
      inert(o);
      reason(o);
    }));
  step();
  EXPECT_FALSE(eng::contains(lv().OBJS, &decoration));
  for (obj* o : takers) EXPECT_TRUE(eng::contains(lv().OBJS, o));
  EXPECT_EQ(lv().OBJS.size(), takers.size());

  // Adding an object that is already listed must not create a second entry: the count stays at
  // six.
  takers.front()->add_to_G_OBJS();
  EXPECT_EQ(lv().OBJS.size(), takers.size());
}

TEST_F(ObjTest, Pos2RecordsTheMoveAndKeepsVstartWhenAsked) {
  obj& keeper = place("box", {1, 0, 1}, [](obj& o) { o.ignoreVstart = true; });
  obj& plain = place("box", {2, 0, 2});
  // A value that matches neither the old cell nor the new one, so any write to Vstart by pos2
  // would show.
  keeper.Vstart = {5, 0, 5};
  keeper.pos2({3, 0, 1});
  plain.pos2({3, 0, 2});

  EXPECT_EQ(keeper.Vstart, Vec3(5, 0, 5));
  EXPECT_EQ(plain.Vstart, Vec3(3, 0, 2));
  // With or without ignoreVstart, both ends of the move are the new cell, the object already
  // stands there and the grid finds it there.
  for (obj* o : {&keeper, &plain}) {
    EXPECT_EQ(o->Vfrom, o->Vto);
    EXPECT_EQ(o->object()->position(), o->Vto);
    EXPECT_EQ(game->get_obj(o->Vto), o);
  }
}

TEST_F(ObjTest, TwoHitsWithinATenthOfASecondStayRedUntilATenthAfterTheSecond) {
  constexpr float kStep = 0.02f;
  // Gives a door a renderer to tint. Both doors name the same material, which is what lets the
  // last check tell a tint on one object from a tint on the shared material.
  const auto with_mesh = [&](obj& o) {
    eng::Object* mesh = o.object()->child_count() ? o.object()->child(0) : nullptr;
    if (!mesh) {
      auto m = world.make_detached("mesh");
      m->add_component<eng::Renderer>()->material = "door";
      mesh = m.get();
      world.add_detached_child(o.object(), std::move(m));
    }
    o.hit_meshs = {mesh->get_component<eng::Renderer>()};
  };
  obj& door = place("door", {1, 0, 1}, with_mesh);
  obj& other_door = place("door", {2, 0, 1}, with_mesh);
  const auto tint = [](obj& o) {
    return o.hit_meshs.front()->shared_material()->colour(eng::Material::kTint);
  };
  const eng::Color red{1, 0, 0, 1};
  step(1, kStep);
  const eng::Color normal = tint(door);  // as it stood before the first hit

  door.substract_life(1);
  step(3, kStep);
  door.substract_life(1);
  step(4, kStep);  // 0.14 s after the first hit, 0.08 s after the second
  // A tint timed from the first hit alone would have ended at 0.10 s, so red at 0.14 s shows that
  // the second hit extended it.
  EXPECT_EQ(tint(door), red);
  // Three more steps make 0.14 s since the second hit, past the tenth of a second.
  step(3, kStep);
  EXPECT_EQ(tint(door), normal);
  EXPECT_EQ(door.life, -1);
  // The tint belongs to the hit object, not to every user of its material.
  EXPECT_NE(tint(other_door), red);
}

TEST_F(ObjTest, BurningObjectGivesOffFireInAboutAQuarterOfTheFrames) {
  constexpr int kFrames = 2400;
  obj& torch = place("ene", {2, 0, 3}, [](obj& o) { o.burning = true; });
  // An object of the same kind that does not burn; it must add no fire and must not draw the
  // emitter to its own cell.
  place("ene", {3, 0, 3});
  step(kFrames);
  // Emission is random, so the counts get a margin: 2400 / 4 = 600 give or take 100, and 2400 / 6
  // = 400 give or take 80. With independent draws the standard deviations would be about 21 and
  // 18, so a chance failure is very unlikely.
  EXPECT_NEAR(static_cast<double>(emitted("burning")), kFrames / 4.0, 100);
  EXPECT_NEAR(static_cast<double>(emitted("burning_glow")), kFrames / 6.0, 80);
  expect_near(effect("burning").object()->position(), torch.object()->position() + Vec3(0.05f, 1, 0.3f));

  // The flag is read while the object lives, so clearing it stops the fire without destroying
  // anything.
  torch.burning = false;
  const size_t before = emitted("burning") + emitted("burning_glow");
  step(120);
  EXPECT_EQ(emitted("burning") + emitted("burning_glow"), before);
}

TEST_F(ObjTest, ADoorDestroyedByAnyMeansLetsTheHeroThrough) {
  hero& h = make<hero>("hero", {0, 0, 0});
  lv().heroS = &h;
  struct Case {
    const char* how;
    std::function<void(obj&)> destroy;
  };
  // The door goes with its life untouched, with its life at 0, and as part of a larger tree. The
  // hero must be told in each case, so the notice cannot depend on life or on the door being
  // destroyed directly.
  const Case cases[] = {
      {"destroyed", [&](obj& o) { world.destroy(o.object()); }},
      {"killed", [&](obj& o) { o.life = 0; world.destroy(o.object()); }},
      {"taken with its parent", [&](obj& o) { world.destroy(o.object()->parent()); }},
  };
  for (const Case& c : cases) {
    // Cleared for each case, or the first success would hide a later failure.
    h.hit_door = false;
    eng::Object* room = world.create_object("room");
    obj& door = make<obj>("door", {1, 0, 1}, [](obj& o) { o.hero_hit_door = true; }, room);
    make<obj>("crate", {2, 0, 1}, {}, room);
    step();
    c.destroy(door);
    step();
    EXPECT_TRUE(h.hit_door) << c.how;
  }
}

TEST_F(ObjTest, DyingFiresItsEffectsAndSoundButRemovalWithoutDeathDoesNot) {
  world.audio().add({"splat", 1.0f, ""});
  auto* channel = world.create_object("channel")->add_component<eng::AudioSource>();
  // With a single channel in the list, the sound can only be looked for there.
  game->audio.Asource = {channel};
  const auto gory = [](obj& o) {
    o.dead_effect = "blood";
    o.dead_effect_count = 5;
    o.dead_effect_y = -0.5f;
    o.dead_trail = "trail";
    o.shake_cam_on_death = true;
    o.dead_effect_sound = "splat";
  };

  obj& picked = place("coin", {1, 0, 1}, gory);
  step();
  // Life is left as it was, which is what marks this as a removal and not a death.
  world.destroy(picked.object());
  step();
  EXPECT_EQ(emitted("blood") + emitted("trail"), 0u);
  EXPECT_EQ(game->cam_shake, 0);
  EXPECT_FALSE(channel->is_playing());

  obj& victim = place("ene", {3, 0, 2}, gory);
  step();
  // Life at 0 when the object is destroyed is what turns the removal into a death with effects.
  victim.life = 0;
  world.destroy(victim.object());
  step();
  EXPECT_EQ(emitted("blood"), 5u);
  EXPECT_EQ(emitted("trail"), 1u);
  // The victim stands at y 0, so the blood appears at dead_effect_y, -0.5, while the trail lies
  // lower, at -1.75.
  expect_near(effect("blood").object()->position(), {3, -0.5f, 2});
  expect_near(effect("trail").object()->position(), {3, -1.75f, 2});
  EXPECT_EQ(game->cam_shake, 1);
  EXPECT_TRUE(channel->is_playing());
  EXPECT_EQ(channel->clip, "splat");
}

TEST_F(ObjTest, RegistersWhenCreatedAndLeavesEveryListWhenDestroyed) {
  // Lowered beforehand, so finding it raised proves that registering the barrel raised it.
  lv().XEV_ALL_BNG_ON_DEATH = false;
  obj& barrel = place("barrel", {1, 0, 1}, [](obj& o) { o.bang_on_death = true; });
  obj& eye = place("ene", {2, 0, 1}, [](obj& o) {
    o.eye_poison = true;
    o.npc = -1;
  });
  obj& victim = place("victim", {3, 0, 1}, [](obj& o) { o.npc = 1; });
  // Checked before any step: these lists must be right as soon as the objects are made, whereas
  // OBJS is checked after one.
  EXPECT_TRUE(lv().XEV_ALL_BNG_ON_DEATH);
  EXPECT_EQ(lv().ALL_OBJS.size(), 3u);
  EXPECT_TRUE(eng::contains(lv().ALL_BNG_ON_DEATH, &barrel));
  EXPECT_TRUE(eng::contains(lv().ENES_EYE, &eye));
  // Only the victim, with npc 1, is a target; the eye with npc -1 is not.
  EXPECT_EQ(lv().ENE_TARGETS.size(), 1u);
  EXPECT_TRUE(eng::contains(lv().ENE_TARGETS, &victim));
  step();
  EXPECT_EQ(lv().OBJS.size(), 3u);

  for (obj* o : {&barrel, &eye, &victim}) world.destroy(o->object());
  step();
  EXPECT_FALSE(lv().XEV_ALL_BNG_ON_DEATH);
  for (const auto* list : {&lv().ALL_OBJS, &lv().OBJS, &lv().ALL_BNG_ON_DEATH, &lv().ENES_EYE,
                           &lv().ENE_TARGETS})
    EXPECT_TRUE(list->empty());
  // The cells keep their own lists, which must let go of the objects as well.
  for (float x : {1.f, 2.f, 3.f}) EXPECT_TRUE(game->cell({x, 0, 1})->objs.empty());
}

TEST_F(ObjTest, WobbleSettlesAtScaleOne) {
  obj& hero = place("hero", {1, 0, 1}, [&](obj& o) {
    o.switch_stretch = 1;
    world.add_detached_child(o.object(), world.make_detached("body"));
  });
  // The wobble scales the child, not the object itself, so the test needs a body to look at.
  eng::Object* body = hero.object()->child(0);
  step();
  EXPECT_NE(body->local_scale(), Vec3(1, 1, 1));
  step(18);  // 0.3 s in all
  EXPECT_EQ(hero.switch_stretch, 0);
  expect_near(body->local_scale(), {1, 1, 1});
}

TEST_F(ObjTest, FlightOutOfABoxFollowsTheCurveAndLandsOnVto) {
  // The curve doubles its input, which makes the height easy to work out from the phase.
  game->curves.phase_obj_from_box = eng::Curve::linear({{0, 0}, {1, 2}});
  obj& coin = place("coin", {1, 0, 1}, [&](obj& o) {
    auto body = world.make_detached("body");
    body->set_active(false);
    world.add_detached_child(o.object(), std::move(body));
  });
  step();
  coin.phase_obj_from_box = 0.5f;
  step(1, 0.1f);
  EXPECT_TRUE(coin.object()->child(0)->active_self());
  // The phase falls by 1.2 per second: 0.5 - 0.12 = 0.38 after 0.1 s. The curve turns that into a
  // height of 0.76, and z is as far from its landing place, 1 + 0.76 = 1.76.
  EXPECT_NEAR(coin.phase_obj_from_box, 0.38f, 1e-5f);
  expect_near(coin.object()->position(), {1, 0.76f, 1.76f});
  // Four steps of 0.12 use up the remaining 0.38, so ten are ample; the phase must stop at exactly
  // 0 and not go negative.
  step(10, 0.1f);
  EXPECT_EQ(coin.phase_obj_from_box, 0);
  expect_near(coin.object()->position(), {1, 0, 1});
}

TEST_F(ObjTest, HangingObjectFollowsItsRopeNode) {
  eng::Object* hook = world.create_object("rope_end");
  hook->set_local_position({2, 3, 4});
  hook->set_local_rotation({0, 90, 0});
  obj& victim = place("victim", {0, 0, 0}, [&](obj& o) {
    o.rope_node = hook;
    o.rope_node_offset = {0, 0.5f, 0};
  });
  victim.object()->set_local_scale({-1, 1, 2});
  step();
  // The last 0.5 in y is rope_node_offset, added on top of the fixed shifts from the hook. With
  // the mirrored x scale set above, the expected angle is the hook's 90 degrees with its sign
  // turned.
  expect_near(victim.object()->position(), {2 - 0.3f, 3 + 0.2f + 0.25f + 0.5f, 4});
  EXPECT_NEAR(victim.object()->local_rotation().y, -90, 1e-3f);
}

class FobjTest : public ObjTest {};

TEST_F(FobjTest, StartRegistersByKindAndDestructionLeaves) {
  struct Case {
    const char* kind;
    // A pointer to the level's list for this kind, so that one loop can check them all.
    std::vector<eng::Ref<Fobj>> G::_level::*list;
  };
  const Case cases[] = {{"broken_place", &G::_level::BROKEN_PLACE},
                        {"battery_place", &G::_level::BATTERYPS},
                        {"charging_place", &G::_level::CHARGINGPS},
                        {"mine", &G::_level::MINES},
                        {"burning_place", &G::_level::BURNING_PLACE}};
  for (const Case& c : cases) {
    Fobj& f = make<Fobj>(c.kind, {2, 0, 2}, [&](Fobj& x) { x.name = c.kind; });
    game->grid_add_Fobj({2, 0, 2}, &f);
    step();
    EXPECT_TRUE(eng::contains(lv().*c.list, &f)) << c.kind;
    // Exactly one entry also shows that the floor object of the previous round has left.
    EXPECT_EQ(lv().FOBJS.size(), 1u) << c.kind;
    world.destroy(f.object());
    step();
    EXPECT_TRUE((lv().*c.list).empty()) << c.kind;
    EXPECT_TRUE(lv().FOBJS.empty()) << c.kind;
    EXPECT_EQ(game->get_Fobj({2, 0, 2}), nullptr) << c.kind;
  }
}

TEST_F(FobjTest, MinesFlagGoesFalseWithTheLastMine) {
  const auto mine = [](Fobj& f) { f.name = "mine"; };
  Fobj& first = make<Fobj>("mine", {1, 0, 1}, mine);
  Fobj& second = make<Fobj>("mine", {2, 0, 1}, mine);
  // Lowered after both mines are made, so only their start in the next step can raise it again.
  lv().XEV_MINES = false;
  step();
  EXPECT_TRUE(lv().XEV_MINES);

  world.destroy(first.object());
  step();
  EXPECT_TRUE(lv().XEV_MINES);
  world.destroy(second.object());
  step();
  EXPECT_FALSE(lv().XEV_MINES);
}

TEST_F(FobjTest, AMineThatStartsVisibleShowsItsTriggerMesh) {
  std::vector<Fobj*> shown;
  // Subscribed before the mines exist and held until the test ends, so no signal is missed.
  const subscription shows =
      signals().visible_mine_registered.subscribe([&](Fobj& f) { shown.push_back(&f); });
  Fobj& visible = make<Fobj>("mine", {1, 0, 1}, [](Fobj& f) {
    f.name = "mine";
    f.phaseL = 1;
  });
  make<Fobj>("mine", {2, 0, 1}, [](Fobj& f) { f.name = "mine"; });
  step();
  EXPECT_EQ(shown, std::vector<Fobj*>{&visible});
}

TEST_F(FobjTest, EvacuationPointWithoutTargetsShowsItsChildFiveFramesAfterStart) {
  // Targets will hold a reference to an object that is already destroyed, which must count as no
  // target at all.
  eng::Ref<eng::Object> gone_enemy = world.create_object("boss");
  world.destroy(gone_enemy.get());
  step();
  Fobj& point = make<Fobj>("evacuation_point", {3, 0, 3}, [&](Fobj& f) {
    f.name = "evacuation_point";
    f.Targets = {gone_enemy};
    world.add_detached_child(f.object(), world.make_detached("sign"));
  });
  eng::Object* sign = point.object()->child(0);
  // Frames one to four keep the sign hidden; the step after the loop is the fifth.
  for (int frame = 1; frame <= 4; ++frame) {
    step();
    EXPECT_FALSE(sign->active_self()) << frame;
  }
  step();
  EXPECT_TRUE(sign->active_self());
  EXPECT_TRUE(point.Targets.empty());
}

TEST_F(FobjTest, EvacuationPointWithTargetsHidesUntilTheyAreGone) {
  eng::Object* enemy = world.create_object("enemy");
  Fobj& point = make<Fobj>("evacuation_point", {3, 0, 3}, [&](Fobj& f) {
    f.name = "evacuation_point";
    f.Targets = {enemy};
    world.add_detached_child(f.object(), world.make_detached("sign"));
  });
  // Twice the five frames after which a point without targets shows its child.
  step(10);
  EXPECT_FALSE(point.object()->active_self());
  // The point itself is switched off, and the child keeps its own flag, since active_self does not
  // look at parents.
  EXPECT_TRUE(point.object()->child(0)->active_self());
}

TEST_F(FobjTest, LitBurningPlaceSpitsFireEverySixFrames) {
  eng::Object* keeper = world.create_object("lamp");
  const auto place_fire = [&](bool lit) {
    // Captures by copy, because the returned function is called after place_fire has ended and its
    // parameter is gone.
    return [lit, keeper](Fobj& f) {
      f.name = "burning_place";
      f.object()->add_component<AnimatedUV>();
      if (lit) f.Targets = {keeper};
    };
  };
  Fobj& lit = make<Fobj>("burning_place", {1, 0, 2}, place_fire(true));
  Fobj& dark = make<Fobj>("burning_place", {4, 0, 2}, place_fire(false));
  // One particle every six frames gives 60 / 6 = 10.
  step(60);
  ASSERT_TRUE(lit.AUV);
  EXPECT_EQ(lit.AUV->frame, 2);
  EXPECT_EQ(dark.AUV->frame, 1);
  EXPECT_EQ(emitted("burning_place_fire"), 10u);  // all from the lit place
  expect_near(effect("burning_place_fire").object()->position(), {1, 0.1f, 2});

  // The emitter is shared, so its position tells who fired last: one more particle and x at 4 mean
  // the dark place did.
  dark.AUV->setframe(2);  // lit by a later event: fire comes on the next frame
  step();
  EXPECT_EQ(emitted("burning_place_fire"), 11u);
  expect_near(effect("burning_place_fire").object()->position(), {4, 0.1f, 2});
}

}  // namespace
}  // namespace grimstep

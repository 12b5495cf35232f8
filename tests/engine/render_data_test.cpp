// What the front end reads to draw and play: shared materials, particle
// bursts, sound channels keeping time, and the camera's view of the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/platform.h"
#include "engine/png.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/render_types.h"
#include "engine/world.h"

namespace {

using namespace eng;

constexpr float kFrame = 1 / 60.f;

// This overload compares positions in world units; the Vec2 one below compares screen pixels,
// hence its looser default tolerance.
void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

void expect_near(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// Advances in n separate steps, since one long step of n * dt need not give the same result.
void steps(World& w, int n, float dt = kFrame) {
  for (int i = 0; i < n; ++i) w.step(dt);
}

// ---- materials

TEST(Materials, RenderersNamingOneMaterialShareIt) {
  World world;
  auto* a = world.create_object("floor_a")->add_component<Renderer>();
  a->set_material("floor");
  auto* b = world.create_object("floor_b")->add_component<Renderer>();
  b->set_material("floor");
  ASSERT_NE(a->shared_material(), nullptr);
  EXPECT_EQ(a->shared_material(), b->shared_material());
  EXPECT_EQ(a->shared_material()->colour(), (Color{1, 1, 1, 1}));  // new materials are white

  // The change is made through the library and read through a renderer, which shows that the
  // renderer holds the shared material and not a copy.
  world.materials().get("floor")->set_colour(Material::kColour, {0.5f, 0, 0, 1});
  EXPECT_EQ(b->shared_material()->colour(), (Color{0.5f, 0, 0, 1}));
  EXPECT_FALSE(b->shared_material()->has_colour(Material::kTint));

  // Renaming points this one renderer at another material; the floor material and its other user
  // are left alone.
  b->set_material("wall");
  EXPECT_EQ(b->shared_material(), world.materials().get("wall"));
  EXPECT_NE(a->shared_material(), b->shared_material());
}

TEST(Materials, ContentRenderersResolveTheirMaterialWhenCreated) {
  World world;
  auto tree = world.make_detached("torch");
  // The pointer stays usable after the adopt below, which takes over the tree without recreating
  // its components.
  auto* r = tree->add_component<Renderer>();
  // Sets the plain field, as loaded content would, instead of calling set_material. The name is
  // looked up when the object joins the world.
  r->material = "flame";
  EXPECT_EQ(r->shared_material(), nullptr);  // not created yet
  world.adopt(std::move(tree), nullptr);
  EXPECT_EQ(r->shared_material(), world.materials().get("flame"));

  // An empty name means no material; it must not create a library entry called "".
  auto* bare = world.create_object("bare")->add_component<Renderer>();
  EXPECT_EQ(bare->shared_material(), nullptr);
  EXPECT_EQ(world.materials().get(""), nullptr);
}

TEST(Materials, LibraryListsNamesAndKeepsGlobals) {
  MaterialLibrary lib;
  // Looking up a name must not create it, or "x" would turn up in the list of names below.
  EXPECT_EQ(lib.get("x"), nullptr);
  Material& first = lib.get_or_create("water");
  lib.get_or_create("grass");
  // References handed out earlier must survive later additions, because renderers keep pointers to
  // their materials.
  EXPECT_EQ(&lib.get_or_create("water"), &first);
  EXPECT_EQ(first.name, "water");
  // Names come back sorted, not in the order they were made: water was created first.
  EXPECT_EQ(lib.names(), (std::vector<std::string>{"grass", "water"}));

  // A global that was never set reads as zero, and setting it again replaces the value.
  EXPECT_EQ(lib.global("_Fade"), 0.0f);
  lib.set_global("_Fade", 0.25f);
  lib.set_global("_Fade", 0.75f);
  EXPECT_EQ(lib.global("_Fade"), 0.75f);
}

// ---- particles

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object* o = world.create_object("sparks");
    o->set_position({1, 2, 3});
    emitter = o->add_component<ParticleEmitter>();
    // Equal limits leave no randomness in the speed, so distances can be checked exactly. With a
    // lifetime of 1, a particle's age is also the fraction of its life that has passed.
    emitter->speed_min = emitter->speed_max = 2;
    emitter->lifetime = 1;
    world.step(kFrame);  // started
  }
  World world;
  ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleTest, AStreamEmitsAtItsRateWhileActive) {
  emitter->rate = 4;
  // Long enough that none expires during the test, so the count equals what was emitted: 150
  // frames are 2.5 seconds, times 4 per second gives 10.
  emitter->lifetime = 100;
  for (int i = 0; i < 150; ++i) world.step(kFrame);  // 2.5 s
  EXPECT_EQ(emitter->particles().size(), 10u);
  emitter->object()->set_active(false);
  // At 4 per second an active emitter would have gone from 10 to 14 here.
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  emitter->object()->set_active(true);
  EXPECT_EQ(emitter->particles().size(), 10u);  // nothing owed for the hidden second
}

TEST_F(ParticleTest, BurstLeavesTheEmitterAndAges) {
  emitter->emit(20);
  ASSERT_EQ(emitter->particles().size(), 20u);
  for (const Particle& p : emitter->particles()) expect_near(p.position, {1, 2, 3});

  // Speed 2 for a quarter of a second carries each particle 0.5 units, whichever way it was sent.
  world.step(0.25f);
  for (const Particle& p : emitter->particles()) {
    EXPECT_FLOAT_EQ(p.age, 0.25f);
    EXPECT_NEAR(distance(p.position, {1, 2, 3}), 0.5f, 1e-4f);  // every way at the same speed
  }
  EXPECT_EQ(emitter->colour_of(emitter->particles()[0]),
            lerp(emitter->start_colour, emitter->end_colour, 0.25f));

  // They stay where they were sent when the emitter moves on.
  const Vec3 before = emitter->particles()[0].position;
  emitter->object()->set_position({10, 0, 10});
  // Particles follow scaled game time, unlike the sounds tested further down.
  world.time().scale = 0;
  world.step(0.25f);
  expect_near(emitter->particles()[0].position, before);  // paused game, frozen effect
  world.time().scale = 1;
  // The steps are quarters and halves, which floats hold exactly. The age is therefore exactly 1
  // after the last step, and a particle is gone as soon as its age reaches its lifetime.
  world.step(0.5f);
  EXPECT_EQ(emitter->particles().size(), 20u);  // age 0.75
  world.step(0.25f);
  EXPECT_TRUE(emitter->particles().empty());
}

// A sprite particle plays its sheet's columns over its life on the row it
// drew at birth, grows by `growth` and holds its start colour until
// `fade_start`.
TEST_F(ParticleTest, ASpriteParticlePlaysItsFramesGrowsAndFadesLate) {
  emitter->frames = 4;
  emitter->variants = 3;
  emitter->size = 0.5f;
  emitter->growth = 2;
  emitter->fade_start = 0.5f;
  // Enough particles that an even draw would hardly ever miss one of the three rows.
  emitter->emit(60);
  std::set<int> rows;
  for (const Particle& p : emitter->particles()) rows.insert(p.variant);
  EXPECT_EQ(rows, (std::set<int>{0, 1, 2}));

  struct Case {
    float age;
    int frame;
    float size;
    float blend;  // from the start colour to the end colour
  };
  // At age 0.3 the frame is 0.3 * 4 = 1.2, cut to 1, and the size is 0.5 * (1 + 0.3) = 0.65, on
  // its way to twice the start size. At 0.75 the fade has covered (0.75 - 0.5) / (1 - 0.5) = 0.5
  // of its range. The 0.99 row checks that the last frame holds until the end.
  for (const Case& c : {Case{0, 0, 0.5f, 0}, Case{0.3f, 1, 0.65f, 0}, Case{0.5f, 2, 0.75f, 0},
                        Case{0.75f, 3, 0.875f, 0.5f}, Case{0.99f, 3, 0.995f, 0.98f}}) {
    SCOPED_TRACE(c.age);
    // Built by hand: frame, size and colour depend on the particle's age and the emitter's
    // settings, not on how the particle was emitted.
    const Particle p{{}, {}, c.age, 0};
    EXPECT_EQ(emitter->frame_of(p), c.frame);
    EXPECT_NEAR(emitter->size_of(p), c.size, 1e-5f);
    const Color expected = lerp(emitter->start_colour, emitter->end_colour, c.blend);
    EXPECT_NEAR(emitter->colour_of(p).a, expected.a, 1e-5f);
  }
}

TEST_F(ParticleTest, SpreadAndGravityShapeTheFlight) {
  // Deliberately not of unit length: the speeds below must still lie between 1 and 3, so the
  // direction is normalised before use.
  emitter->direction = {0, 0, 5};
  emitter->spread = 30;
  emitter->speed_min = 1;
  emitter->speed_max = 3;
  emitter->emit(200);
  // The spread is the angle to either side of the direction, not the full width of the cone. With
  // the direction along z, velocity.z / speed is the cosine of that angle and must be at least cos
  // 30, about 0.866.
  const float min_cos = std::cos(30 * std::numbers::pi_v<float> / 180);
  for (const Particle& p : emitter->particles()) {
    const float speed = p.velocity.length();
    ASSERT_GE(speed, 1 - 1e-4f);
    ASSERT_LE(speed, 3 + 1e-4f);
    ASSERT_GE(p.velocity.z / speed, min_cos - 1e-4f);
  }
  // Existing particles keep the velocities they were born with, and index 0 below has to be the
  // newly emitted one.
  emitter->clear();
  emitter->spread = 0;
  emitter->direction = {1, 0, 0};
  emitter->gravity = 4;
  emitter->speed_min = emitter->speed_max = 2;
  emitter->emit(1);
  // Gravity pulls down: 4 * 0.5 gives a velocity of -2. Along x the particle goes from 1 to 1 + 2
  // * 0.5 = 2. For y the test asks just for a drop below the start height of 2, as the exact fall
  // depends on how a step is integrated.
  world.step(0.5f);
  const Particle& p = emitter->particles()[0];
  EXPECT_NEAR(p.velocity.y, -2, 1e-4f);
  EXPECT_NEAR(p.position.x, 2, 1e-4f);
  EXPECT_LT(p.position.y, 2);
}

TEST_F(ParticleTest, CapClearAndOwnRandomness) {
  emitter->max_particles = 8;
  emitter->emit(5);
  // Adds 3 of the 5 asked for, since the cap is 8; the particles already in flight stay.
  emitter->emit(5);
  EXPECT_EQ(emitter->particles().size(), 8u);
  // A negative count is ignored and removes nothing.
  emitter->emit(-3);
  EXPECT_EQ(emitter->particles().size(), 8u);
  emitter->clear();
  EXPECT_TRUE(emitter->particles().empty());

  // Effects never move the game's own sequence.
  Random untouched;
  // Both generators start from the default seed. One draw by the bursts above from the world's
  // generator would put the two out of step.
  EXPECT_EQ(world.random().next_u32(), untouched.next_u32());

  EXPECT_EQ(ParticleEmitter::find(world, "sparks"), emitter);
  EXPECT_EQ(ParticleEmitter::find(world, "smoke"), nullptr);
}

// ---- audio

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Half a second long; the times expected in the tests below are derived from this length.
    world.audio().add({"step", 0.5f, "sounds/step.ogg"});
    source = world.create_object("feet")->add_component<AudioSource>();
    source->clip = "step";
    world.step(kFrame);
  }
  World world;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlaysOnRealTimeTimesPitchAndStopsAtTheEnd) {
  EXPECT_FALSE(source->is_playing());
  source->play();
  EXPECT_TRUE(source->is_playing());
  EXPECT_EQ(source->play_count(), 1);
  world.time().scale = 0;  // a paused game still hears its sounds
  // Six frames are 0.1 seconds of real time. At pitch 2 the next six add 0.2, and five more add
  // 0.1667, giving 0.4667; one further frame reaches the clip's 0.5 seconds and ends it.
  steps(world, 6);
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  source->pitch = 2;
  steps(world, 6);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  steps(world, 5);
  EXPECT_NEAR(source->time(), 0.4666f, 1e-3f);
  EXPECT_TRUE(source->is_playing());
  steps(world, 1);
  EXPECT_FALSE(source->is_playing());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, LoopingWrapsAndPlayRestarts) {
  source->loop = true;
  source->play();
  // Three steps of 0.2 make 0.6, which wraps past the 0.5 length to 0.1.
  steps(world, 3, 0.2f);
  EXPECT_TRUE(source->is_playing());
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  // The source is playing before and after this call, so is_playing cannot reveal the restart; the
  // growing play_count can.
  source->play();  // a restart the front end can tell apart
  EXPECT_EQ(source->play_count(), 2);
  EXPECT_EQ(source->time(), 0.0f);
  steps(world, 1, 0.2f);
  source->stop();
  EXPECT_FALSE(source->is_playing());
  EXPECT_EQ(source->time(), 0.0f);
  // A stopped source must not go on counting time.
  steps(world, 1, 0.2f);
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, UnknownClipsAndHiddenSourcesStaySilent) {
  source->clip = "missing";
  source->play();
  EXPECT_FALSE(source->is_playing());
  // A play that could not start is not counted, so a front end watching the number has nothing to
  // react to.
  EXPECT_EQ(source->play_count(), 0);

  source->clip = "step";
  source->play();
  // Hiding the object silences its source without a call to stop.
  source->object()->set_active(false);
  EXPECT_FALSE(source->is_playing());

  auto* music = world.create_object("music")->add_component<AudioSource>();
  // Added after the source was created: the clip name is resolved late enough for this, and
  // play_on_start takes effect in the step below.
  world.audio().add({"theme", 60, "music/theme.ogg"});
  music->clip = "theme";
  music->play_on_start = true;
  world.step(kFrame);
  EXPECT_TRUE(music->is_playing());
  EXPECT_EQ(music->resolved_clip(), world.audio().find("theme"));
}

TEST(AudioLibrary, ReplacingAClipKeepsItsAddress) {
  AudioLibrary lib;
  const AudioClip& first = lib.add({"hit", 0.2f, "a.ogg"});
  lib.add({"boom", 1, "b.ogg"});
  // Same name, new content: the entry is overwritten in place, so a pointer to the clip held
  // elsewhere stays good and sees the new length.
  const AudioClip& again = lib.add({"hit", 0.3f, "c.ogg"});
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(lib.find("hit")->length, 0.3f);
  EXPECT_EQ(lib.find("miss"), nullptr);
  EXPECT_EQ(lib.names(), (std::vector<std::string>{"boom", "hit"}));
}

// ---- camera

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.screen().width = 1280;
    world.screen().height = 720;
    Object* o = world.create_object("camera");
    o->set_position({2, 10, 3});
    camera = o->add_component<Camera>();
    // The view height is in world units: 720 pixels over 12 units give the 60.
    camera->view_height = 12;  // 60 pixels per unit
    camera->tilt = 20;
  }
  // Creates the object at the top level, so the position given is also its world position.
  SphereCollider* sphere(const std::string& name, Vec3 at, float radius = 0.5f) {
    auto* s = world.create_object(name)->add_component<SphereCollider>();
    s->object()->set_position(at);
    s->radius = radius;
    return s;
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, GroundUnderTheCameraIsTheScreenCentre) {
  const float a = 20 * std::numbers::pi_v<float> / 180;
  struct Case {
    Vec3 world;
    Vec2 screen;
  };
  // Screen y grows downwards. The centre shows the ground straight below the camera, not the spot
  // its tilted axis would hit from height 10, near z = 6.64. For (-4, 0, -3) the offsets are -6 in
  // x and z: 640 - 360 = 280 across, and 360 + 360 * 0.94, about 698, down.
  const std::vector<Case> cases = {
      {{2, 0, 3}, {640, 360}},
      {{3, 0, 3}, {700, 360}},                     // x runs right
      {{2, 0, 4}, {640, 360 - 60 * std::cos(a)}},  // z runs up, foreshortened
      {{2, 1, 3}, {640, 360 - 60 * std::sin(a)}},  // height lifts
      {{-4, 0, -3}, {280, 360 + 360 * std::cos(a)}},
  };
  for (const Case& c : cases) expect_near(camera->world_to_screen(c.world), c.screen);
  EXPECT_EQ(camera->pixels_per_unit(), 60.0f);
}

TEST_F(CameraTest, ScreenAndGroundRoundTrip) {
  for (Vec2 s : {Vec2{0, 0}, Vec2{640, 360}, Vec2{1279, 719}, Vec2{100, 600}}) {
    const Vec3 ground = camera->screen_to_world(s);
    // A screen point fits a whole line of world points; screen_to_world picks the one at height
    // zero. That is why the world points in the second loop also have y = 0.
    EXPECT_EQ(ground.y, 0.0f);
    expect_near(camera->world_to_screen(ground), s);
  }
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{7.5f, 0, -2}, Vec3{-3, 0, 9}})
    expect_near(camera->screen_to_world(camera->world_to_screen(p)), p);
  // Nearer things have smaller depth: up off the ground, or lower on the screen.
  EXPECT_LT(camera->depth({0, 1, 0}), camera->depth({0, 0, 0}));
  EXPECT_LT(camera->depth({0, 0, -1}), camera->depth({0, 0, 0}));
}

TEST_F(CameraTest, RaycastPicksTheNearerSphereOnTheLineOfSight) {
  // Two spheres on one line of sight: back from the far one towards the
  // camera, against the view direction (0, -cos, sin).
  const float a = 20 * std::numbers::pi_v<float> / 180;
  const Vec3 far_at{5, 0, 6};
  // With the 20 degree tilt this is about (5, 2.82, 4.97). The lift from the height and the drop
  // from the smaller z cancel out on the screen, which the check below confirms before any ray is
  // cast.
  const Vec3 near_at = far_at + Vec3{0, 3 * std::cos(a), -3 * std::sin(a)};
  const Vec2 aim = camera->world_to_screen(far_at);
  expect_near(camera->world_to_screen(near_at), aim);

  SphereCollider* first = sphere("near", near_at);
  SphereCollider* second = sphere("far", far_at);
  EXPECT_EQ(camera->raycast(aim), first->object());
  // Whichever was made first, the nearer one wins.
  first->object()->set_position({-20, 0, -20});
  SphereCollider* third = sphere("nearer still", near_at);
  EXPECT_EQ(camera->raycast(aim), third->object());
  // Disabling the component and deactivating its object are separate ways to drop out of picking;
  // each uncovers what lies behind.
  third->set_enabled(false);
  EXPECT_EQ(camera->raycast(aim), second->object());
  second->object()->set_active(false);
  EXPECT_EQ(camera->raycast(aim), nullptr);

  // A scaled object's sphere is as large as it looks.
  second->object()->set_active(true);
  // The x scale of 3 turns the radius of 0.5 into 1.5, which is 90 pixels here: 80 to the side
  // still hits, 100 misses.
  second->object()->set_local_scale({3, 1, 1});
  EXPECT_EQ(camera->raycast(aim + Vec2{80, 0}), second->object());  // 1.33 units off, radius 1.5
  EXPECT_EQ(camera->raycast(aim + Vec2{100, 0}), nullptr);
}

TEST_F(CameraTest, RenderingGoesThroughTheFrontEndsHook) {
  Picture picture;
  // With no hook installed, rendering reports failure.
  EXPECT_FALSE(camera->render_to(picture));
  const Camera* seen = nullptr;
  Camera::set_render_hook([&seen](const Camera& c, Picture& out) {
    seen = &c;
    out = Picture::filled(2, 2, {1, 2, 3, 255});
    return true;
  });
  EXPECT_TRUE(camera->render_to(picture));
  // The hook is shared by all cameras and refers to a local of this test, so it has to be removed
  // before the test ends.
  Camera::set_render_hook(nullptr);
  EXPECT_EQ(seen, camera);
  EXPECT_EQ(picture.width, 2);
  EXPECT_FALSE(camera->render_to(picture));
  EXPECT_EQ(Camera::main(world), camera);
}

// ---- content names

TEST(RenderTypes, RegisteredUnderTheirContentNamesWithTheirFields) {
  TypeRegistry types;
  register_render_types(types);
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  // Content files refer to these names, so renaming one breaks existing content. The lists need
  // not be complete: the emitter's rate, for one, is not in them.
  const std::vector<Case> cases = {
      {"Renderer", {"material", "sprite", "tiles", "visible", "sort_offset", "shape", "size"}},
      {"ParticleEmitter",
       {"start_colour", "end_colour", "speed_min", "speed_max", "lifetime", "size", "gravity",
        "spread", "max_particles"}},
      {"AudioSource", {"clip", "volume", "pitch", "loop", "mute", "play_on_start"}},
      {"Camera", {"view_height", "tilt", "background"}},
      {"SphereCollider", {"centre", "radius"}},
  };
  for (const Case& c : cases) {
    const TypeInfo* info = types.find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    // An instance must point back to the very entry it was created from, not to an equal copy.
    EXPECT_EQ(info->create()->type_info(), info) << c.type;
    for (const char* f : c.fields) EXPECT_NE(info->field(f), nullptr) << c.type << "." << f;
  }
  // Methods are registered by name as well, next to the fields.
  EXPECT_NE(types.find("ParticleEmitter")->method("emit"), nullptr);
  EXPECT_NE(types.find("AudioSource")->method("play"), nullptr);
}

}  // namespace

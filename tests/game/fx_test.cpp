// Sprite-sheet frames and colour themes as the board shows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/fx/AnimatedUV.h"
#include "game/fx/autoplay_UV.h"
#include "game/fx/fx_types.h"
#include "game/fx/sprite_sheet.h"
#include "game/progress/color_theme.h"

namespace {

using eng::Material;
using eng::Object;
using eng::Renderer;
using eng::Vec2;
using eng::World;
using grimstep::AnimatedUV;
using grimstep::autoplay_UV;
using grimstep::color_theme;
using grimstep::G;

// Tile fractions are compared with a small tolerance, so the way a tile's offset is computed may
// change as long as the result stays within 1e-5. The checks are non-fatal and report these lines,
// so a caller looping over cases needs a SCOPED_TRACE to show which one failed.
void expect_tile(const Material& m, Vec2 offset, Vec2 scale) {
  EXPECT_NEAR(m.main_texture_offset.x, offset.x, 1e-5f);
  EXPECT_NEAR(m.main_texture_offset.y, offset.y, 1e-5f);
  EXPECT_NEAR(m.main_texture_scale.x, scale.x, 1e-5f);
  EXPECT_NEAR(m.main_texture_scale.y, scale.y, 1e-5f);
}

// An object drawn with a material of the given name.
Renderer* drawn_object(World& world, const std::string& name, const std::string& material) {
  auto* r = world.create_object(name)->add_component<Renderer>();
  // An empty name is allowed and leaves the renderer without a usable material, which the test for
  // missing materials relies on.
  r->set_material(material);
  return r;
}

// ---- tile placement

struct TileCase {
  // A float, because animations advance by fractions; only its whole part selects a tile.
  float frame;
  int tiles_x, tiles_y;
  // Offsets count from the bottom of the texture while frames count from the top row. Frame 5 on a
  // 4x4 sheet is column 1, row 1, so x is 1/4 and y is 1 - 2/4 = 0.5.
  Vec2 offset;
  Vec2 scale;
};

TEST(SpriteSheet, AnimatedFramePicksItsTile) {
  const std::vector<TileCase> cases = {
      {0, 4, 4, {0, 0.75f}, {0.25f, 0.25f}},       // top-left
      {3, 4, 4, {0.75f, 0.75f}, {0.25f, 0.25f}},   // top-right
      {4, 4, 4, {0, 0.5f}, {0.25f, 0.25f}},        // first tile of the second row
      {5, 4, 4, {0.25f, 0.5f}, {0.25f, 0.25f}},
      {15, 4, 4, {0.75f, 0}, {0.25f, 0.25f}},      // bottom-right
      {17, 4, 4, {0.25f, 0.75f}, {0.25f, 0.25f}},  // wraps onto frame 1
      {2.9f, 4, 4, {0.5f, 0.75f}, {0.25f, 0.25f}}, // only the whole part counts
      {3, 2, 2, {0.5f, 0}, {0.5f, 0.5f}},
      {5, 8, 1, {0.625f, 0}, {0.125f, 1}},         // a single row
  };
  World world;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " of " << c.tiles_x << "x" << c.tiles_y);
    // Every case names the same material, yet each new renderer ends up on a copy, so the tile set
    // by one case does not carry over into the next.
    Renderer* r = drawn_object(world, "hero", "hero_sheet");
    auto* uv = r->object()->add_component<AnimatedUV>();
    uv->uvAnimationTileX = c.tiles_x;
    uv->uvAnimationTileY = c.tiles_y;
    uv->setframe(c.frame);
    // The frame is stored as given: 17 stays 17 and 2.9 stays 2.9. Wrapping and cutting to a whole
    // tile happen only when the tile is worked out.
    EXPECT_EQ(uv->frame, c.frame);
    expect_tile(*r->shared_material(), c.offset, c.scale);
  }
}

TEST(SpriteSheet, SheetWithoutTilesLeavesTheMaterialAlone) {
  // A zero count on either axis yields no tile at all, so callers must test the result before
  // using it.
  EXPECT_FALSE(grimstep::sheet_tile(3, 0, 4));
  EXPECT_FALSE(grimstep::sheet_tile(3, 4, 0));
  World world;
  Renderer* r = drawn_object(world, "prop", "prop_sheet");
  auto* uv = r->object()->add_component<AnimatedUV>();
  uv->uvAnimationTileX = 0;
  uv->setframe(3);
  // Offset 0 and scale 1 are the untouched values of a material; any placed tile of a divided
  // sheet would have changed the scale.
  expect_tile(*r->shared_material(), {0, 0}, {1, 1});
}

// ---- AnimatedUV

TEST(AnimatedUV, ShowsItsFrameWhenStartedOnItsOwnRenderer) {
  World world;
  Renderer* r = drawn_object(world, "victim", "victim_sheet");
  auto* uv = r->object()->add_component<AnimatedUV>();
  EXPECT_EQ(uv->MR.get(), r);  // found when created
  // Written straight to the field, not through setframe, so only the first world step can bring it
  // to the material. On the default 4x4 sheet frame 6 is column 2, row 1, which gives offset (0.5,
  // 0.5).
  uv->frame = 6;
  world.step(1 / 60.f);
  expect_tile(*r->shared_material(), {0.5f, 0.5f}, {0.25f, 0.25f});
}

TEST(AnimatedUV, DrawsOnTheRendererItNames) {
  World world;
  Renderer* body = drawn_object(world, "body", "ene_sheet");
  auto* uv = world.create_object("ene")->add_component<AnimatedUV>();
  // The animator's own object has no renderer, so MR has to be set by hand before the first
  // setframe.
  uv->MR = body;
  uv->setframe(1);
  expect_tile(*body->shared_material(), {0.25f, 0.75f}, {0.25f, 0.25f});
}

TEST(AnimatedUV, ObjectsSharingAMaterialShowTheirOwnFrames) {
  World world;
  // The tint is set before either animator runs, so that the copies made later can be checked for
  // having inherited it.
  world.materials().get_or_create("spider").set_colour(Material::kTint, {0.2f, 0.4f, 0.6f, 1});
  Renderer* a = drawn_object(world, "spider_a", "spider");
  Renderer* b = drawn_object(world, "spider_b", "spider");
  auto* uv_a = a->object()->add_component<AnimatedUV>();
  auto* uv_b = b->object()->add_component<AnimatedUV>();
  uv_a->setframe(1);
  uv_b->setframe(2);

  // Fatal on purpose: on one common material the later setframe(2) would decide the picture for
  // both spiders, and the checks below would mean nothing.
  ASSERT_NE(a->shared_material(), b->shared_material());
  expect_tile(*a->shared_material(), {0.25f, 0.75f}, {0.25f, 0.25f});
  expect_tile(*b->shared_material(), {0.5f, 0.75f}, {0.25f, 0.25f});
  // The copies look like the material they came from, which stays untouched.
  EXPECT_EQ(a->shared_material()->colour(Material::kTint), (eng::Color{0.2f, 0.4f, 0.6f, 1}));
  expect_tile(*world.materials().get("spider"), {0, 0}, {1, 1});

  // Further frames reuse the copy instead of making new ones.
  const size_t materials = world.materials().names().size();
  uv_a->setframe(3);
  uv_b->setframe(4);
  EXPECT_EQ(world.materials().names().size(), materials);
}

TEST(AnimatedUV, CopiedObjectGetsACopyOfItsOwn) {
  World world;
  grimstep::register_fx_types(world.types());  // copies redirect MR through the type's fields
  Renderer* r = drawn_object(world, "hider", "hider_sheet");
  r->object()->add_component<AnimatedUV>()->setframe(1);
  // The original already draws on its own copy here, so the twin starts from a renderer that
  // refers to that copy and has to part from it on its first setframe.
  Object* twin = world.instantiate(*r->object(), {1, 0, 0});
  twin->get_component<AnimatedUV>()->setframe(2);
  EXPECT_NE(twin->get_component<Renderer>()->shared_material(), r->shared_material());
  // The original still shows frame 1. Had the twin's MR kept pointing at the original's renderer,
  // setframe(2) would have moved this picture to x 0.5.
  expect_tile(*r->shared_material(), {0.25f, 0.75f}, {0.25f, 0.25f});
}

TEST(AnimatedUV, TwoAnimatorsOnOneRendererSettleOnOneCopy) {
  World world;
  Renderer* r = drawn_object(world, "gate", "gate_sheet");
  auto* first = r->object()->add_component<AnimatedUV>();
  auto* second = r->object()->add_component<AnimatedUV>();
  // These three calls let both animators meet the renderer, and each other's changes to it, before
  // the materials are counted.
  first->setframe(1);
  second->setframe(2);
  first->setframe(3);
  const size_t materials = world.materials().names().size();
  // If each animator took the material left by the other for a new one to copy, these eight calls
  // would keep adding materials. The last call is setframe(2), hence the final offset (0.5, 0.75).
  for (int i = 0; i < 4; ++i) {
    first->setframe(1);
    second->setframe(2);
  }
  EXPECT_EQ(world.materials().names().size(), materials);
  expect_tile(*r->shared_material(), {0.5f, 0.75f}, {0.25f, 0.25f});
}

TEST(AnimatedUV, ARendererSwitchedToAnotherMaterialShowsItsFramesOnACopyOfTheNewOne) {
  World world;
  const eng::Color red{1, 0, 0, 1};
  world.materials().get_or_create("skin_red").set_colour(Material::kTint, red);
  Renderer* r = drawn_object(world, "hero", "skin_blue");
  auto* uv = r->object()->add_component<AnimatedUV>();
  uv->setframe(1);
  // This pointer is read again after the switch, so the test also depends on the old copy staying
  // alive when its renderer no longer uses it.
  const Material* blue_copy = r->shared_material();
  // The material changes between two frames without the animator being told; it has to notice on
  // the next setframe that its copy is out of date.
  r->set_material("skin_red");
  uv->setframe(2);
  ASSERT_NE(r->shared_material(), blue_copy);
  EXPECT_NE(r->shared_material(), world.materials().get("skin_red"));
  EXPECT_EQ(r->shared_material()->colour(Material::kTint), red);
  expect_tile(*r->shared_material(), {0.5f, 0.75f}, {0.25f, 0.25f});
  // The abandoned copy still shows frame 1, which proves that the second frame was written to the
  // new copy alone.
  expect_tile(*blue_copy, {0.25f, 0.75f}, {0.25f, 0.25f});
}

TEST(AnimatedUV, WithoutRendererOrMaterialNothingHappens) {
  World world;
  auto* bare = world.create_object("bare")->add_component<AnimatedUV>();
  bare->setframe(3);
  Renderer* plain = drawn_object(world, "plain", "");
  plain->object()->add_component<AnimatedUV>()->setframe(3);
  // Neither the missing renderer nor the empty material name may create an entry in the material
  // library.
  EXPECT_TRUE(world.materials().names().empty());
}

// ---- autoplay_UV

class AutoplayTest : public ::testing::Test {
 protected:
  // 1/8 s steps add up exactly, so the phase lands on its ends.
  static constexpr float kStep = 0.125f;

  // Built before it enters the scene, as content builds it.
  autoplay_UV* make(float speed, bool loop) {
    auto decor = world.make_detached("decor");
    renderer = decor->add_component<Renderer>();
    renderer->material = "decor_sheet";
    auto* a = decor->add_component<autoplay_UV>();
    a->MR = renderer;
    a->speed = speed;
    a->loop = loop;
    // Adoption comes last because the object becomes active here and shows its first tile at once,
    // using the fields set above. Ownership passes to the world; the raw pointers kept in the
    // fixture and returned stay valid.
    world.adopt(std::move(decor), nullptr);
    return a;
  }
  // The tile index the renderer's material shows on a 2 by 2 sheet.
  int shown_tile() const {
    // Reverses the tile placement, adding 0.5 to round to the nearest whole number. Offset (0.5,
    // 0) gives column 1 and row 1 - 0 = 1, so tile 3; offset (0, 0.5) gives column 0 and row 0, so
    // tile 0. The material is fetched anew on each call because the renderer may have moved to a
    // copy.
    const Material& m = *renderer->shared_material();
    const int column = static_cast<int>(m.main_texture_offset.x * 2 + 0.5f);
    const int row = 1 - static_cast<int>(m.main_texture_offset.y * 2 + 0.5f);
    return row * 2 + column;
  }
  World world;
  Renderer* renderer = nullptr;
};

TEST_F(AutoplayTest, OneShotReachesItsLastTileAndStaysThere) {
  // Speed 2 adds 2 * 0.125 = 0.25 to the phase per step. The frame is the phase times 3, the last
  // tile's index, so phase 1 lands exactly on tile 3 and does not wrap.
  autoplay_UV* a = make(2, false);
  EXPECT_EQ(shown_tile(), 0);  // shown when it became active
  std::vector<int> tiles;
  for (int i = 0; i < 6; ++i) {
    world.step(kStep);
    tiles.push_back(shown_tile());
  }
  // Phases 0.25, 0.5, 0.75, 1 (frames 0.75, 1.5, 2.25, 3), then it rests.
  EXPECT_EQ(tiles, (std::vector<int>{0, 1, 2, 3, 3, 3}));
  EXPECT_EQ(a->phase, 1);
  EXPECT_EQ(a->frame, 3);
}

TEST_F(AutoplayTest, ReactivationRestartsFromTheFirstTile) {
  autoplay_UV* a = make(2, false);
  // Four steps finish the run and the fifth rests, so the restart is tested on an animation that
  // has already stopped.
  for (int i = 0; i < 5; ++i) world.step(kStep);
  a->object()->set_active(false);
  a->object()->set_active(true);
  EXPECT_EQ(a->phase, 0);
  // Tile 0 must be back without a world step. The two steps that follow bring the phase to 0.5 and
  // the frame to 1.5, which is tile 1.
  EXPECT_EQ(shown_tile(), 0);
  world.step(kStep);
  world.step(kStep);
  EXPECT_EQ(shown_tile(), 1);
}

TEST_F(AutoplayTest, LoopCyclesAllButTheLastTile) {
  autoplay_UV* a = make(1, true);
  std::vector<int> tiles;
  // Sixteen steps at speed 1 make two full cycles. On every eighth step the phase would reach 1
  // and returns to 0 instead, so the frame peaks at 0.875 * 3 = 2.625 and tile 3 is never shown.
  for (int i = 0; i < 16; ++i) {
    world.step(kStep);
    tiles.push_back(shown_tile());
    EXPECT_LT(a->phase, 1);
  }
  // Frames 0.375 apart: 0.375, 0.75, ... 2.625, then phase 0 again each second.
  EXPECT_EQ(tiles, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2, 0}));
}

TEST_F(AutoplayTest, PausedTimeHoldsThePicture) {
  autoplay_UV* a = make(2, false);
  // A time scale of zero makes the step's elapsed time zero, so the phase gains nothing although
  // the world is stepped.
  world.time().scale = 0;
  world.step(kStep);
  EXPECT_EQ(a->phase, 0);
}

TEST_F(AutoplayTest, UiImageAndRendererBothShowTheTile) {
  autoplay_UV* a = make(1, false);
  auto* image = world.create_object("logo")->add_component<eng::Image>();
  // The sprite's name also names the library material on which the image's tile is placed; the
  // check below reads it from there.
  image->sprite = "logo_sheet";
  a->IM = image;
  // The phase is set by hand and set_frame called directly, so no world step is involved. Phase 1
  // gives frame 3, column 1 of the bottom row.
  a->phase = 1;
  a->set_frame();
  expect_tile(*world.materials().get("logo_sheet"), {0.5f, 0}, {0.5f, 0.5f});
  expect_tile(*renderer->shared_material(), {0.5f, 0}, {0.5f, 0.5f});
}

// ---- color_theme

// A game manager on "GAME" with three weather effects and an ambient
// channel, and a theme whose every colour differs.
class ThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer is static and outlives each test's world, so it is cleared both here and in
    // TearDown; otherwise a theme could reach a manager that has been destroyed.
    G::GAME = nullptr;
    world.audio().add({"wind", 10, ""});
    theme = world.create_object("theme_desert")->add_component<color_theme>();
    auto& m = theme->MAT;
    m.water = "water", m.reflection = "reflect", m.holes_line = "holes_line";
    m.holes_ground = "holes_ground", m.top = "top", m.bottom = "bottom";
    m.C01 = "C01", m.C02 = "C02", m.C03 = "C03", m.C04 = "C04", m.hider = "hider";
    m.back = "back", m.grid = "grid", m.shadow = "shadow", m.borders = "borders";
    m.menu_reflect = "menu_reflect", m.menu_water_line = "menu_water_line";
    // The values are positional: water, reflection, hole line and hole ground here, C01 to C04 for
    // the walls, then background and grid. Reordering those struct fields would silently shift the
    // colours.
    theme->holes = {{0.1f, 0.2f, 0.3f, 0.4f}, {0.2f, 0.4f, 0.6f, 0.8f}, {0.3f, 0.3f, 0.3f, 0.3f},
                    {0.5f, 0.6f, 0.7f, 0.2f}};
    theme->walls = {{0.6f, 0.4f, 0.2f, 0.9f}, {0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1},
                    {0.3f, 0.3f, 0.3f, 1}};
    theme->back = {{0.8f, 0.7f, 0.6f, 0.5f}, {0.4f, 0.4f, 0.4f, 0.6f}};
    theme->shadows = {0.2f, 0.4f, 0.8f, 0.7f};
    theme->menu_water_line = {1, 0.8f, 0.6f, 1};
    theme->ambient = "wind";
    theme->ambient_volume = 0.6f;
    theme->weatherFXstring = {"rain", "fog"};
  }
  void TearDown() override { G::GAME = nullptr; }

  // registered: the manager's singleton is set, as after its creation.
  G* make_game_manager(bool registered) {
    auto game = world.make_detached("GAME");
    G* g = game->add_component<G>();
    // Has to be set before adoption. With it G::GAME points to this manager afterwards; without it
    // G::GAME stays null, which the tests of the lookup by name need.
    if (registered) g->shares.GAME = g;
    auto weather = world.make_detached("weatherFX");
    for (const char* name : {"rain", "snow", "fog"}) world.add_detached_child(weather.get(), world.make_detached(name));
    // Taken before the unique owner is moved into the tree below; the move hands over ownership
    // but leaves the object where it is.
    g->weatherFX = weather.get();
    auto ambient = world.make_detached("ambient");
    g->audio.ambient = ambient->add_component<eng::AudioSource>();
    world.add_detached_child(game.get(), std::move(weather));
    world.add_detached_child(game.get(), std::move(ambient));
    world.adopt(std::move(game), nullptr);
    return g;
  }
  // One flag per effect in child order, that is rain, snow, fog. The effects start out switched
  // on, so a false proves that the theme acted.
  std::vector<bool> weather_on(const G& g) const {
    std::vector<bool> on;
    for (size_t i = 0; i < g.weatherFX->child_count(); ++i) on.push_back(g.weatherFX->child(i)->active_self());
    return on;
  }
  eng::Color tint(const std::string& material) { return world.materials().get(material)->colour(Material::kTint); }
  eng::Color colour(const std::string& material) {
    return world.materials().get(material)->colour(Material::kColour);
  }

  World world;
  color_theme* theme = nullptr;
};

TEST_F(ThemeTest, RecoloursTheSharedMaterials) {
  theme->apply_theme();
  struct Expect {
    const char* material;
    eng::Color colour;
  };
  // Derived colours are told apart from plain ones by their alpha. The shadow's alpha is 0.7, so
  // halving it would give 0.35, while the borders expect a fixed 0.5; the hider likewise gets 0.5,
  // not half of 0.9.
  const std::vector<Expect> tints = {
      {"menu_reflect", {0.1f, 0.2f, 0.3f, 0.4f}},  // reflection colour halved, alpha too
      {"menu_water_line", {0.5f, 0.4f, 0.3f, 0.5f}},
      {"water", {0.1f, 0.2f, 0.3f, 0.4f}},
      {"reflect", {0.2f, 0.4f, 0.6f, 0.8f}},
      {"holes_line", {0.3f, 0.3f, 0.3f, 0.3f}},
      {"holes_ground", {0.5f, 0.6f, 0.7f, 0.2f}},
      {"bottom", {0.5f, 0.6f, 0.7f, 1}},  // ground colour made opaque
      {"top", {0.8f, 0.7f, 0.6f, 1}},     // background made opaque
      {"C01", {0.6f, 0.4f, 0.2f, 0.9f}},
      {"C02", {0.1f, 0.1f, 0.1f, 1}},
      {"C03", {0.2f, 0.2f, 0.2f, 1}},
      {"C04", {0.3f, 0.3f, 0.3f, 1}},
      {"hider", {0.6f, 0.4f, 0.2f, 0.5f}},  // first wall tone, half see-through
      {"grid", {0.4f, 0.4f, 0.4f, 0.6f}},
      {"borders", {0.1f, 0.2f, 0.4f, 0.5f}},  // shadow colour halved, alpha 0.5
  };
  for (const auto& e : tints) {
    SCOPED_TRACE(e.material);
    const eng::Color c = tint(e.material);
    EXPECT_NEAR(c.r, e.colour.r, 1e-6f);
    EXPECT_NEAR(c.g, e.colour.g, 1e-6f);
    EXPECT_NEAR(c.b, e.colour.b, 1e-6f);
    EXPECT_NEAR(c.a, e.colour.a, 1e-6f);
  }
  // These two take their colour through the kColour slot instead of kTint, and unchanged, so exact
  // comparison works. The two checks after them make sure that a material is not given the other
  // slot as well.
  EXPECT_EQ(colour("back"), theme->back.back);
  EXPECT_EQ(colour("shadow"), theme->shadows);
  EXPECT_FALSE(world.materials().get("back")->has_colour(Material::kTint));
  EXPECT_FALSE(world.materials().get("water")->has_colour(Material::kColour));
}

TEST_F(ThemeTest, RecolouredMaterialReachesEveryRendererDrawingWithIt) {
  // Both renderers exist before the theme is applied, so the new colour can reach them only if the
  // material is changed in place, not replaced.
  Renderer* a = drawn_object(world, "wall_a", "C02");
  Renderer* b = drawn_object(world, "wall_b", "C02");
  theme->apply_theme();
  EXPECT_EQ(a->shared_material()->colour(Material::kTint), theme->walls.C02);
  EXPECT_EQ(b->shared_material()->colour(Material::kTint), theme->walls.C02);
}

TEST_F(ThemeTest, SwitchesWeatherAndStartsTheAmbientQuietly) {
  G* g = make_game_manager(true);
  ASSERT_EQ(G::GAME, g);
  theme->apply_theme();
  EXPECT_EQ(weather_on(*g), (std::vector<bool>{true, false, true}));
  eng::AudioSource& ambient = *g->audio.ambient;
  EXPECT_EQ(ambient.clip, "wind");
  EXPECT_TRUE(ambient.is_playing());
  // The channel starts silent, and the theme's volume goes into max_ambient_volume as the level to
  // be reached later.
  EXPECT_EQ(ambient.volume, 0);
  EXPECT_EQ(g->audio.max_ambient_volume, 0.6f);
}

TEST_F(ThemeTest, ApplyingTwiceGivesTheSameResultAsOnce) {
  G* g = make_game_manager(true);
  theme->apply_theme();
  std::vector<eng::Color> once;
  for (const auto& name : world.materials().names()) once.push_back(tint(name));
  const auto weather_once = weather_on(*g);
  world.step(1 / 60.f);  // the ambient has run a little and been faded up
  // Moves the channel away from its state after the first call, so that a second call that did
  // nothing would be noticed.
  g->audio.ambient->volume = 0.6f;

  theme->apply_theme();
  std::vector<eng::Color> twice;
  for (const auto& name : world.materials().names()) twice.push_back(tint(name));
  // Halved colours must be derived from the theme's fields, not from what the material holds: a
  // shadow red of 0.2 gives 0.1 both times, never 0.05. Comparing whole lists also shows that no
  // material was added.
  EXPECT_EQ(twice, once);
  EXPECT_EQ(weather_on(*g), weather_once);
  eng::AudioSource& ambient = *g->audio.ambient;
  EXPECT_EQ(ambient.play_count(), 2);  // restarted from the beginning, at volume 0
  EXPECT_EQ(ambient.time(), 0);
  EXPECT_EQ(ambient.volume, 0);
  EXPECT_EQ(g->audio.max_ambient_volume, 0.6f);
}

TEST_F(ThemeTest, WeatherListWithoutAKnownNameSwitchesAllOff) {
  G* g = make_game_manager(true);
  for (const std::vector<std::string>& list : {std::vector<std::string>{"hail"}, std::vector<std::string>{}}) {
    // Without this the effects would already be off on the second pass, and the empty list would
    // prove nothing.
    theme->apply_theme();  // the first list's effects on again
    theme->weatherFXstring = list;
    theme->apply_theme();
    EXPECT_EQ(weather_on(*g), (std::vector<bool>{false, false, false}));
    theme->weatherFXstring = {"rain", "fog"};
  }
}

TEST_F(ThemeTest, ThemeWithoutAmbientSilencesTheChannelAtOnce) {
  G* g = make_game_manager(true);
  theme->apply_theme();
  // Differs from the theme's own 0.6, so the final check can tell whether the call wrote the
  // volume.
  g->audio.max_ambient_volume = 0.9f;
  theme->ambient.clear();
  theme->apply_theme();
  // No world step lies between the call and this check, so the stop cannot depend on a fade.
  EXPECT_FALSE(g->audio.ambient->is_playing());
  EXPECT_EQ(g->audio.max_ambient_volume, 0.9f);  // only a started ambient sets its volume
}

TEST_F(ThemeTest, FindsAnUnregisteredManagerByTheObjectNameGAME) {
  G* g = make_game_manager(false);
  // Confirms that the static pointer offers no way to the manager, leaving the object's name as
  // the only one.
  ASSERT_EQ(G::GAME, nullptr);
  theme->apply_theme();
  EXPECT_EQ(weather_on(*g), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(g->audio.ambient->is_playing());
  EXPECT_EQ(tint("water"), theme->holes.water_color);
}

TEST_F(ThemeTest, WithoutAManagerOnlyTheMaterialsChange) {
  G* g = make_game_manager(false);
  // With the pointer null and the name changed, both ways to the manager fail, and apply_theme has
  // to do without one.
  g->object()->set_name("game_manager");
  theme->apply_theme();
  EXPECT_EQ(tint("water"), theme->holes.water_color);
  // All three effects keep the state they were created in: a missing manager means no switching at
  // all, not switching everything off.
  EXPECT_EQ(weather_on(*g), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(g->audio.ambient->is_playing());
}

}  // namespace

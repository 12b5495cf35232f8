// What one drawn frame shows: depth order, sheet tiles, mirroring, tints,
// height, squash, particles, the board and its theme colours.

#include <gtest/gtest.h>

#include "app/front/text_renderer.h"
#include "app/front/textures.h"
#include "engine/particles.h"
#include "engine/ui_widgets.h"
#include "tests/front/front_world.h"

namespace front::testing {
namespace {

// The four colours lie far enough apart that near() can't take one for another, so a wrong tile or
// a wrong cover shows up as a failed comparison. The tests write them into sheets and read them
// back from the drawn picture.
constexpr eng::Rgba kRed{220, 30, 30, 255};
constexpr eng::Rgba kGreen{30, 200, 40, 255};
constexpr eng::Rgba kBlue{30, 40, 220, 255};
constexpr eng::Rgba kYellow{230, 220, 30, 255};

using SceneDrawing = FrontWorld;

// With no objects made, both the pixel near the top left and the last one at the bottom right must
// hold the camera's colour, which shows that the clear reaches the far corner.
TEST_F(SceneDrawing, NothingButTheCameraBackground) {
  const eng::Picture p = draw();
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);
  EXPECT_TRUE(near(p.pixel(5, 5), rgba(kBackground)));
  EXPECT_TRUE(near(p.pixel(kWidth - 1, kHeight - 1), rgba(kBackground)));
}

// The sprites are one unit high, so the near one spans z -0.8 to 0.2 and the far one -0.2 to 0.8.
// At z 0 they overlap and at 0.7 the far one stands alone. Painting in creation order would leave
// blue on top at z 0.
TEST_F(SceneDrawing, NearerThingsCoverFartherOnesWhateverTheirCreationOrder) {
  write_sheet("red", 1, 1, {kRed});
  write_sheet("blue", 1, 1, {kBlue});
  // Lower z is nearer the viewer; the near one is made first.
  sprite("near", {0, 0, -0.3f}, "red");
  sprite("far", {0, 0, 0.3f}, "blue");
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, at({0, 0, 0})), kRed)) << describe(pixel(p, at({0, 0, 0})));
  EXPECT_TRUE(near(pixel(p, at({0, 0, 0.7f})), kBlue));  // the far one's upper part still shows
}

// The mark has the lower z, so by the depth rule for sprites it would cover the hero where they
// overlap, at z 0.1. The quad shape overrides that and puts it underneath. At z -0.6 the hero,
// which starts at -0.1, no longer reaches, and the mark shows.
TEST_F(SceneDrawing, GroundQuadsStayUnderStandingSprites) {
  write_sheet("red", 1, 1, {kRed});
  write_sheet("green", 1, 1, {kGreen});
  sprite("hero", {0, 0, 0.4f}, "red");
  eng::Renderer* floor = sprite("mark", {0, 0, -0.2f}, "green");
  floor->shape = std::string(eng::Renderer::kQuad);
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, at({0, 0, 0.1f})), kRed));
  EXPECT_TRUE(near(pixel(p, at({0, 0, -0.6f})), kGreen));
}

// Offsets count from the bottom of the sheet while write_sheet takes its colours from the top row
// down, so the first tile, red, sits at offset {0, 0.5}. A material still at offset {0, 0} and
// scale {1, 1} must show the first tile as well, not the whole sheet and not the bottom left tile
// that the same offset picks at scale 0.5.
TEST_F(SceneDrawing, TheMaterialsTextureOffsetAndScalePickTheTile) {
  write_sheet("hero", 2, 2, {kRed, kGreen, kBlue, kYellow});
  struct Case {
    eng::Vec2 offset, scale;
    eng::Rgba expected;
  };
  const Case cases[] = {
      {{0, 0.5f}, {0.5f, 0.5f}, kRed},       // frame 0: top left
      {{0.5f, 0.5f}, {0.5f, 0.5f}, kGreen},  // frame 1: top right
      {{0, 0}, {0.5f, 0.5f}, kBlue},         // frame 2: bottom left
      {{0.5f, 0}, {0.5f, 0.5f}, kYellow},    // frame 3: bottom right
      {{0, 0}, {1, 1}, kRed},                // never set: the first tile
  };
  eng::Renderer* r = sprite("hero", {0, 0, 0}, "hero");
  r->tiles = {2, 2};
  // One renderer serves all the cases: the changed offset and scale have to reach the next draw
  // without the sprite being made again.
  for (const Case& c : cases) {
    material("hero").main_texture_offset = c.offset;
    material("hero").main_texture_scale = c.scale;
    const eng::Picture p = draw();
    EXPECT_TRUE(near(pixel(p, at({0, 0, 0})), c.expected))
        << c.offset.x << "," << c.offset.y << " gave " << describe(pixel(p, at({0, 0, 0})));
  }
}

// The scale is set on the parent of the renderer's object, so the mirroring has to come from the
// inherited scale. The sample points stay fixed at 0.3 either side of the centre, and the two
// colours must swap between them.
TEST_F(SceneDrawing, ANegativeXScaleMirrorsThePicture) {
  write_sheet("halves", 2, 1, {kRed, kBlue});
  eng::Renderer* r = sprite("hero", {0, 0, 0}, "halves");
  const eng::Vec2 left = at({-0.3f, 0, 0}), right = at({0.3f, 0, 0});
  eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, left), kRed));
  EXPECT_TRUE(near(pixel(p, right), kBlue));
  r->object()->parent()->set_local_scale({-1, 1, 1});
  p = draw();
  EXPECT_TRUE(near(pixel(p, left), kBlue));
  EXPECT_TRUE(near(pixel(p, right), kRed));
}

// The two slots multiply channel by channel: red 1 * 0.5 and green 0.5 * 1 both give 0.5, or 128,
// and blue stays at 255. Putting the halves in different slots makes the test fail if either slot
// is ignored.
TEST_F(SceneDrawing, BothColourSlotsAndAlphaTintThePicture) {
  write_sheet("white", 1, 1, {{255, 255, 255, 255}});
  sprite("box", {0, 0, 0}, "white");
  material("box").set_colour(eng::Material::kColour, {1, 0.5f, 1, 1});
  material("box").set_colour(eng::Material::kTint, {0.5f, 1, 1, 1});
  eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, at({0, 0, 0})), {128, 128, 255, 255})) << describe(pixel(p, at({0, 0, 0})));

  // Now white at half alpha, with the tint back at neutral so that the first part's values don't
  // leak into this one.
  material("box").set_colour(eng::Material::kColour, {1, 1, 1, 0.5f});
  material("box").set_colour(eng::Material::kTint, {1, 1, 1, 1});
  p = draw();
  const eng::Rgba bg = rgba(kBackground);
  // An even mix of white and the background. The sums are taken as int, so 255 + bg.r doesn't wrap
  // before it is halved; the cast back to eight bits comes last. The comparison allows 4 because
  // blending may round differently.
  const eng::Rgba half{static_cast<uint8_t>((255 + bg.r) / 2), static_cast<uint8_t>((255 + bg.g) / 2),
                       static_cast<uint8_t>((255 + bg.b) / 2), 255};
  EXPECT_TRUE(near(pixel(p, at({0, 0, 0})), half, 4)) << describe(pixel(p, at({0, 0, 0})));
}

// The lift has to exceed the sprite's half height, or its lower part would still cover the ground
// point below and the last check for bare background would fail.
TEST_F(SceneDrawing, HeightLiftsASpriteUpTheScreen) {
  write_sheet("red", 1, 1, {kRed});
  sprite("jumper", {0, 2, 0}, "red");
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, at({0, 2, 0})), kRed));
  // Two units of height lift it by more than its half height of 20 pixels.
  EXPECT_GT(at({0, 0, 0}).y - at({0, 2, 0}).y, 25);
  EXPECT_TRUE(near(pixel(p, at({0, 0, 0})), rgba(kBackground)));
}

// Here the scale goes on the renderer's own object, not on its parent as in the mirroring test.
// Both sample points lie 0.4 units from the centre: inside the full half size of 0.5, outside the
// squashed one of 0.25. The y scale stays 1, so it is the z scale that shrinks the picture's
// height on screen.
TEST_F(SceneDrawing, TheFirstChildsScaleSquashesTheSprite) {
  write_sheet("red", 1, 1, {kRed});
  eng::Renderer* r = sprite("ene", {0, 0, 0}, "red");
  const float ppu = camera->pixels_per_unit();
  const eng::Vec2 c = at({0, 0, 0});
  const eng::Vec2 upper{c.x, c.y - 0.4f * ppu}, side{c.x + 0.4f * ppu, c.y};
  EXPECT_TRUE(near(pixel(draw(), upper), kRed));
  r->object()->set_local_scale({0.5f, 1, 0.5f});
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, upper), rgba(kBackground)));
  EXPECT_TRUE(near(pixel(p, side), rgba(kBackground)));
  EXPECT_TRUE(near(pixel(p, c), kRed));
}

// Two separate ways to vanish: the renderer's own flag, and an inactive parent above an object
// whose renderer is still visible. The sprites stand two units apart, so neither can hide a fault
// in the other.
TEST_F(SceneDrawing, HiddenRenderersAndInactiveObjectsAreNotDrawn) {
  write_sheet("red", 1, 1, {kRed});
  eng::Renderer* hidden = sprite("hidden", {-1, 0, 0}, "red");
  hidden->set_visible(false);
  eng::Renderer* off = sprite("off", {1, 0, 0}, "red");
  off->object()->parent()->set_active(false);
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, at({-1, 0, 0})), rgba(kBackground)));
  EXPECT_TRUE(near(pixel(p, at({1, 0, 0})), rgba(kBackground)));
}

// A sheet that can't be found still draws something visible, and the colour depends on the name,
// so different missing sheets can be told apart on screen.
TEST_F(SceneDrawing, AMissingSheetIsABoxInTheColourOfItsName) {
  sprite("ghost", {0, 0, 0}, "no_such_sheet");
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, at({0, 0, 0})), TextureCache::name_colour("no_such_sheet")));
  EXPECT_NE(TextureCache::name_colour("wall"), TextureCache::name_colour("hero"));
}

// Equal start and end colours make the result independent of the particle's age, and zero speed
// keeps it at the emitter, where the pixel is sampled.
TEST_F(SceneDrawing, ParticlesShowInTheirEmittersColour) {
  eng::Object* o = world.create_object("sparks");
  auto* e = o->add_component<eng::ParticleEmitter>();
  e->start_colour = {0, 1, 0, 1};
  e->end_colour = {0, 1, 0, 1};
  e->speed_min = e->speed_max = 0;
  e->size = 0.5f;
  e->emit(1);
  const eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, at({0, 0, 0})), {0, 255, 0, 255}, 8)) << describe(pixel(p, at({0, 0, 0})));
}

// Glyph edges blend with the background and their exact shape depends on the font, so the test
// counts nearly green pixels in a box of about 40 by 30 around the object instead of sampling one
// point. The mirrored spot at x -1 must stay empty, which rules out text drawn without regard to
// its object.
TEST_F(SceneDrawing, WorldTextStandsAtItsObject) {
  if (!std::filesystem::exists(kDefaultFontPath)) GTEST_SKIP() << "no DejaVu font installed";
  eng::Object* o = world.create_object("label");
  o->set_position({1, 0, 0});
  auto* t = o->add_component<eng::TextMesh>();
  t->text = "88";
  t->colour = {0, 1, 0, 1};
  t->character_size = 0.5f;
  const eng::Picture p = draw();
  const eng::Vec2 c = at({1, 0, 0});
  int green = 0;
  for (int y = static_cast<int>(c.y) - 15; y < c.y + 15; ++y)
    for (int x = static_cast<int>(c.x) - 20; x < c.x + 20; ++x) green += near(p.pixel(x, y), {0, 255, 0, 255}, 40);
  EXPECT_GT(green, 20);
  EXPECT_TRUE(near(pixel(p, at({-1, 0, 0})), rgba(kBackground)));
}

// The area's first value is the centre of its first cell, so four columns from x -2 span -2.5 to
// 1.5. That puts x -0.5 on a grid line, x -2.7 in the border just past the left edge, and x -3.5 a
// full unit outside, where the background shows again.
TEST_F(SceneDrawing, TheBoardTakesTheColoursOfTheSharedMaterials) {
  set_board_finder([](eng::World&) { return BoardArea{{-2, 0, -1}, 4, 3}; });
  material("back").set_colour(eng::Material::kColour, {0.9f, 0.8f, 0.6f, 1});
  material("grid").set_colour(eng::Material::kTint, {0, 0, 0, 1});
  const eng::Vec3 cell_centre{0, 0, 0};
  const eng::Vec3 cell_edge{-0.5f, 0, 0};  // between two columns
  eng::Picture p = draw();
  EXPECT_TRUE(near(pixel(p, at(cell_centre)), rgba({0.9f, 0.8f, 0.6f, 1})));
  EXPECT_TRUE(near(pixel(p, at(cell_edge)), {0, 0, 0, 255}));
  EXPECT_FALSE(near(pixel(p, at({-2.7f, 0, 0})), rgba(kBackground)));  // the border is darker than nothing
  EXPECT_TRUE(near(pixel(p, at({-3.5f, 0, 0})), rgba(kBackground)));

  // A colour theme repaints the material, and the next frame shows it.
  material("back").set_colour(eng::Material::kColour, {0.2f, 0.3f, 0.5f, 1});
  p = draw();
  EXPECT_TRUE(near(pixel(p, at(cell_centre)), rgba({0.2f, 0.3f, 0.5f, 1})));
}

}  // namespace
}  // namespace front::testing

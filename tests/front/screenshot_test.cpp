// Offscreen screenshots of a small board: the right size, walls, floor
// and hero told apart, and the same picture as the one kept in the repo.
// Set GRIMSTEP_UPDATE_SCREENSHOTS=1 to rewrite that reference after a
// deliberate change of the drawing, then look at it before committing.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "tests/front/front_world.h"

namespace front::testing {
namespace {

constexpr int kColumns = 8;
constexpr int kRows = 6;
const std::string kReference = std::string(GRIMSTEP_TEST_DATA) + "/screenshots/reference_board.png";

// A walled room of 8 by 6 cells with a hero and a box inside, shared by the tests below. Any
// change to this setup alters the drawn frame, so the reference picture must then be rewritten.
class BoardScreenshot : public FrontWorld {
 protected:
  BoardScreenshot() {
    // Cells are centred on whole numbers, so the middle of columns 0 to 7 is 3.5 and that of rows
    // 0 to 5 is 2.5. A view 8 units high leaves some background around the six rows.
    camera->object()->set_position({(kColumns - 1) * 0.5f, 10, (kRows - 1) * 0.5f});
    camera->view_height = 8;
    set_board_finder([](eng::World&) { return BoardArea{{0, 0, 0}, kColumns, kRows}; });
    material("back").set_colour(eng::Material::kColour, {0.93f, 0.86f, 0.7f, 1});
    material("grid").set_colour(eng::Material::kTint, {0, 0, 0, 0.08f});
    material("borders").set_colour(eng::Material::kTint, {0.1f, 0.07f, 0.05f, 0.5f});
    // Walls go on the outer ring alone, 24 cells; the hero and the box stand on inner cells and
    // don't overlap them.
    for (int x = 0; x < kColumns; ++x)
      for (int z = 0; z < kRows; ++z)
        if (x == 0 || z == 0 || x == kColumns - 1 || z == kRows - 1)
          sprite("wall", {static_cast<float>(x), 0, static_cast<float>(z)}, "wall")->tiles = {4, 4};
    hero = sprite("hero", {2, 0, 2}, "hero");
    hero->tiles = {4, 4};
    sprite("box", {5, 0, 3}, "box");
  }

  eng::Renderer* hero = nullptr;
};

// Walks the size of a, so b must be at least as large; the caller checks that the sizes match
// first. The tolerance of 8 lets slight differences in blending pass.
int differing_pixels(const eng::Picture& a, const eng::Picture& b) {
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!near(a.pixel(x, y), b.pixel(x, y), 8)) ++count;
  return count;
}

TEST_F(BoardScreenshot, IsAPngOfTheAskedSize) {
  const std::string path = assets.path("shot.png");
  ASSERT_TRUE(save_screenshot(world, path, 200, 120));
  eng::Picture p;
  ASSERT_TRUE(eng::load_png(path, p));
  EXPECT_EQ(p.width, 200);
  EXPECT_EQ(p.height, 120);
  EXPECT_EQ(world.screen().width, kWidth);  // the world's own screen is left as it was
}

// The samples are a wall in the left column, an empty inner cell and the hero's cell. All six
// pairs, background included, must differ by more than the tolerance of 20.
TEST_F(BoardScreenshot, TellsWallsFloorAndHeroApart) {
  const eng::Picture p = draw();
  const eng::Rgba wall = pixel(p, at({0, 0, 3}));
  const eng::Rgba floor = pixel(p, at({4, 0, 1}));
  const eng::Rgba hero_pixel = pixel(p, at({2, 0, 2}));
  const eng::Rgba background = rgba(kBackground);
  const eng::Rgba seen[] = {wall, floor, hero_pixel, background};
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = i + 1; j < 4; ++j)
      EXPECT_FALSE(near(seen[i], seen[j], 20)) << describe(seen[i]) << " vs " << describe(seen[j]);
  EXPECT_TRUE(near(floor, rgba({0.93f, 0.86f, 0.7f, 1})));
}

// The red panel is larger than the screen, so any drawing of the UI would colour the corner pixel.
// The hook belongs to the Camera class, not to this camera, so it is cleared again; after that
// render_to reports false.
TEST_F(BoardScreenshot, TheCameraRendersItsViewWithoutTheUiThroughTheHook) {
  eng::Object* panel = world.create_object("panel");
  panel->add_component<eng::RectTransform>()->size_delta = {1000, 1000};
  panel->add_component<eng::Image>()->colour = {1, 0, 0, 1};
  install_camera_render_hook();
  eng::Picture view = eng::Picture::filled(64, 48);
  ASSERT_TRUE(camera->render_to(view));
  eng::Camera::set_render_hook({});
  EXPECT_EQ(view.width, 64);
  EXPECT_EQ(view.height, 48);
  EXPECT_TRUE(near(view.pixel(1, 1), rgba(kBackground)));
  EXPECT_FALSE(camera->render_to(view));  // headless again
}

// With the variable starting with 1, the new picture is saved first and then compared with itself,
// so such a run proves nothing about the drawing. Otherwise fewer than one pixel in 200 may
// differ, which is under 384 at 320 by 240.
TEST_F(BoardScreenshot, MatchesTheReferencePicture) {
  const eng::Picture p = draw();
  if (const char* update = std::getenv("GRIMSTEP_UPDATE_SCREENSHOTS"); update && *update == '1') {
    ASSERT_TRUE(eng::save_png(kReference, p));
  }
  eng::Picture reference;
  ASSERT_TRUE(eng::load_png(kReference, reference)) << kReference;
  ASSERT_EQ(reference.width, p.width);
  ASSERT_EQ(reference.height, p.height);
  EXPECT_LT(differing_pixels(p, reference), p.width * p.height / 200);
}

}  // namespace
}  // namespace front::testing

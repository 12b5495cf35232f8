// The view fits the board into the window: boards that fit at a readable
// cell size are shown whole, clear of the HUD; larger ones follow the hero
// with the view kept inside the board; the player's zoom and the
// re-centre key. Played on the real content at several window sizes.

#include "game/flow/board_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/ui_rect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/ui/hud.h"
#include "game/ui/nui.h"

namespace grimstep {
namespace {

constexpr float kFrame = 1 / 60.f;

TEST(BoardView, ABoardThatFitsIsShownWholeAndALargeOneFollowsInsideTheBoard) {
  board_view_input small;
  small.board_width = 11;
  small.board_depth = 6;
  small.hud_top = 112;
  small.hud_bottom = 120;
  const board_view whole = fit_board(small);
  EXPECT_TRUE(whole.whole);
  EXPECT_LE(whole.cell_pixels, kLargestCell);
  EXPECT_NEAR(whole.centre.x, 5, 1e-4);  // the board's middle, wherever the hero is

  board_view_input large = small;
  large.board_width = large.board_depth = 40;
  large.screen_width = 800;
  large.screen_height = 600;
  large.follow = {1, 0, 38};  // the hero in a corner
  const board_view followed = fit_board(large);
  EXPECT_FALSE(followed.whole);
  EXPECT_FLOAT_EQ(followed.cell_pixels, kReadableCell);
  const float half_width = 800 / kReadableCell / 2;
  EXPECT_GE(followed.centre.x - half_width, -0.5f - 1);  // the view stops at the board's edge
  EXPECT_GT(followed.centre.x, large.follow.x);

  large.follow = {20, 0, 20};
  EXPECT_NEAR(fit_board(large).centre.x, 20, 1e-4);  // in the middle it is on the hero

  small.zoom = 3;
  const board_view near = fit_board(small);
  EXPECT_FALSE(near.whole);
  EXPECT_GT(near.cell_pixels, whole.cell_pixels);
}

class FittedLevel : public ::testing::TestWithParam<std::tuple<std::string, int, int>> {
 protected:
  void load(const std::string& level, int width, int height) {
    world.screen().width = width;
    world.screen().height = height;
    world.set_store(eng::KvStore::open(":memory:"));
    world.store()->set_int("start_from_first_lvl", 0);
    world.store()->set_int("first_ask_control", 1);  // a returning player: no controls offer
    world.store()->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
    app::load_game(world, GRIMSTEP_DATA_DIR);
    step(30);
    G::GAME->load_level(level);
    for (int i = 0; i < 600 && !(G::GAME->cur_level.lvl && G::EV->EVS.empty() && G::GAME->first_end_phase == 0); ++i)
      step();
    step(120);  // the camera root has eased onto the hero
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  eng::World world;
};

// The HUD's widgets that are switched on; a container that stretches across
// the screen (the touch stick's area) stands for its children.
std::vector<const eng::Object*> hud_widgets(const eng::Object& panel) {
  std::vector<const eng::Object*> out;
  for (size_t i = 0; i < panel.child_count(); ++i) {
    const eng::Object* w = panel.child(i);
    const auto* rt = w->get_component<eng::RectTransform>();
    if (!w->active_self() || !rt) continue;
    if (rt->anchor_min == rt->anchor_max) {
      out.push_back(w);
      continue;
    }
    for (const eng::Object* inner : hud_widgets(*w)) out.push_back(inner);
  }
  return out;
}

TEST_P(FittedLevel, EveryCellIsInViewAndNoHudWidgetCoversOne) {
  const auto& [level, width, height] = GetParam();
  load(level, width, height);
  ASSERT_EQ(G::NUI->cur_group, "game_level");
  const eng::Camera& cam = *G::Cam;
  eng::Object& panel = *hud::instance()->panel;
  for (int x = 0; x < G::GAME->grid_width(); ++x)
    for (int z = 0; z < G::GAME->grid_depth(); ++z)
      for (float dx : {-0.5f, 0.5f})
        for (float dz : {-0.5f, 0.5f}) {
          const eng::Vec2 corner = cam.world_to_screen({x + dx, 0, z + dz});
          EXPECT_TRUE(corner.x >= 0 && corner.x <= width && corner.y >= 0 && corner.y <= height)
              << level << " cell " << x << "," << z << " at " << corner.x << "," << corner.y;
          // A corner on a widget's edge touches it without being covered.
          const eng::Vec2 inward{corner.x - dx * 0.5f, corner.y + dz * 0.5f};
          for (const eng::Object* w : hud_widgets(panel))
            EXPECT_FALSE(w->get_component<eng::RectTransform>()->contains(inward))
                << w->name() << " covers cell " << x << "," << z << " of " << level;
        }
}

INSTANTIATE_TEST_SUITE_P(Windows, FittedLevel,
                         ::testing::Values(std::tuple{"lvl_4", 1280, 720}, std::tuple{"lvl_4", 800, 600},
                                           std::tuple{"lvl_8", 1920, 1080}, std::tuple{"lvl_8", 800, 600},
                                           std::tuple{"lvl_8", 600, 900}));

TEST_F(FittedLevel, TheWheelZoomsTheBoardARightDragPansItAndTheRecentreKeyFitsItAgain) {
  load("lvl_8", 1280, 720);
  const float fitted = G::Cam->view_height;
  const eng::Vec3 centre = G::Cam->object()->position();
  world.input().scroll_event({0, 2});
  step();
  EXPECT_LT(G::Cam->view_height, fitted);

  // Dragged 100 pixels to the left with the right button: the board follows
  // the pointer, so the view moves right.
  eng::InputState& in = world.input();
  in.set_pointer_position({600, 300});
  in.key_event(std::string(eng::InputState::kPanKey), true);
  step();
  in.set_pointer_position({500, 300});
  step();
  in.key_event(std::string(eng::InputState::kPanKey), false);
  step();
  EXPECT_NEAR(G::Cam->object()->position().x - centre.x, 100 / G::Cam->pixels_per_unit(), 0.05f);
  world.input().key_event("c", true);
  step();
  world.input().key_event("c", false);
  step();
  EXPECT_FLOAT_EQ(G::Cam->view_height, fitted);
}

// A touchpad's scroll comes in fractions of a notch, frame after frame.
TEST_F(FittedLevel, ATouchpadsSmallScrollsZoomToo) {
  load("lvl_8", 1280, 720);
  const float fitted = G::Cam->view_height;
  for (int i = 0; i < 10; ++i) {
    world.input().scroll_event({0, 0.2f});
    step();
  }
  const float two_notches = G::Cam->view_height;
  EXPECT_LT(two_notches, fitted);
  world.input().key_event("c", true);
  step();
  world.input().key_event("c", false);
  step();
  world.input().scroll_event({0, 2});
  step();
  EXPECT_NEAR(G::Cam->view_height, two_notches, 1e-3f);
}

}  // namespace
}  // namespace grimstep

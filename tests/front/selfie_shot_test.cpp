// A selfie played headless end to end: the hero walks onto the selfie spot
// of lvl_2, the photo screen opens, the shutter draws the photo through the
// front end's picture hook into photos/ at the album's size, and a restarted
// game finds the photo by its file.

#include <gtest/gtest.h>

#include <string>

#include "app/front/screenshot.h"
#include "app/game_setup.h"
#include "app/headless_play.h"
#include "app/options.h"
#include "engine/files.h"
#include "engine/kv_store.h"
#include "engine/platform.h"
#include "engine/png.h"
#include "engine/ui_picture.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/ui/nui.h"
#include "game/ui/selfie_cam.h"
#include "tests/engine/scratch_dir.h"

namespace {

// From the start to the spot at 9,1, round the box and the store room, then the shutter.
constexpr const char* kWalkToTheSpotAndShoot =
    "press move_right\nwait 15\npress move_right\nwait 15\npress move_right\nwait 15\n"
    "press move_down\nwait 15\npress move_down\nwait 15\npress move_down\nwait 15\npress move_down\nwait 15\n"
    "press move_right\nwait 15\npress move_right\nwait 15\npress move_right\nwait 15\npress move_right\nwait 15\n"
    "press move_right\nuntil selfie_place 120\nwait 10\nclick photo_shutter\nwait 10\n";

class SelfieShot : public ::testing::Test {
 protected:
  SelfieShot() { front::install_ui_picture_hook(); }
  ~SelfieShot() override { eng::set_ui_picture_hook({}); }

  eng::test_support::ScratchDir data;
};

TEST_F(SelfieShot, APhotoOfTheAlbumsSizeIsSavedAndCountedAfterARestart) {
  ASSERT_TRUE(eng::write_file_atomic(data.path("walk.txt"), kWalkToTheSpotAndShoot));
  {
    eng::World player;  // one who took the controls offer already
    app::open_store(player, data.path("player"));
    player.store()->set_int("first_ask_control", 1);
  }
  app::Options options;
  options.headless = true;
  options.level = "lvl_2";
  options.input = data.path("walk.txt");
  options.data_dir = data.path("player");
  std::string screen, photo_name;
  eng::Vec2 size;
  app::run_headless_play(options, [&](eng::World& world) {
    screen = grimstep::G::NUI->cur_group;
    const grimstep::selfie_cam* cam = grimstep::selfie_cam::instance();
    ASSERT_NE(cam, nullptr);
    photo_name = cam->cur_name;
    size = cam->RTphoto;
    EXPECT_EQ(cam->opened_photo, 1);
    EXPECT_EQ(grimstep::photo_folder(world), data.path("player") + "/photos");
  });
  EXPECT_EQ(screen, "selfie_result");
  EXPECT_EQ(photo_name, "selfie_harbour");

  eng::Picture photo;
  ASSERT_TRUE(eng::load_png(data.path("player") + "/photos/Grimstep selfie_harbour.png", photo));
  EXPECT_EQ(photo.width, static_cast<int>(size.x));
  EXPECT_EQ(photo.height, static_cast<int>(size.y));
  // The real scene: the harbour's sky at the top, not one plain colour.
  EXPECT_NE(photo.pixel(photo.width / 2, 4), photo.pixel(photo.width / 2, photo.height - 4));

  // A restart: a new game over the same data folder counts the photo on the menu.
  eng::World world;
  world.app().data_dir = data.path("player");
  app::open_store(world, world.app().data_dir);
  app::load_game(world, GRIMSTEP_DATA_DIR);
  for (int i = 0; i < 10; ++i) world.step(1 / 60.f);
  grimstep::selfie_cam* cam = grimstep::selfie_cam::instance();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->opened_photo, 1);
  cam->update_menu_photo_count();
  ASSERT_TRUE(cam->menu_photo_count);
  EXPECT_EQ(cam->menu_photo_count->text, "1/3");
  cam->start_album();
  ASSERT_TRUE(cam->album_photo_GO);
  EXPECT_TRUE(cam->album_photo_GO->active_self());
  EXPECT_EQ(cam->photo_need_lvl->text, "- lvl 2");
  cam->change_photo(1);
  EXPECT_FALSE(cam->album_photo_GO->active_self());  // the rooftops are not taken yet
  EXPECT_EQ(cam->photo_count->text, "2/3");
  cam->change_photo(1);
  EXPECT_FALSE(cam->album_photo_GO->active_self());  // nor the town square of the closing scene
  EXPECT_EQ(cam->photo_count->text, "3/3");
  cam->change_photo(1);
  EXPECT_EQ(cam->photo_count->text, "1/3");  // wraps
}

}  // namespace

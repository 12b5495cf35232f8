// The selfie spots and screens in the real game, on lvl_2 with its spot:
// when the photo screen opens, how the background shifts and turns the
// hero, what a shot keeps and what sharing asks of the desktop. Photos are
// drawn here by a stand-in hook (the front end's own is tested with the
// front end), a plain picture of one colour per shot.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/headless_play.h"
#include "app/options.h"
#include "engine/desktop.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/png.h"
#include "engine/reflect.h"
#include "engine/templates.h"
#include "engine/ui_picture.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/ui/nui.h"
#include "game/ui/selfie_cam.h"
#include "game/ui/selfie_frame.h"
#include "game/ui/selfie_place.h"
#include "tests/engine/scratch_dir.h"

namespace grimstep {
namespace {

class SelfieAlbum : public ::testing::Test {
 protected:
  SelfieAlbum() {
    eng::set_ui_picture_hook([this](const eng::Object&, eng::Picture& out) {
      out = eng::Picture::filled(out.width, out.height, shot_colour);
      return true;
    });
    world.app().data_dir = data.path("player");
    app::open_store(world, world.app().data_dir);
    world.store()->set_int("first_ask_control", 1);  // no controls offer on the way
    world.store()->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
    app::load_game(world, GRIMSTEP_DATA_DIR);
    app::Options options;
    options.level = "lvl_2";
    app::start_level(world, options);
    for (selfie_place* p : world.find_all<selfie_place>()) spot = p;
    cam = selfie_cam::instance();
  }
  ~SelfieAlbum() override {
    eng::set_ui_picture_hook({});
    eng::set_desktop({});
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(1 / 60.f);
  }
  std::string screen() const { return G::NUI->cur_group; }
  std::string harbour_file() const { return data.path("player") + "/photos/Grimstep selfie_harbour.png"; }

  eng::test_support::ScratchDir data;
  eng::World world;
  eng::Rgba shot_colour{200, 40, 40, 255};
  selfie_place* spot = nullptr;
  selfie_cam* cam = nullptr;
};

TEST_F(SelfieAlbum, TheSpotOpensThePhotoScreenOnlyOnceTheQueueIsIdleAndTheHeroLives) {
  ASSERT_TRUE(spot && cam);
  ASSERT_EQ(screen(), "game_level");
  G::EV->add_EV("EV_pause", false);
  spot->open_selfie_place();
  step();
  EXPECT_EQ(screen(), "game_level");  // the pause still plays
  step(30);
  EXPECT_EQ(screen(), "selfie_place");
  EXPECT_EQ(cam->cur_name, "selfie_harbour");
  EXPECT_EQ(cam->cur_selfie_place.get(), spot);

  cam->check_frame_action();
  EXPECT_EQ(screen(), "game_level");
  G::GAME->cur_level.heroO->life = 0;
  spot->open_selfie_place();
  step(5);
  EXPECT_EQ(screen(), "game_level");
  EXPECT_FALSE(spot->need_open_selfie_place);
}

TEST_F(SelfieAlbum, ASpotWithoutABackgroundClosesAtOnceThroughItsCallback) {
  ASSERT_TRUE(spot);
  spot->SELFIE_BACK = {};
  eng::ActionCall call;
  call.target = G::NUI;
  call.method = G::NUI->type_info()->method("show_group");
  call.arg.kind = eng::ArgKind::String;
  call.arg.s = "pause";
  spot->close_selfie_event.add(call);
  spot->open_selfie_place();
  EXPECT_EQ(screen(), "pause");
  EXPECT_FALSE(spot->need_open_selfie_place);
}

TEST_F(SelfieAlbum, TheStickShiftsTheLayersUpToTheLimitAndTheyComeBackWithIt) {
  ASSERT_TRUE(spot && cam);
  spot->open_selfie_place();
  step(2);
  ASSERT_EQ(screen(), "selfie_place");
  selfie_frame* frame = world.find_all<selfie_frame>().at(0);
  ASSERT_EQ(frame->deep.size(), 4u);  // the hero, then near, far and sky
  EXPECT_EQ(frame->deep[0].get(), cam->hero_selfie.get());
  world.input().set_controllers({"pad"});
  world.input().set_axis("move_horizontal", 1);
  step(300);
  // Pushed far beyond the limit, each layer rests at 0.2 x strength x its weight.
  const float limit = selfie_frame::kMostTilt * frame->greater;
  EXPECT_NEAR(frame->deep[0]->local_position().x, limit, 0.1f);  // the hero goes the other way
  EXPECT_NEAR(frame->deep[1]->local_position().x, -limit, 0.1f);
  EXPECT_NEAR(frame->deep[3]->local_position().x, -5 * limit, 0.5f);
  EXPECT_NEAR(frame->deep[3]->local_scale().x, 1.25f, 1e-4f);
  // Turning back starts the way back at once.
  world.input().set_axis("move_horizontal", -1);
  step(5);
  world.input().set_axis("move_horizontal", 0);
  step(300);
  EXPECT_NEAR(frame->deep[1]->local_position().x, -limit / 2, 0.1f);
}

TEST_F(SelfieAlbum, TheMirrorTurnsTheHeroAndABackgroundMayStartTurned) {
  ASSERT_TRUE(spot && cam);
  spot->open_selfie_place();
  step(2);
  EXPECT_EQ(cam->hero_selfie->local_scale().x, 1);  // the harbour faces him forwards
  cam->switch_hero_position();
  EXPECT_EQ(cam->hero_selfie->local_scale().x, -1);
  cam->check_frame_action();
  spot->SELFIE_BACK = world.templates().find("selfie_rooftops");
  spot->open_selfie_place();
  step(2);
  EXPECT_EQ(cam->cur_name, "selfie_rooftops");
  EXPECT_EQ(cam->hero_selfie->local_scale().x, -1);  // the rooftops turn him
}

// With a pad in hand, its cancel button (B) turns the hero and its confirm
// button (A) takes the photo.
TEST_F(SelfieAlbum, ThePadsCancelTurnsTheHeroAndItsConfirmTakesThePhoto) {
  ASSERT_TRUE(spot && cam);
  spot->open_selfie_place();
  step(2);
  ASSERT_EQ(screen(), "selfie_place");
  world.input().set_controllers({"pad"});
  const auto press = [&](const char* action) {
    world.input().set_action(action, true);
    step();
    world.input().set_action(action, false);
    step();
  };
  press("UICancel");
  EXPECT_EQ(cam->hero_selfie->local_scale().x, -1);
  press("confirm");
  EXPECT_TRUE(eng::file_exists(harbour_file()));
}

TEST_F(SelfieAlbum, ASecondShotOfASpotReplacesItsPhotoAndCountsOnce) {
  ASSERT_TRUE(spot && cam);
  spot->open_selfie_place();
  step(2);
  cam->shot();
  EXPECT_EQ(screen(), "selfie_result");
  EXPECT_EQ(cam->opened_photo, 1);
  shot_colour = {20, 160, 60, 255};
  G::NUI->show_group("selfie_place");
  cam->shot();
  EXPECT_EQ(cam->opened_photo, 1);
  eng::Picture photo;
  ASSERT_TRUE(eng::load_png(harbour_file(), photo));
  EXPECT_EQ(photo.pixel(0, 0), shot_colour);
  EXPECT_EQ(photo.width, 480);
  EXPECT_EQ(photo.height, 360);
  EXPECT_FALSE(cam->ft_lable->active_self());  // the watermark shows in photos only
}

// A photo size no picture can hold takes no photo, and the game goes on.
TEST_F(SelfieAlbum, APhotoSizeNoPictureCanHoldTakesNoPhoto) {
  ASSERT_TRUE(spot && cam);
  spot->open_selfie_place();
  step(2);
  for (const eng::Vec2 size : {eng::Vec2{1e30f, 360}, eng::Vec2{-1e30f, 360}, eng::Vec2{480, NAN}, eng::Vec2{480, 9000}}) {
    cam->RTphoto = size;
    cam->shot();
    EXPECT_FALSE(eng::file_exists(harbour_file())) << size.x << " x " << size.y;
  }
  cam->RTphoto = {480, 360};
  cam->shot();
  EXPECT_TRUE(eng::file_exists(harbour_file()));
}

TEST_F(SelfieAlbum, SharingOpensThePhotosFolderAndCopiesThePathOnceThePhotoIsTaken) {
  ASSERT_TRUE(spot && cam);
  std::vector<std::string> opened, copied;
  eng::Desktop desktop;
  desktop.open_folder = [&](const std::string& f) { opened.push_back(f); return true; };
  desktop.copy_text = [&](const std::string& t) { copied.push_back(t); return true; };
  eng::set_desktop(desktop);
  cam->start_album();
  cam->share_album();  // the harbour is not taken yet
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(copied.empty());

  spot->open_selfie_place();
  step(2);
  cam->shot();
  cam->share();
  EXPECT_EQ(opened, std::vector<std::string>{data.path("player") + "/photos"});
  EXPECT_EQ(copied, std::vector<std::string>{harbour_file()});
  EXPECT_NE(cam->share_note->text.find(harbour_file()), std::string::npos);
}

}  // namespace
}  // namespace grimstep

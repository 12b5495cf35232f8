// The frame-rate governor: the target and the longest frame step it gives
// the window, and the tuning counter.

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/platform.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/features/set_fps.h"

namespace {

using grimstep::set_fps;

constexpr float kFrame = 1.0f / 60;

class FrameRateGovernor : public ::testing::Test {
 protected:
  // The camera's governor with its counter text, created as content makes it.
  set_fps& governor(bool print_fps) {
    eng::Object* counter = world.create_object("fps_counter");
    text = counter->add_component<eng::Text>();
    eng::Object* camera = world.create_object("main_camera");
    camera->set_active(false);
    auto* g = camera->add_component<set_fps>();
    g->print_fps = print_fps;
    g->T = text;
    camera->set_active(true);
    return *g;
  }

  eng::World world;
  eng::Text* text = nullptr;
};

TEST_F(FrameRateGovernor, PlayAimsAtSixtyFramesWithShortSteps) {
  world.screen().target_frame_rate = 0;
  governor(false);
  EXPECT_EQ(world.screen().target_frame_rate, 60);
  EXPECT_FLOAT_EQ(world.screen().max_frame_step, 0.0499f);
  EXPECT_FALSE(text->object()->active_self());
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  EXPECT_EQ(text->text, "");
}

TEST_F(FrameRateGovernor, TuningRunsUncappedAndCountsFourTimesASecond) {
  world.screen().width = 1280;
  world.screen().height = 720;
  set_fps& g = governor(true);
  EXPECT_EQ(world.screen().target_frame_rate, 1000);
  EXPECT_TRUE(text->object()->active_self());
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  world.screen().width = 800;
  world.screen().height = 600;
  for (int i = 0; i < 15; ++i) world.step(kFrame);
  // A quarter of a second of frames at 60 a second, the window since resized.
  EXPECT_EQ(text->text, "fps 60 size(800, 600) / (1280, 720)");
  EXPECT_FLOAT_EQ(g.aspect, 800.0f / 600.0f);
}

}  // namespace

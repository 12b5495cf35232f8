// Input edges as game code sees them between frames: presses that come and
// go before a frame, touches through their phases, actions and axes.

#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

using eng::InputState;
using eng::Touch;
using eng::TouchPhase;
using eng::Vec2;

struct KeyView {
  bool held, pressed, released;
  bool operator==(const KeyView&) const = default;
};

KeyView view(const InputState& in, const std::string& key) {
  return {in.key(key), in.key_pressed(key), in.key_released(key)};
}

TEST(Input, KeyEdgesLastOneFrame) {
  InputState in;
  struct Step {
    std::vector<bool> events;  // key "a" down / up before the frame
    KeyView seen;              // what the frame sees
  };
  const std::vector<Step> steps = {
      {{true}, {true, true, false}},         // pressed
      {{}, {true, false, false}},            // held
      {{true}, {true, false, false}},        // key repeat changes nothing
      {{false}, {false, false, true}},       // released
      {{}, {false, false, false}},           // idle
      {{true, false}, {true, true, false}},  // a tap between two frames holds for one frame
      {{}, {false, false, true}},            // and is let go of in the next
      {{false}, {false, false, false}},      // letting go of nothing
      {{true, false, true}, {true, true, false}},  // down, up and down again: still down
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    for (bool down : steps[i].events) in.key_event("a", down);
    EXPECT_EQ(view(in, "a"), steps[i].seen) << "frame " << i;
    EXPECT_EQ(view(in, "b"), (KeyView{false, false, false}));
    in.end_frame();
  }
}

TEST(Input, AnyKeyAndBack) {
  InputState in;
  EXPECT_FALSE(in.any_key_pressed());
  in.key_event("1", true);
  EXPECT_TRUE(in.any_key_pressed());
  EXPECT_FALSE(in.back_pressed());
  in.end_frame();
  EXPECT_FALSE(in.any_key_pressed());  // still held, no longer new
  in.key_event(InputState::kBackKey, true);
  EXPECT_TRUE(in.back_pressed());
  in.end_frame();
  EXPECT_FALSE(in.back_pressed());
}

TEST(Input, PointerPressMoveAndRelease) {
  InputState in;
  in.pointer_event({10, 20}, true);
  EXPECT_TRUE(in.pointer_down());
  EXPECT_TRUE(in.pointer_pressed());
  EXPECT_EQ(in.pointer_position(), (Vec2{10, 20}));
  in.end_frame();
  in.set_pointer_position({30, 40});
  EXPECT_TRUE(in.pointer_down());
  EXPECT_FALSE(in.pointer_pressed());
  EXPECT_EQ(in.pointer_position(), (Vec2{30, 40}));
  in.pointer_event({35, 45}, false);
  EXPECT_FALSE(in.pointer_down());
  EXPECT_TRUE(in.pointer_released());
  in.end_frame();
  EXPECT_FALSE(in.pointer_released());
  // A quick tap is down for the next frame and released in the one after.
  in.pointer_event({1, 1}, true);
  in.pointer_event({1, 1}, false);
  EXPECT_TRUE(in.pointer_pressed());
  EXPECT_TRUE(in.pointer_down());
  EXPECT_FALSE(in.pointer_released());
  in.end_frame();
  EXPECT_FALSE(in.pointer_down());
  EXPECT_TRUE(in.pointer_released());
}

TEST(Input, ScrollAddsUpForOneFrame) {
  InputState in;
  in.scroll_event({0, 1});
  in.scroll_event({0, 2});
  EXPECT_EQ(in.scroll_delta(), (Vec2{0, 3}));
  in.end_frame();
  EXPECT_EQ(in.scroll_delta(), (Vec2{0, 0}));
}

TEST(Input, TouchesGoThroughTheirPhases) {
  InputState in;
  in.touch_event(7, {5, 5}, TouchPhase::Began);
  in.touch_event(7, {6, 5}, TouchPhase::Moved);  // the start is not hidden by a move
  in.touch_event(9, {50, 60}, TouchPhase::Began);
  ASSERT_EQ(in.touch_count(), 2u);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).position, (Vec2{6, 5}));
  in.end_frame();
  EXPECT_EQ(in.find_touch(7)->phase, TouchPhase::Stationary);
  in.touch_event(7, {8, 5}, TouchPhase::Moved);
  in.touch_event(9, {50, 60}, TouchPhase::Ended);
  EXPECT_EQ(in.find_touch(7)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.find_touch(9)->phase, TouchPhase::Ended);
  in.end_frame();
  // Ended touches are seen for one frame, then gone.
  ASSERT_EQ(in.touch_count(), 1u);
  EXPECT_EQ(in.touch(0).id, 7);
  EXPECT_EQ(in.find_touch(9), nullptr);
}

TEST(Input, ActionsHaveEdgesAndAxesStayAndClamp) {
  InputState in;
  in.set_action("move_up", true);
  EXPECT_TRUE(in.action("move_up"));
  EXPECT_TRUE(in.action_pressed("move_up"));
  in.end_frame();
  EXPECT_TRUE(in.action("move_up"));
  EXPECT_FALSE(in.action_pressed("move_up"));
  in.set_action("move_up", false);
  EXPECT_TRUE(in.action_released("move_up"));
  EXPECT_FALSE(in.action("move_down"));

  in.set_axis("move_horizontal", -0.5f);
  in.set_axis("move_vertical", 3);
  in.end_frame();
  EXPECT_EQ(in.axis("move_horizontal"), -0.5f);
  EXPECT_EQ(in.axis("move_vertical"), 1.0f);
  EXPECT_EQ(in.axis("unknown"), 0.0f);
}

// A pad button holds the actions bound to it when it went down, until it
// comes up, even when the map changes in between; an action two held
// buttons hold stays held until both are up.
TEST(Input, PadButtonsHoldTheirBoundActions) {
  InputState in;
  in.set_pad_bindings({{"a", "confirm"}, {"a", "attak_down"}, {"dpup", "move_up"}});
  in.pad_button_event("a", true);
  EXPECT_TRUE(in.action_pressed("confirm"));
  EXPECT_TRUE(in.action_pressed("attak_down"));
  EXPECT_EQ(in.pad_buttons_pressed(), std::vector<std::string>{"a"});
  in.end_frame();
  EXPECT_TRUE(in.pad_buttons_pressed().empty());
  in.set_pad_bindings({{"a", "move_up"}, {"dpup", "move_up"}});
  in.pad_button_event("dpup", true);
  in.pad_button_event("a", false);
  EXPECT_TRUE(in.action_released("confirm"));
  EXPECT_TRUE(in.action_released("attak_down"));
  EXPECT_TRUE(in.action("move_up"));
  in.end_frame();
  in.pad_button_event("a", true);
  in.pad_button_event("dpup", false);
  EXPECT_TRUE(in.action("move_up")) << "A holds it as well now";
  in.pad_button_event("a", false);
  EXPECT_FALSE(in.action("move_up"));
  in.pad_button_event("x", true);  // bound to nothing
  EXPECT_TRUE(in.pad_button("x"));
}

TEST(Input, ReleaseAllLetsGoWithEdges) {
  InputState in;
  in.key_event("left", true);
  in.set_action("attack", true);
  in.pointer_event({3, 3}, true);
  in.touch_event(1, {3, 3}, TouchPhase::Began);
  in.set_axis("move_horizontal", 1);
  in.set_controllers({"Pad One"});
  in.end_frame();
  in.release_all();
  EXPECT_FALSE(in.key("left"));
  EXPECT_TRUE(in.key_released("left"));
  EXPECT_TRUE(in.action_released("attack"));
  EXPECT_TRUE(in.pointer_released());
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(in.axis("move_horizontal"), 0.0f);
  EXPECT_EQ(in.controllers(), (std::vector<std::string>{"Pad One"}));  // still plugged in
  in.end_frame();
  EXPECT_EQ(in.touch_count(), 0u);
}

TEST(Input, TheWorldClearsEdgesAtTheEndOfEachFrame) {
  eng::World world;
  world.input().key_event("space", true);
  EXPECT_TRUE(world.input().key_pressed("space"));
  world.step(1 / 60.f);
  EXPECT_FALSE(world.input().key_pressed("space"));
  EXPECT_TRUE(world.input().key("space"));
}

}  // namespace

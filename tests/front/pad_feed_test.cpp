// Game controllers as the engine's input: a pad's buttons, triggers and
// stick as its buttons, the actions of the key map and the axes, the test
// pad's script, and a virtual pad plugged in and out through SDL as the window sees one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/front/pad_feed.h"
#include "app/front/test_pad.h"
#include "engine/input.h"
#include "game/input/pad_keymap.h"

namespace front {
namespace {

SDL_Event button(SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.type = e.type;
  e.cbutton.button = static_cast<Uint8>(b);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event axis(SDL_GameControllerAxis a, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.type = e.type;
  e.caxis.axis = static_cast<Uint8>(a);
  e.caxis.value = value;
  return e;
}

// The input state of a game with the map a new player starts with.
eng::InputState default_mapped_input() {
  eng::InputState input;
  input.set_pad_bindings(grimstep::pad_input_bindings(grimstep::default_pad_keymap()));
  return input;
}

TEST(PadFeeding, ButtonsArriveByTheirNamesAndTriggersPulledHalfway) {
  PadFeed feed;
  eng::InputState input;
  feed.feed(button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), input);
  feed.feed(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8000), input);
  EXPECT_EQ(input.pad_buttons_pressed(), std::vector<std::string>{"leftshoulder"});
  feed.feed(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), input);
  EXPECT_TRUE(input.pad_button("righttrigger"));
  input.end_frame();
  feed.feed(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 100), input);
  EXPECT_FALSE(input.pad_button("righttrigger"));
}

TEST(PadFeeding, ButtonsAreActionsAndTheStickAndDpadSteerTheMenus) {
  PadFeed feed;
  eng::InputState input = default_mapped_input();
  EXPECT_TRUE(feed.feed(button(SDL_CONTROLLER_BUTTON_A, true), input));
  EXPECT_TRUE(input.action_pressed("attak_down"));
  EXPECT_TRUE(input.action_pressed("confirm"));
  input.end_frame();
  feed.feed(button(SDL_CONTROLLER_BUTTON_A, false), input);
  EXPECT_FALSE(input.action("confirm"));

  feed.feed(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), input);  // pushed up
  EXPECT_FLOAT_EQ(input.axis("move_vertical"), 1);
  EXPECT_FLOAT_EQ(input.axis("UIVertical"), 1);
  feed.feed(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), input);  // the d-pad wins while held
  EXPECT_FLOAT_EQ(input.axis("UIVertical"), -1);
  EXPECT_TRUE(input.action("move_down"));
  feed.feed(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false), input);
  EXPECT_FLOAT_EQ(input.axis("UIVertical"), 1);
  feed.feed(axis(SDL_CONTROLLER_AXIS_LEFTX, 16384), input);
  EXPECT_NEAR(input.axis("move_horizontal"), 0.5f, 0.01f);
  EXPECT_NEAR(input.axis("UIHorizontal"), 0.5f, 0.01f);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(feed.feed(key, input));
}

TEST(PadScript, ReadsFramesCommandsAndValues) {
  const auto good = parse_pad_script("30 attach; 40 press dpdown;\n 41 release dpdown; 50 axis leftx -0.5; 60 detach;");
  ASSERT_TRUE(good);
  ASSERT_EQ(good->size(), 5u);
  EXPECT_EQ((*good)[1].frame, 40);
  EXPECT_EQ((*good)[1].what, "press");
  EXPECT_EQ((*good)[1].name, "dpdown");
  EXPECT_FLOAT_EQ((*good)[3].value, -0.5f);
  for (const char* bad : {"attach", "10 jump", "10 press", "x attach", "10 press jump", "10 axis leftx",
                          "10 axis sideways 0.5"})
    EXPECT_FALSE(parse_pad_script(bad)) << bad;
  EXPECT_TRUE(parse_pad_script("")->empty());
}

// SDL's virtual joystick needs no window: only the controller subsystem.
TEST(TestPadThroughSdl, IsSeenWhenPluggedInPressedAndPulledOut) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  setenv("GRIMSTEP_TEST_PAD", "0 attach; 1 press a; 2 release a; 3 detach", 1);
  {
    TestPad pad;
    PadFeed feed;
    eng::InputState input = default_mapped_input();
    const auto frame = [&](long f) {
      input.end_frame();
      pad.run(f);
      SDL_GameControllerUpdate();
      SDL_Event e;
      while (SDL_PollEvent(&e)) feed.feed(e, input);
    };
    frame(0);
    ASSERT_EQ(input.controllers().size(), 1u);
    frame(1);
    EXPECT_TRUE(input.action("confirm"));
    frame(2);
    EXPECT_FALSE(input.action("confirm"));
    frame(3);
    EXPECT_TRUE(input.controllers().empty());
  }
  unsetenv("GRIMSTEP_TEST_PAD");
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL adds a pad again when a mapping for it arrives: the second open is let
// go at once, so pulling the pad out closes it for good.
TEST(PadFeeding, APadAddedTwiceIsHeldOnce) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
  {
    PadFeed feed;
    eng::InputState input;
    SDL_Event added{};
    added.type = added.cdevice.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = index;
    feed.feed(added, input);
    feed.feed(added, input);
    EXPECT_EQ(input.controllers().size(), 1u);
    SDL_Event removed{};
    removed.type = removed.cdevice.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = id;
    feed.feed(removed, input);
    EXPECT_TRUE(input.controllers().empty());
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
  }
  SDL_JoystickDetachVirtual(index);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace front

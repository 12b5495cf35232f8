// SDL events as the engine's input: key names, move actions, the player's
// own keys, the back key, the pointer in pixels, touches and the wheel.

#include <gtest/gtest.h>

#include "app/front/input_feed.h"
#include "engine/input.h"

namespace front {
namespace {

// Builds the event SDL would deliver for a key. SDL_Event is a union, zeroed first so that the
// fields not set here hold no leftovers.
SDL_Event key(SDL_Keycode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = code;
  return e;
}

class InputFeeding : public ::testing::Test {
 protected:
  // The keys a new player has, as the game hands them to the input.
  InputFeeding() {
    input.set_key_bindings({{"w", "move_up"}, {"s", "move_down"}, {"a", "move_left"}, {"d", "move_right"}});
  }
  // Also checks that the feed recognised the event, so it suits input events but not ones the feed
  // should turn down.
  void send(const SDL_Event& e) { EXPECT_TRUE(feed.feed(e, input)); }
  // The feed keeps state between events, such as its scale and the action each held key started,
  // so one instance serves the whole test.
  InputFeed feed;
  eng::InputState input;
};

TEST(KeyNames, AreTheEnginesLowerCaseNames) {
  // Left and right modifiers share one name, and the system back key of a phone counts as escape.
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_a, "a"},           {SDLK_z, "z"},         {SDLK_1, "1"},           {SDLK_3, "3"},
      {SDLK_UP, "up"},         {SDLK_LEFT, "left"},   {SDLK_ESCAPE, "escape"}, {SDLK_RETURN, "return"},
      {SDLK_SPACE, "space"},   {SDLK_TAB, "tab"},     {SDLK_BACKSPACE, "backspace"},
      {SDLK_LSHIFT, "shift"},  {SDLK_RCTRL, "ctrl"},  {SDLK_LALT, "alt"},      {SDLK_AC_BACK, "escape"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(key_name(code), name);
}

// The other keys move as the player binds them (below).
TEST(MoveActions, ComeFromTheArrows) {
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_UP, "move_up"},       {SDLK_DOWN, "move_down"}, {SDLK_LEFT, "move_left"},
      {SDLK_RIGHT, "move_right"}, {SDLK_w, ""},             {SDLK_1, ""},
  };
  // An empty string means the key has no fixed action; W gets its action from the player's
  // bindings instead.
  for (const auto& [code, action] : cases) EXPECT_EQ(move_action(code), action);
}

TEST_F(InputFeeding, AMoveActionIsHeldWhileEitherOfItsKeysIs) {
  send(key(SDLK_UP, true));
  EXPECT_TRUE(input.action_pressed("move_up"));
  EXPECT_TRUE(input.key_pressed("up"));
  // Ends the frame in which the press was new, so the checks below see just what the following
  // events cause.
  input.end_frame();
  // W goes down before the arrow comes up, so the action is held throughout and no release may be
  // reported until W is let go too.
  send(key(SDLK_w, true));
  send(key(SDLK_UP, false));
  EXPECT_TRUE(input.action("move_up"));
  EXPECT_FALSE(input.action_released("move_up"));
  send(key(SDLK_w, false));
  EXPECT_FALSE(input.action("move_up"));
  EXPECT_TRUE(input.action_released("move_up"));
}

TEST_F(InputFeeding, AKeyThePlayerBoundFeedsItsActionAndLetsGoAfterARebinding) {
  // Replaces the whole table and does not add to it, so the fixture's W, A, S and D bindings are
  // gone.
  input.set_key_bindings({{"k", "item_2"}});
  send(key(SDLK_w, true));
  EXPECT_FALSE(input.action("move_up")) << "W moves only while it is bound";
  send(key(SDLK_k, true));
  EXPECT_TRUE(input.action_pressed("item_2"));
  EXPECT_TRUE(input.key_pressed("k"));
  input.end_frame();
  // Rebound while K is still down. If the release were looked up in the new table, item_2 would
  // stay held and move_left would get a release without a press.
  input.set_key_bindings({{"k", "move_left"}});
  send(key(SDLK_k, false));
  EXPECT_TRUE(input.action_released("item_2")) << "the action the key held is let go";
  EXPECT_FALSE(input.action("move_left"));
}

TEST_F(InputFeeding, KeyRepeatsChangeNothing) {
  send(key(SDLK_d, true));
  // Clears the first press, so a repeat wrongly taken for a new one would show as pressed.
  input.end_frame();
  send(key(SDLK_d, true, true));
  EXPECT_FALSE(input.action_pressed("move_right"));
  EXPECT_TRUE(input.action("move_right"));
}

TEST_F(InputFeeding, EscapeIsTheBackKeyAndDigitsAreKeys) {
  send(key(SDLK_ESCAPE, true));
  send(key(SDLK_2, true));
  EXPECT_TRUE(input.back_pressed());
  EXPECT_TRUE(input.key_pressed("2"));
}

TEST_F(InputFeeding, ThePointerIsInRendererPixels) {
  // Mouse events come in window units, which this scale turns into pixels: (100, 50) becomes (200,
  // 100).
  feed.set_pixel_scale(2, 2);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  send(e);
  EXPECT_TRUE(input.pointer_pressed());
  EXPECT_EQ(input.pointer_position(), (eng::Vec2{200, 100}));
  // The same event is reused, so each change of type is followed by filling in the coordinates of
  // the matching union member.
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 110;
  e.motion.y = 60;
  send(e);
  EXPECT_EQ(input.pointer_position(), (eng::Vec2{220, 120}));
  e.type = SDL_MOUSEBUTTONUP;
  e.button.x = 110;
  e.button.y = 60;
  send(e);
  input.end_frame();  // a click within one frame is down for that frame
  EXPECT_TRUE(input.pointer_released());
  EXPECT_FALSE(input.pointer_down());
}

TEST_F(InputFeeding, FingersAreTouchesAtScreenPixels) {
  // SDL gives finger positions as fractions of the window, so the size is needed to place them:
  // 0.5 * 800 = 400 and 0.25 * 600 = 150.
  feed.set_screen_size(800, 600);
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  send(e);
  ASSERT_NE(input.find_touch(7), nullptr);
  EXPECT_EQ(input.find_touch(7)->position, (eng::Vec2{400, 150}));
  EXPECT_EQ(input.find_touch(7)->phase, eng::TouchPhase::Began);
  e.type = SDL_FINGERUP;
  send(e);
  // The touch can still be found after the finger lifts, with its phase telling that it is over.
  EXPECT_EQ(input.find_touch(7)->phase, eng::TouchPhase::Ended);
}

TEST_F(InputFeeding, TheWheelScrollsInNotches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = 1;
  // Two events within one frame add up, so quick turns of the wheel are not lost.
  send(e);
  send(e);
  EXPECT_EQ(input.scroll_delta(), (eng::Vec2{0, 2}));
}

TEST_F(InputFeeding, OtherEventsAreNoInput) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // False tells the caller that the event was not consumed as input, leaving it free to handle it
  // elsewhere.
  EXPECT_FALSE(feed.feed(e, input));
}

}  // namespace
}  // namespace front

// The steering state as hero control reads it: keys, actions, analogue axes,
// the floating touch stick and the d-pad, played frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui_rect.h"
#include "game/input/d_pad.h"
#include "game/input/joystick.h"
#include "game_world.h"

namespace grimstep {
namespace {

using eng::Vec2;
using eng::Vec3;
using testing::GameWorld;
using testing::kFrame;

class JoystickTest : public GameWorld {
 protected:
  // The pad is made first because the joystick's setup callback stores the pointer to it. It also
  // needs a RectTransform, since pad_centre reads the screen rectangle from there.
  void SetUp() override {
    pad = &make<d_pad>("dpad", {});
    pad->object()->add_component<eng::RectTransform>();
    js = &make<joystick>("joystick", {}, [&](joystick& j) { j.Dpad = pad; });
  }

  eng::InputState& in() { return world.input(); }

  // The four held flags and the four start flags, as "u d l r / U D L R".
  std::string flags() const {
    // Upper case marks a direction that started in this frame, lower case one that is held: "...r
    // ...R" is right just begun, and "...r ...." is right still held.
    std::string s;
    s += js->up ? 'u' : '.';
    s += js->down ? 'd' : '.';
    s += js->left ? 'l' : '.';
    s += js->right ? 'r' : '.';
    s += ' ';
    s += js->up_DOWN ? 'U' : '.';
    s += js->down_DOWN ? 'D' : '.';
    s += js->left_DOWN ? 'L' : '.';
    s += js->right_DOWN ? 'R' : '.';
    return s;
  }

  // A knob the touch UI would drag, in the stick widget's local units.
  eng::Object& add_stick() {
    // Only the touch tests call this; the others run without a stick assigned here.
    eng::Object* knob = world.create_object("knob");
    js->stick = knob;
    return *knob;
  }

  // Touch tests place the pointer relative to this point, so they do not depend on where the pad
  // sits on the screen.
  Vec2 pad_centre() const { return pad->object()->get_component<eng::RectTransform>()->screen_rect().center(); }

  d_pad* pad = nullptr;
  joystick* js = nullptr;
};

// One frame of input and the flags it must leave.
struct KeyFrame {
  std::function<void(eng::InputState&, d_pad&)> input;
  std::string flags;
};

// The frames of one case build on each other: whatever a frame sets stays set until a later frame
// changes it.
struct KeyCase {
  const char* what;
  std::vector<KeyFrame> frames;
};

TEST_F(JoystickTest, KeyStateReportsHeldDirectionsAndEachStartOnce) {
  const auto nothing = [](eng::InputState&, d_pad&) {};
  const std::vector<KeyCase> cases = {
      {"an action pressed, held, released",
       {{[](eng::InputState& i, d_pad&) { i.set_action("move_up", true); }, "u... U..."},
        {nothing, "u... ...."},
        {[](eng::InputState& i, d_pad&) { i.set_action("move_up", false); }, ".... ...."}}},
      {"an action tapped within one frame is held for that frame",
       {{[](eng::InputState& i, d_pad&) {
           // Press and release both arrive before the step, so the frame never sees the action
           // down at its end, yet it must still report it once.
           i.set_action("move_left", true);
           i.set_action("move_left", false);
         },
         "..l. ..L."},
        {nothing, ".... ...."}}},
      {"a held axis starts once",
       {{[](eng::InputState& i, d_pad&) { i.set_axis("move_horizontal", 0.8f); }, "...r ...R"},
        {nothing, "...r ...."},
        {nothing, "...r ...."},
        {[](eng::InputState& i, d_pad&) { i.set_axis("move_horizontal", 0); }, ".... ...."},
        {[](eng::InputState& i, d_pad&) { i.set_axis("move_horizontal", -0.8f); }, "..l. ..L."}}},
      {"an axis swung from one side to the other starts the new side",
       {{[](eng::InputState& i, d_pad&) { i.set_axis("move_vertical", -1); }, ".d.. .D.."},
        {[](eng::InputState& i, d_pad&) { i.set_axis("move_vertical", 1); }, "u... U..."}}},
      {"d-pad axes count as keys",
       {{[](eng::InputState&, d_pad& p) { p.Xaxe = p.Xaxe_down = 1; }, "...r ...R"},
        {[](eng::InputState&, d_pad& p) { p.Xaxe = 1; }, "...r ...."}}},
      {"two directions at once",
       {{[](eng::InputState& i, d_pad&) {
           // The flags are independent, so both directions show as held and started; choosing a
           // single one is left to arrow.
           i.set_action("move_up", true);
           i.set_action("move_right", true);
         },
         "u..r U..R"}}},
  };
  for (const KeyCase& c : cases) {
    // Without this release and the extra frame, input left over from the last case, such as an
    // axis still at -0.8, would leak into the first frame of the next.
    in().release_all();
    step();
    for (size_t f = 0; f < c.frames.size(); ++f) {
      c.frames[f].input(in(), *pad);
      step();
      EXPECT_EQ(flags(), c.frames[f].flags) << c.what << ", frame " << f;
    }
  }
}

// The limit itself is still dead: 0.2 gives nothing and 0.21 gives a full step of 1, so the arrow
// carries direction but not strength. The vertical axis steers along z.
TEST_F(JoystickTest, AxisDeadZone) {
  struct Case {
    float value;
    Vec3 arrow;
  };
  const Case cases[] = {
      {0.19f, {0, 0, 0}}, {0.2f, {0, 0, 0}},   {0.21f, {0, 0, 1}},
      {-0.2f, {0, 0, 0}}, {-0.21f, {0, 0, -1}}, {1, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    in().set_axis("move_vertical", c.value);
    step();
    EXPECT_EQ(js->arrow, c.arrow) << c.value;
  }
  // The loop left the axis at 1 with the arrow up, so a zero arrow now shows that 0.4, well past
  // the default limit, falls under the raised one.
  js->axis_tresshold = 0.5f;
  in().set_axis("move_vertical", 0.4f);
  step();
  EXPECT_EQ(js->arrow, Vec3(0, 0, 0));
}

TEST_F(JoystickTest, HeldKeysSteerWithLaterKeysWinningAndTheHoldTimerCapped) {
  in().set_action("move_up", true);
  in().set_action("move_right", true);
  step();
  EXPECT_TRUE(js->press);
  EXPECT_EQ(js->arrow, Vec3(1, 0, 0));  // up then right: right wins
  // Letting go of right falls back to up, which has been held all along, so the arrow changes
  // without a new press.
  in().set_action("move_right", false);
  step();
  EXPECT_FALSE(js->press);
  EXPECT_EQ(js->arrow, Vec3(0, 0, 1));
  // The timer stops at 1 however many more frames the key stays down.
  step(120);
  EXPECT_FLOAT_EQ(js->hold2, 1);

  in().set_action("move_up", false);
  step();
  EXPECT_EQ(js->arrow, Vec3(0, 0, 0));
  EXPECT_EQ(js->hold2, 0);
  EXPECT_FALSE(js->press);
}

TEST_F(JoystickTest, ATouchBeyondTheThresholdPressesOnceAndTheKnobRecentresOnRelease) {
  eng::Object& knob = add_stick();
  // The pointer only says that a touch is on; the direction comes from the knob, which moves below
  // while the pointer stays put.
  in().pointer_event({100, 100}, true);
  knob.set_local_position({15, 0, 0});  // inside the threshold
  step();
  EXPECT_FALSE(js->press);
  EXPECT_EQ(js->arrow, Vec3(0, 0, 0));

  knob.set_local_position({0, 25, 0});  // up the screen: up the board
  int presses = 0;
  for (int i = 0; i < 30; ++i) {
    // The press must show in exactly one of the 30 frames, while the arrow holds in all of them.
    step();
    presses += js->press ? 1 : 0;
    EXPECT_EQ(js->arrow, Vec3(0, 0, 1));
  }
  EXPECT_EQ(presses, 1);
  // The first steering frame already counts, so 30 steps add up to 30 frame times. The tolerance
  // absorbs the rounding of the repeated sum.
  EXPECT_NEAR(js->hold2, 30 * kFrame, 1e-4f);

  in().pointer_event({100, 100}, false);
  step();
  EXPECT_EQ(js->arrow, Vec3(0, 0, 0));
  EXPECT_EQ(js->hold2, 0);
  EXPECT_EQ(js->stick_offset, Vec3(0, 0, 0));
  EXPECT_EQ(knob.local_position(), Vec3(0, 0, 0));

  // The next touch presses again.
  in().pointer_event({100, 100}, true);
  knob.set_local_position({-30, 0, 0});
  step();
  EXPECT_TRUE(js->press);
  EXPECT_EQ(js->arrow, Vec3(-1, 0, 0));
}

TEST_F(JoystickTest, AStickVectorPicksXBeyondAHalfDiagonalElseUpOrDown) {
  struct Case {
    Vec3 knob;
    Vec3 arrow;
  };
  // The x share of the knob's length decides: (14, 30) is about 33 long, so x is 0.42 of it and
  // the sign of y picks up or down.
  const Case cases[] = {
      {{30, 5, 0}, {1, 0, 0}},     {{-30, 5, 0}, {-1, 0, 0}},
      {{14, 30, 0}, {0, 0, 1}},    {{14, -30, 0}, {0, 0, -1}},
      {{21, 21, 0}, {1, 0, 0}},    // an exact diagonal: 0.707 passes 0.7 on x first
      {{-21, -21, 0}, {-1, 0, 0}},
  };
  eng::Object& knob = add_stick();
  for (const Case& c : cases) {
    // Each case is a touch of its own, since releasing puts the base back to the centre for the
    // next one.
    in().pointer_event({0, 0}, true);
    knob.set_local_position(c.knob);
    step();
    EXPECT_EQ(js->arrow, c.arrow) << c.knob.x << ", " << c.knob.y;
    in().pointer_event({0, 0}, false);
    step();
  }
}

TEST_F(JoystickTest, AKnobDraggedFarPullsTheBaseAlong) {
  eng::Object& knob = add_stick();
  in().pointer_event({0, 0}, true);
  knob.set_local_position({100, 0, 0});
  // The knob may lead the base by 40 units at most, so a knob at 100 drags the base to 100 - 40 =
  // 60.
  step();
  // Clamped to 40 units behind the knob.
  EXPECT_NEAR(js->stick_offset.x, 60, 1e-4f);
  EXPECT_EQ(js->arrow, Vec3(1, 0, 0));

  // A short drag back, 21 units past the pulled base, already points left.
  knob.set_local_position({39, 0, 0});
  // The knob is still to the right of where the touch began, but direction is measured from the
  // base: 39 - 60 = -21.
  step();
  EXPECT_EQ(js->arrow, Vec3(-1, 0, 0));

  // Moving along x the base follows the knob's y by 5 x frame time per frame.
  js->stick_offset = {0, 0, 0};
  knob.set_local_position({-30, 10, 0});
  // At (-30, 10) the knob is about 32 units out, inside the 40 unit reach, so nothing is clamped
  // and the base drifts in y alone.
  step();
  EXPECT_NEAR(js->stick_offset.y, 10 * 5 * kFrame, 1e-4f);
  EXPECT_EQ(js->stick_offset.x, 0);
}

TEST_F(JoystickTest, ATapStaysPendingForTwoFrames) {
  js->_press_real();
  EXPECT_EQ(js->press_real, 2);
  step();
  EXPECT_EQ(js->press_real, 1);
  step();
  EXPECT_EQ(js->press_real, 0);
  // One step more than needed, to show that the counter stays at zero and does not go negative.
  step();
  EXPECT_EQ(js->press_real, 0);
}

TEST_F(JoystickTest, ADpadTouchHoldsItsDirectionAndStartsAtEveryChange) {
  eng::Object* light = world.create_object("light");
  pad->dpad_light = light;
  const Vec2 c = pad_centre();

  in().pointer_event(c + Vec2(40, 3), true);
  // The direction and its start are set inside this call, so they can be checked before any frame
  // has run.
  pad->start_circle();
  EXPECT_EQ(pad->Xaxe, 1);
  EXPECT_EQ(pad->Xaxe_down, 1);
  EXPECT_TRUE(light->active_self());
  // The light at rotation 0 stands for up, so right is a quarter turn, -90.
  EXPECT_EQ(light->local_rotation().z, -90);
  step();
  EXPECT_EQ(flags(), "...r ...R");
  EXPECT_EQ(pad->Xaxe_down, 0);  // the start is reported in one frame only
  step();
  EXPECT_EQ(flags(), "...r ....");

  // Screen y grows downwards, so -40 is above the centre. The touch is not restarted; the pad
  // follows the moved pointer by itself.
  in().set_pointer_position(c + Vec2(2, -40));  // up the screen
  step();
  EXPECT_EQ(pad->Yaxe, 1);
  EXPECT_EQ(pad->Yaxe_down, 1);
  EXPECT_EQ(light->local_rotation().z, 0);
  // The joystick reads the pad before the pad updates in a frame, so a change of direction reaches
  // the flags one step later.
  step();
  EXPECT_EQ(flags(), "u... U...");

  // The pointer is released exactly at the centre, where a live touch would point down; both axes
  // must read zero instead.
  in().pointer_event(c, false);
  step();
  EXPECT_FALSE(pad->circle);
  EXPECT_EQ(pad->Xaxe, 0);
  EXPECT_EQ(pad->Yaxe, 0);
  EXPECT_FALSE(light->active_self());
}

// With no offset on either axis there is still an answer, so a touch on the pad is never without a
// direction.
TEST_F(JoystickTest, ADpadTouchAtTheCentrePointsDown) {
  in().pointer_event(pad_centre(), true);
  pad->start_circle();
  EXPECT_EQ(pad->Yaxe, -1);
  EXPECT_EQ(pad->Xaxe, 0);
}

TEST_F(JoystickTest, ADpadButtonGivesAOneFramePress) {
  // No pointer is down here, so nothing renews the axis and it lasts for a single frame.
  pad->set_Xaxe(-1);
  step();
  EXPECT_EQ(flags(), "..l. ..L.");
  EXPECT_TRUE(js->press);
  step();
  EXPECT_EQ(flags(), ".... ....");
}

TEST_F(JoystickTest, TouchDownOffTheScreenDoesNotTrackTheDpad) {
  pad->start_circle();  // the pointer is up
  EXPECT_FALSE(pad->circle);
}

}  // namespace
}  // namespace grimstep

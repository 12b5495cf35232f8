// Screen groups: switching, history, the delayed show, the grow-in and
// shrink-out animation, the group callbacks and the widget animations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/curve.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "game/core/game_signals.h"
#include "game/ui/nui.h"
#include "game/ui/nui_element.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_part.h"
#include "game_world.h"

namespace grimstep {
namespace {

using Names = std::vector<std::string>;

// Records the callbacks routed to it, in order.
class CallLog : public eng::Behaviour<CallLog> {
 public:
  Names calls;
  void note(const std::string& what) { calls.push_back(what); }
  // Registers note under its name, so that the actions in add_group can look it up through
  // log_type and call it.
  static void reflect(eng::Reflector<CallLog>& r) { r.method("note", &CallLog::note); }
};

class ScreenGroupsTest : public testing::GameWorld {
 protected:
  // The log, its type and the two parent objects have to exist before add_group uses them. The
  // groups in turn are made before the nui, which is expected to find all three.
  void SetUp() override {
    log_type = &world.types().add<CallLog>("CallLog");
    log = world.create_object("log")->add_component<CallLog>();
    world.audio().add({"click", 0.2f, ""});
    holder = world.create_object("screen_holder");
    root = world.create_object("groups");
    elements = world.create_object("elements");
    for (const char* name : {"a", "b", "c"}) add_group(name);
    // The gamepad hides its focus pointer when no group shows.
    pointer_watch = signals().screen_shown.subscribe([this](const std::string& group, bool) {
      if (group.empty()) ++finger_hides;
    });
    ui = &make<nui>("NUI", {}, [&](nui& n) {
      n.nui_groups_root = root;
      n.screen_holder = holder;
    });
    // The game manager stays disabled: only its curves and sounds are wanted.
    game = &make_game([&](G& g) {
      g.set_enabled(false);
      g.shares.NUI = ui;
      g.curves.NUIgroup_scx = eng::Curve::linear({{0, 0}, {1, 1}});
      // The vertical curve ends at 2 and the horizontal one at 1, so a test can tell which curve
      // scaled which axis.
      g.curves.NUIgroup_scy = eng::Curve::linear({{0, 0}, {1, 2}});
      g.curves.NUIgroup_scx_end = eng::Curve::linear({{0, 0}, {1, 1}});
      g.curves.NUIgroup_scy_end = eng::Curve::linear({{0, 0}, {1, 1}});
      // The click is played on this first channel, which is the one click_played() looks at.
      g.audio.Asource.emplace_back(world.create_object("channel")->add_component<eng::AudioSource>());
    });
  }

  // A group with one element that notes its start, update and end.
  void add_group(const std::string& name) {
    // The element hangs under its own parent and not under the group, so it is shown or hidden
    // only through the group's nui_elements list.
    eng::Object* element = world.create_object(name + "_el", elements);
    make<nui_group>(name, {}, [&](nui_group& g) {
      g.nui_elements.emplace_back(element);
      g.start_event.add({log, {}, log_type->method("note"), arg("start " + name)});
      g.update_event.add({log, {}, log_type->method("note"), arg("update " + name)});
      g.end_event.add({log, {}, log_type->method("note"), arg("end " + name)});
    }, root);
  }
  static eng::ActionArg arg(const std::string& s) {
    eng::ActionArg a;
    a.kind = eng::ArgKind::String;
    a.s = s;
    return a;
  }

  nui_group& group(const std::string& name) { return *root->find_child(name)->get_component<nui_group>(); }
  eng::Object& element(const std::string& name) { return *elements->find_child(name + "_el"); }

  // The groups whose element is shown, in child order.
  Names shown() const {
    Names out;
    for (size_t i = 0; i < elements->child_count(); ++i)
      if (elements->child(i)->active_self()) out.push_back(elements->child(i)->name().substr(0, 1));
    return out;
  }
  bool click_played() const { return game->audio.Asource[0]->is_playing(); }

  const eng::TypeInfo* log_type = nullptr;
  CallLog* log = nullptr;
  eng::Object* holder = nullptr;
  eng::Object* root = nullptr;
  eng::Object* elements = nullptr;
  nui* ui = nullptr;
  G* game = nullptr;
  int finger_hides = 0;
  subscription pointer_watch;
};

TEST_F(ScreenGroupsTest, GroupsStartHiddenAndOneIsShownAtATime) {
  EXPECT_EQ(ui->nui_groups.size(), 3u);
  EXPECT_EQ(shown(), Names{});
  ui->show_group("a");
  ui->show_group("b");
  EXPECT_EQ(shown(), Names{"b"});
  EXPECT_EQ(ui->cur_group_S.get(), &group("b"));
  EXPECT_EQ(ui->last_group, "a");
  // An unknown name still hides the current group and clears cur_group_S. It also enters the
  // history, as the last check shows, but no empty screen is announced.
  ui->show_group("no_such_group");
  EXPECT_EQ(shown(), Names{});
  EXPECT_EQ(ui->cur_group_S.get(), nullptr);
  EXPECT_EQ(finger_hides, 0) << "an unknown name leaves the gamepad pointer alone";
  ui->show_group("c");
  ui->show_group("");
  EXPECT_EQ(shown(), Names{});
  EXPECT_EQ(finger_hides, 1);
  EXPECT_EQ(ui->history, (Names{"a", "b", "no_such_group", "c", ""}));
}

TEST_F(ScreenGroupsTest, TheLayersBelowReachTheScreensThroughTheSingletonUIOnly) {
  nui& other = make<nui>("other_NUI", {});
  // Both nui objects are alive, but only the one stored in G::NUI may react to the signal.
  signals().screen_wanted.emit("b");
  EXPECT_EQ(shown(), Names{"b"});
  EXPECT_EQ(current_screen(), "b");
  EXPECT_EQ(other.cur_group, "") << "only G::NUI answers";
  ui->_confirm(-3);
  // The signal passes the variable by reference, and the UI writes its own confirmation value, -3,
  // over the 0.
  int answer = 0;
  signals().confirmation_asked.emit(answer);
  EXPECT_EQ(answer, -3);
  signals().screen_wanted.emit("");
  EXPECT_EQ(shown(), Names{});
  EXPECT_EQ(current_screen(), "");
}

TEST_F(ScreenGroupsTest, ShowingTheCurrentGroupChangesNothing) {
  ui->show_group("a");
  log->calls.clear();
  // Switched on by hand as a probe: if showing the current group again applied the groups once
  // more, this element would be hidden.
  element("b").set_active(true);
  ui->show_group("a");
  EXPECT_EQ(ui->history, Names{"a"});
  EXPECT_EQ(ui->last_group, "");
  EXPECT_EQ(log->calls, Names{});
  EXPECT_EQ(shown(), (Names{"a", "b"}));  // not even re-applied
}

TEST_F(ScreenGroupsTest, HistoryKeepsTheLastTenAndGoingBackWalksIt) {
  // Eleven shows alternate between the two names, beginning and ending with a. That is one more
  // than the history holds.
  for (int i = 0; i < 11; ++i) ui->show_group(i % 2 ? "b" : "a");
  ASSERT_EQ(ui->history.size(), 10u);
  EXPECT_EQ(ui->history.front(), "b");  // the first "a" was dropped
  // The history and cur_group are set by hand and have to agree, because the last name in the list
  // stands for the current group.
  ui->history = {"a", "b", "c"};
  ui->cur_group = "c";
  // Going back removes the last name and shows the one before it without adding an entry, so the
  // list shrinks from three names to two and then to one.
  ui->previous_group();
  EXPECT_EQ(ui->cur_group, "b");
  EXPECT_EQ(ui->last_group, "c");
  ui->previous_group();
  EXPECT_EQ(ui->cur_group, "a");
  EXPECT_EQ(shown(), Names{"a"});
  ui->previous_group();  // one name left: nowhere to go back to
  EXPECT_EQ(ui->cur_group, "a");
  EXPECT_EQ(ui->history, Names{"a"});
}

TEST_F(ScreenGroupsTest, DelayedShowComesOnTheThirdFrameAndARepeatRestartsTheCount) {
  ui->delay_show_group("a");
  step(2);
  EXPECT_EQ(ui->cur_group, "");
  // Replaces the waiting request and starts the count again. Without that, a would appear on the
  // next frame.
  ui->delay_show_group("b");
  step(2);
  EXPECT_EQ(ui->cur_group, "");
  step();
  EXPECT_EQ(ui->cur_group, "b");
  EXPECT_EQ(ui->history, Names{"b"});
  // The request is used up once it has been shown, so more frames must not add b to the history
  // again.
  step(5);
  EXPECT_EQ(ui->history, Names{"b"});
}

TEST_F(ScreenGroupsTest, EndOfTheOldGroupComesBeforeTheStartOfTheNewAndTheCurrentOneUpdates) {
  ui->show_group("a");
  step();
  ui->show_group("b");
  step();
  // No update of a follows its end, and b is updated only after it has started.
  EXPECT_EQ(log->calls, (Names{"start a", "update a", "end a", "start b", "update b"}));
}

TEST_F(ScreenGroupsTest, OnlyTheFirstScreenIsShownWithoutAClick) {
  ui->show_group("a");
  EXPECT_FALSE(click_played());
  ui->show_group("b");
  EXPECT_TRUE(click_played());
}

TEST_F(ScreenGroupsTest, GrowInScalesTheElementsAlongTheGroupCurves) {
  group("a").rescale_start = true;
  ui->show_group("a");
  step(1, 0.1f);
  // The phase grows by 3 per second of frame time, so 0.1 s gives 0.3. The curves then give 0.3
  // across and 0.6 upwards.
  EXPECT_NEAR(group("a").phase, 0.3f, 1e-5f);
  EXPECT_NEAR(element("a").local_scale().x, 0.3f, 1e-5f);
  EXPECT_NEAR(element("a").local_scale().y, 0.6f, 1e-5f);
  // Five more steps would bring the phase to 1.8, but it stops at 1.
  step(5, 0.1f);
  EXPECT_FLOAT_EQ(group("a").phase, 1);
  ui->show_group("b");  // no grow-in: full size at once
  step();
  EXPECT_FLOAT_EQ(group("b").phase, 1);
  EXPECT_FLOAT_EQ(element("b").local_scale().y, 2);
}

TEST_F(ScreenGroupsTest, BetweenTwoGrowingGroupsNoShrinkOutPlaysAndTheNewOneStartsPartWay) {
  for (const char* name : {"a", "b"}) {
    group(name).rescale_start = true;
    group(name).rescale_end = true;
  }
  ui->show_group("a");
  // Ten steps are more than enough for a to reach full size, so its drop to 0 below comes from the
  // switch itself.
  step(10, 0.1f);
  ui->show_group("b");
  EXPECT_FLOAT_EQ(group("a").phase, 0);
  // Because b grows in, a skips its shrink-out although rescale_end is set, and b begins at 0.35
  // instead of 0.
  EXPECT_FLOAT_EQ(group("b").phase, 0.35f);
  step(2);
  EXPECT_EQ(shown(), Names{"b"});
  EXPECT_FALSE(holder->active_self());
}

TEST_F(ScreenGroupsTest, ShrinkOutHoldsTheScreenForATwelfthOfASecondThenSnapsShut) {
  group("a").rescale_end = true;
  ui->show_group("a");
  step();
  ui->show_group("b");
  step(1, 0.05f);  // phase 1 -> 0.85
  EXPECT_NEAR(group("a").phase, 0.85f, 1e-5f);
  EXPECT_EQ(shown(), (Names{"a", "b"}));
  // The holder is active exactly while a group is shrinking out, and both groups' elements stay
  // visible for that time.
  EXPECT_TRUE(holder->active_self());
  // At 3 per second a twelfth of a second takes 0.25 off the phase. After 0.05 s it is 0.85 and
  // still shrinking, and after 0.1 s it would be 0.7, so it goes straight to 0.
  step(1, 0.05f);  // 0.7 is below the snap
  EXPECT_FLOAT_EQ(group("a").phase, 0);
  EXPECT_EQ(shown(), Names{"b"});
  EXPECT_FALSE(holder->active_self());
}

TEST_F(ScreenGroupsTest, MarkedElementsHideOneFrameLate) {
  // This component marks the element for the late hide. Without it, the element would be gone as
  // soon as b is shown.
  element("a").add_component<nui_element>();
  ui->show_group("a");
  ui->show_group("b");
  EXPECT_EQ(shown(), (Names{"a", "b"}));
  step();
  EXPECT_EQ(shown(), Names{"b"});
}

TEST_F(ScreenGroupsTest, ConfirmationDecaysOneStepPerFrameFromEitherSide) {
  for (int start : {3, -3}) {
    ui->_confirm(start);
    step(2);
    // After two frames 3 has become 1 and -3 has become -1. The third frame reaches 0, and the
    // fourth must stay there and not run past it.
    EXPECT_EQ(ui->confirm, start / 3);
    step(2);
    EXPECT_EQ(ui->confirm, 0);
  }
}

TEST_F(ScreenGroupsTest, StartPostRaisesTheBlackPlaneAndLowersTheRest) {
  eng::Object* overlay = world.create_object("overlay");
  ui->post.black = world.create_object("black", overlay)->add_component<eng::Image>();
  ui->post.glow = world.create_object("glow", overlay)->add_component<eng::Image>();
  ui->post.parachutist = world.create_object("parachutist", overlay);
  ui->post.wind = world.create_object("wind", overlay);
  // The overlay and the black plane start hidden and the others visible, so each check below needs
  // a real change by start_post(). The overlay has to be switched on too, since an active child of
  // an inactive parent does not show.
  overlay->set_active(false);
  ui->post.black->object()->set_active(false);
  ui->start_post();
  EXPECT_TRUE(overlay->active_self());
  EXPECT_TRUE(ui->post.black->object()->active_self());
  for (eng::Object* off : {ui->post.glow->object(), ui->post.parachutist.get(), ui->post.wind.get()})
    EXPECT_FALSE(off->active_self()) << off->name();
}

TEST_F(ScreenGroupsTest, GamepadCancelGoesBackOnceTheGrowInIsHalfWay) {
  bool cancel = false;
  // The handler adds its answer with "or", so it cannot erase a press already reported by another
  // subscriber.
  const subscription gamepad =
      signals().ui_cancel_asked.subscribe([&](bool& pressed) { pressed = pressed || cancel; });
  group("b").back_button = true;
  group("b").rescale_start = true;
  ui->show_group("a");
  ui->show_group("b");
  cancel = true;
  step(1, 0.1f);  // phase 0.3: too early
  EXPECT_EQ(ui->cur_group, "b");
  step(1, 0.1f);  // phase 0.6
  EXPECT_EQ(ui->cur_group, "a");
  // The cancel is still held down, so this also shows that one press does not run back through
  // several screens.
  step(1, 0.1f);
  EXPECT_EQ(ui->cur_group, "a") << "a has no back button";
}

TEST_F(ScreenGroupsTest, PrintVersionWritesIntoATextOnly) {
  world.app().version = "1.2.3";
  eng::Text* label = world.create_object("version")->add_component<eng::Text>();
  ui->print_version(label->object());
  // A null object is accepted and changes nothing.
  ui->print_version(nullptr);
  EXPECT_EQ(label->text, "V 1.2.3");
}

class NuiPartTest : public testing::GameWorld {
 protected:
  nui_part& make_part(const std::function<void(nui_part&)>& fill) {
    return make<nui_part>("widget", {5, 0, 0}, [&](nui_part& p) {
      p.speed = 2;
      p.Xmove = eng::Curve::linear({{0, 0}, {1, 10}});
      p.Xscale = eng::Curve::linear({{0, 0}, {1, 1}});
      p.angle = eng::Curve::linear({{0, 0}, {1, 90}});
      // Runs after the defaults, so a test can override any of them. They are easy to trace: at
      // phase 0.5 the curves give a move of 5, a scale of 0.5 and an angle of 45.
      fill(p);
    });
  }
};

TEST_F(NuiPartTest, RunsOnRealTimeFromTheCapturedPose) {
  nui_part& p = make_part([](nui_part& p) { p.scale_Y_by_X = true; });
  world.time().scale = 0;  // a paused game does not stop the interface
  // 0.25 s at speed 2 gives phase 0.5. The curve values are added to the captured pose: x is 5 + 5
  // = 10 and the scale is 1 + 0.5 = 1.5. The vertical scale uses the horizontal curve because of
  // scale_Y_by_X.
  step(1, 0.25f);
  EXPECT_TRUE(p.start_prop);
  EXPECT_NEAR(p.phase, 0.5f, 1e-5f);
  const eng::Object& o = *p.object();
  EXPECT_NEAR(o.local_position().x, 10, 1e-4f);
  EXPECT_NEAR(o.local_scale().y, 1.5f, 1e-5f);
  EXPECT_NEAR(o.local_rotation().z, 45, 1e-4f);
}

TEST_F(NuiPartTest, TimeStepFollowsTheGameClockOrTheClampWhenAsked) {
  struct Case {
    bool coins, clamped;
    float scale, dt, expected;
  };
  // A coins part follows the game clock: a scale of 0 stops it, and 0.5 turns 0.1 s into 0.05 s. A
  // clamped part takes at most 0.2 s from a long frame, and a plain part takes the full 0.5 s.
  for (const Case& c : {Case{true, false, 0, 0.1f, 0}, Case{true, false, 0.5f, 0.1f, 0.05f},
                        Case{false, true, 1, 0.5f, 0.2f}, Case{false, false, 1, 0.5f, 0.5f}}) {
    nui_part& p = make_part([&](nui_part& p) {
      p.isCoinsComponent = c.coins;
      p.isClamped = c.clamped;
    });
    world.time().scale = c.scale;
    step(1, c.dt);
    EXPECT_NEAR(p.DeltaTime(), c.expected, 1e-5f) << c.coins << c.clamped;
  }
}

TEST_F(NuiPartTest, LoopCyclesForever) {
  nui_part& p = make_part([](nui_part& p) { p.loop = true; });
  step(1, 0.5f);  // phase 1 restarts at 0
  EXPECT_FLOAT_EQ(p.phase, 0);
  EXPECT_TRUE(p.object()->active_self());
  // A quarter second after the wrap the phase is 0.5, so the new cycle runs at the same speed as
  // the first.
  step(1, 0.25f);
  EXPECT_NEAR(p.phase, 0.5f, 1e-5f);
}

TEST_F(NuiPartTest, HideOnEndHidesAndTheNextShowingReplaysFromTheStart) {
  nui_part& p = make_part([](nui_part& p) {
    p.hide_on_end = true;
    // Both flags are set to show that hiding wins over looping when the end is reached.
    p.loop = true;
  });
  step(1, 0.5f);
  EXPECT_FALSE(p.object()->active_self());
  EXPECT_FLOAT_EQ(p.phase, 0);
  EXPECT_NEAR(p.object()->local_position().x, 5, 1e-5f) << "reset to the start pose";
  // The phase and pose were already reset when the part was hidden, so showing it again is enough
  // to replay it.
  p.object()->set_active(true);
  step(1, 0.25f);
  EXPECT_NEAR(p.phase, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace grimstep

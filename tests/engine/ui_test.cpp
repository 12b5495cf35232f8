// UI layout, pointer taps, navigation and scrolling, without a window.

#include <gtest/gtest.h>

#include <string>

#include "engine/action_list.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/ui_layout.h"
#include "engine/ui_rect.h"
#include "engine/ui_types.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"

namespace {

using eng::Button;
using eng::Direction;
using eng::EventSystem;
using eng::Object;
using eng::Rect;
using eng::RectTransform;
using eng::Vec2;

// Counts the clicks routed to it through an action list.
class ClickCounter : public eng::Behaviour<ClickCounter> {
 public:
  int clicks = 0;
  void bump() { ++clicks; }
  // The action list reaches bump() through reflection, so the string here must match the one
  // looked up in UiTest::button().
  static void reflect(eng::Reflector<ClickCounter>& r) { r.method("bump", &ClickCounter::bump); }
};

// A placed element.
struct Layout {
  // Cases fill these fields by brace order. With both anchors on one point size_delta is the size
  // itself; with the anchors apart it is added to the span between them, so -20 across an
  // 800-pixel screen gives 780.
  Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 size_delta{100, 100};
  Vec2 position;
};

// Runs a world with no window: helpers place elements, feed the pointer and step frames by hand,
// and tests read back rectangles and click counts. Elements made with a null parent are laid out
// against the screen.
class UiTest : public ::testing::Test {
 protected:
  // The expected rectangles of top-level elements are worked out from this 800 x 600 screen.
  // Derived fixtures call this before adding their own objects.
  void SetUp() override {
    world.screen().width = 800;
    world.screen().height = 600;
  }

  Object* element(const std::string& name, Object* parent, const Layout& l) {
    Object* o = world.create_object(name, parent);
    auto* rt = o->add_component<RectTransform>();
    rt->anchor_min = l.anchor_min;
    rt->anchor_max = l.anchor_max;
    rt->pivot = l.pivot;
    rt->size_delta = l.size_delta;
    // The position is the offset of the pivot from the anchor, with y growing upwards.
    o->set_local_position({l.position.x, l.position.y, 0});
    return o;
  }

  // A square button of `side` pixels centred at `centre` (screen pixels)
  // whose clicks go to its own ClickCounter.
  Button* button(const std::string& name, Vec2 centre, float side = 60, Object* parent = nullptr) {
    // The anchor is the parent's top-left corner and layout y grows upwards, hence the negated y:
    // screen centre (100, 100) becomes local (100, -100). With a parent, `centre` is measured from
    // the parent's top-left corner instead of the screen's.
    Object* o =
        element(name, parent, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {side, side}, {centre.x, -centre.y}});
    auto* counter = o->add_component<ClickCounter>();
    auto* b = o->add_component<Button>();
    b->on_click.add({counter, {}, counter_type.method("bump"), {}});
    return b;
  }

  // Needs a button made by button(), since the counter sits on the same object.
  static int clicks(const Button* b) { return b->object()->get_component<ClickCounter>()->clicks; }

  static Rect rect(const Object* o) { return o->get_component<RectTransform>()->screen_rect(); }

  // One frame with the pointer at `p`, held or not.
  void frame(Vec2 p, bool down) {
    // The pointer has to be fed before the step, so that this very frame reacts to it.
    world.input().pointer_event(p, down);
    world.step(1 / 60.f);
  }
  // Press and release fall in separate frames, so the step in between sees the pointer held.
  void tap(Vec2 from, Vec2 to) {
    frame(from, true);
    frame(to, false);
  }

  eng::World world;
  // Declared after `world` because its initialiser registers the type there, and members are
  // initialised in order of declaration.
  const eng::TypeInfo& counter_type = world.types().add<ClickCounter>("ClickCounter");
};

// Compares with y growing downwards from the top of the screen, unlike local positions. Non-fatal
// checks let one run report each side that is off.
void expect_rect(const Rect& got, const Rect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
}

TEST_F(UiTest, ElementsAtTheScreenLevel) {
  struct Case {
    const char* what;
    Layout layout;
    Rect want;
  };
  // The first case, worked through: the anchor is the screen centre (400, 300), the offset moves
  // the pivot to (410, 280), and taking off half of 100 x 50 gives the corner (360, 255). In the
  // last, the pivot is the bottom edge, 10 above 600, so an 80-pixel strip starts at 510.
  const Case cases[] = {
      // Layout y grows upwards: +20 moves the box up the screen.
      {"centred point anchors",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}},
       {360, 255, 100, 50}},
      {"stretched with margins",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {}},
       {10, 20, 780, 560}},
      {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {30, 40}, {5, -5}}, {5, 5, 30, 40}},
      {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}}, {0, 510, 800, 80}},
  };
  for (const Case& c : cases) {
    // expect_rect() reports failures from its own lines, so the trace is what tells the cases
    // apart.
    SCOPED_TRACE(c.what);
    expect_rect(rect(element(c.what, nullptr, c.layout)), c.want);
  }
}

TEST_F(UiTest, NestedElementsFollowTheirParent) {
  // A panel inset by 100 x 50 on each side: 600 x 500 at (100, 50).
  Object* panel = element("panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-200, -100}, {}});
  expect_rect(rect(panel), {100, 50, 600, 500});

  // Its top-right corner hangs from the panel's, at (700, 50), moved 10 left and 5 down: right
  // edge 690, top 55, and so left edge 640.
  Object* badge = element("badge", panel, {{1, 1}, {1, 1}, {1, 1}, {50, 30}, {-10, -5}});
  expect_rect(rect(badge), {640, 55, 50, 30});

  // A plain object in between adds nothing.
  Object* group = world.create_object("group", panel);
  // An offset this large would show in the footer's rectangle if the group took part in the
  // layout.
  group->set_local_position({300, 300, 0});
  // Measured against the panel, not the group: the panel's bottom is 550, so the footer's is 540
  // and its top 500. The width is 600 - 20, centred on x = 400, which puts the left edge at 110.
  Object* footer = element("footer", group, {{0, 0}, {1, 0}, {0.5f, 0}, {-20, 40}, {0, 10}});
  expect_rect(rect(footer), {110, 500, 580, 40});
  EXPECT_FLOAT_EQ(footer->get_component<RectTransform>()->size().x, 580);
}

TEST_F(UiTest, AStackCentresTheElementsItShows) {
  Object* row = element("row", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}, {}});
  row->add_component<eng::StackLayout>()->spacing = 20;
  // The stack overwrites the x given here, while the y of 5 has to survive.
  Object* victims = element("victims", row, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80}, {-110, 5}});
  Object* coins = element("coins", row, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 80}, {110, 5}});
  world.create_object("plain", row);  // no rectangle: not part of the row
  // The stack places its children during the step, so positions are read after it.
  world.step(1 / 60.f);
  // The row's contents are 320 wide and start at -160: the first centre is -160 + 100 = -60, the
  // second -160 + 200 + 20 + 50 = 110.
  EXPECT_FLOAT_EQ(victims->local_position().x, -60);  // 200 + 20 + 100 wide, centred
  EXPECT_FLOAT_EQ(coins->local_position().x, 110);
  EXPECT_FLOAT_EQ(coins->local_position().y, 5);  // only across the row

  // A hidden element gives up both its width and its spacing, so the one left is centred at 0
  // after the next step.
  victims->set_active(false);
  world.step(1 / 60.f);
  EXPECT_FLOAT_EQ(coins->local_position().x, 0);

  // A column puts the first on top.
  Object* column = element("column", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {}});
  auto* stack = column->add_component<eng::StackLayout>();
  stack->vertical = true;
  stack->spacing = 10;
  Object* top = element("top", column, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 80}, {7, 0}});
  Object* bottom = element("bottom", column, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40}, {7, 0}});
  world.step(1 / 60.f);
  // The column's contents start at +65 and go down: 65 - 40 = 25 for the first centre, 65 - 80 -
  // 10 - 20 = -45 for the second.
  EXPECT_FLOAT_EQ(top->local_position().y, 25);  // 80 + 10 + 40 tall, centred
  EXPECT_FLOAT_EQ(bottom->local_position().y, -45);
  EXPECT_FLOAT_EQ(bottom->local_position().x, 7);
}

TEST_F(UiTest, ScaleShrinksAnElementAndItsContentsAboutThePivot) {
  Object* panel =
      element("panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {}});
  Object* corner = element("corner", panel, {{1, 1}, {1, 1}, {1, 1}, {20, 20}, {-10, 0}});
  // Scaling about the centre pivot gives 400 x 50 around (400, 300). The corner's anchor moves to
  // (600, 275), its offset of -10 counts as -20 and its width as 40, so it runs from 540 to 580.
  panel->set_local_scale({2, 0.5f, 1});
  expect_rect(rect(panel), {200, 275, 400, 50});
  // Offsets and sizes inside scale with the panel.
  expect_rect(rect(corner), {540, 275, 40, 10});

  // Pinned at its top-left pivot, a shrinking window keeps that corner still.
  Object* window = element("window", nullptr, {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {40, -30}});
  // The pivot lies at screen (40, 30) and is the point that stays, so just the width and height
  // halve.
  window->set_local_scale({0.5f, 0.5f, 1});
  expect_rect(rect(window), {40, 30, 100, 50});

  // A screen delta turned into a local one moves the element by exactly that.
  auto* rt = corner->get_component<RectTransform>();
  // The panel's scale is divided out and y is flipped: 20 right and 10 down on the screen become
  // (10, -20) in local units. Adding the raw screen delta would move the corner by 40 across and
  // the wrong way vertically.
  const Vec2 d = rt->screen_to_local_delta({20, 10});
  corner->set_local_position(corner->local_position() + eng::Vec3{d.x, d.y, 0});
  expect_rect(rect(corner), {560, 285, 40, 10});
}

TEST(UiRect, EdgesSharedByNeighboursBelongToOne) {
  // The left and top edges are inside, the right and bottom ones are not: x runs over [10, 40) and
  // y over [20, 60). A neighbour starting at x = 40 thus owns that column alone.
  const Rect r{10, 20, 30, 40};
  struct Case {
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {{{10, 20}, true},  {{39.9f, 59.9f}, true}, {{40, 30}, false},
                        {{20, 60}, false}, {{9.9f, 30}, false},    {{20, 19.9f}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

// Adds the EventSystem that turns pointer frames into clicks. It is kept out of UiTest because
// some tests there create their own and hold on to it.
class UiTapTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    world.create_object("events")->add_component<EventSystem>();
  }
};

TEST_F(UiTapTest, TapClicksTheButtonThroughItsActionList) {
  Button* ok = button("ok", {100, 100});
  // Both points lie within the button's 70..130 square and are about 6 pixels apart, too little to
  // become a drag.
  tap({100, 100}, {105, 97});  // a little wobble is still a tap
  EXPECT_EQ(clicks(ok), 1);
  EXPECT_FALSE(ok->held());
}

TEST_F(UiTapTest, OnlyAPressAndReleaseOnTheSameButtonClicks) {
  Button* a = button("a", {100, 100});
  // The buttons span 70..130 and 170..230, so no point of the cases belongs to both.
  Button* b = button("b", {200, 100});
  struct Case {
    const char* what;
    Vec2 press, release;
  };
  const Case cases[] = {
      {"pressed on a, released on b", {100, 100}, {200, 100}},
      {"pressed outside, released on a", {400, 400}, {100, 100}},
      {"pressed on a, released outside", {100, 100}, {400, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tap(c.press, c.release);
    // The counters are not reset between cases, so a stray click would also fail the cases after
    // it.
    EXPECT_EQ(clicks(a) + clicks(b), 0);
  }
  // A button that slides away from under a still finger does not click.
  frame({100, 100}, true);
  // The button's centre goes to screen (300, 300), leaving nothing under the release point.
  a->object()->set_local_position({300, -300, 0});
  frame({100, 100}, false);
  EXPECT_EQ(clicks(a), 0);
  a->object()->set_local_position({100, -100, 0});

  // Wandering past the drag threshold makes it a drag, even back on the button.
  frame({100, 100}, true);
  EXPECT_TRUE(a->held());
  // 25 pixels down is still inside the button, which reaches to 130, so it is the distance
  // travelled that ends the hold and not leaving the rectangle.
  frame({100, 125}, true);
  EXPECT_FALSE(a->held());
  // Returning to the starting point does not revive the press: once a drag, it stays one until the
  // release.
  frame({100, 100}, false);
  EXPECT_EQ(clicks(a), 0);
}

TEST_F(UiTapTest, UnusableButtonsIgnoreTaps) {
  // Each button is ruled out in a different way: its object inactive, its flag off, its component
  // disabled, or an ancestor inactive.
  Button* hidden = button("hidden", {100, 100});
  hidden->object()->set_active(false);
  Button* locked = button("locked", {200, 100});
  locked->interactable = false;
  Button* off = button("off", {300, 100});
  off->set_enabled(false);
  Object* box = world.create_object("box");
  box->set_active(false);
  Button* in_hidden_parent = button("in_hidden_parent", {400, 100}, 60, box);

  for (float x : {100.f, 200.f, 300.f, 400.f}) tap({x, 100}, {x, 100});
  EXPECT_EQ(clicks(hidden) + clicks(locked) + clicks(off) + clicks(in_hidden_parent), 0);

  // Direct clicks obey the same rules.
  locked->click();
  EXPECT_EQ(clicks(locked), 0);
  // The flag is read at the click itself, so no step is needed before it counts.
  locked->interactable = true;
  locked->click();
  EXPECT_EQ(clicks(locked), 1);
}

TEST_F(UiTapTest, TheTopmostTargetTakesTheTap) {
  Button* below = button("below", {100, 100});
  Button* above = button("above", {120, 100});  // later sibling: drawn over `below`
  // The squares 70..130 and 90..150 overlap here, so the draw order has to decide.
  tap({110, 100}, {110, 100});
  EXPECT_EQ(clicks(above), 1);
  EXPECT_EQ(clicks(below), 0);

  // A label inside a button passes the tap to the button.
  Object* label = element("label", below->object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  label->add_component<eng::Text>()->text = "Play";
  // x = 80 is left of `above`, which starts at 90, so just the label and its button are hit.
  // button_at() answers at once, without a frame or a press.
  EXPECT_EQ(EventSystem::button_at(world, {80, 100}), below);

  // A full-screen veil blocks everything under it, unless it lets the pointer through.
  Object* veil = element("veil", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  auto* image = veil->add_component<eng::Image>();
  // The image has no button, yet the result is null and not `below`: the topmost target ends the
  // search even when it cannot be clicked.
  EXPECT_EQ(EventSystem::button_at(world, {80, 100}), nullptr);
  image->raycast_target = false;
  EXPECT_EQ(EventSystem::button_at(world, {80, 100}), below);

  // So does a locked button drawn on top.
  above->interactable = false;
  // At 110 the locked button covers `below` and still takes the hit, so a tap does not fall
  // through to what it hides.
  EXPECT_EQ(EventSystem::button_at(world, {110, 100}), nullptr);
  EXPECT_EQ(EventSystem::button_at(world, {80, 100}), below);
}

TEST_F(UiTest, TintShowsTheButtonState) {
  Button* b = button("b", {100, 100});
  auto* events = world.create_object("events")->add_component<EventSystem>();
  EXPECT_EQ(b->tint(), b->normal_colour);
  // From here the states pile up without being undone, which shows their order: pressed wins over
  // selected, and disabled wins over both.
  events->set_selected(b->object());
  EXPECT_TRUE(b->selected());
  EXPECT_EQ(b->tint(), b->highlight_colour);
  frame({100, 100}, true);
  EXPECT_EQ(b->tint(), b->pressed_colour);
  // A copy of the button is neither selected nor held.
  Object* copy = world.instantiate(*b->object(), {});
  EXPECT_EQ(copy->get_component<Button>()->tint(), b->normal_colour);
  b->interactable = false;
  EXPECT_EQ(b->tint(), b->disabled_colour);
  events->set_selected(nullptr);
  EXPECT_FALSE(b->selected());
}

// Lays out a 3 x 3 grid with centres from (200, 100) to (400, 300) and keeps the event system at
// hand, so tests can move the selection by direct calls or by keys.
class UiNavigationTest : public UiTest {
 protected:
  // Buttons "r<row>c<col>", 100 pixels apart.
  void SetUp() override {
    UiTest::SetUp();
    events = world.create_object("events")->add_component<EventSystem>();
    // Created row by row, which makes r0c0 the first button; the test that starts with no
    // selection depends on that.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        grid[row][col] = button(cell(row, col), {200.f + 100 * col, 100.f + 100 * row});
  }
  static std::string cell(int row, int col) {
    return "r" + std::to_string(row) + "c" + std::to_string(col);
  }
  // An empty string stands for no selection, so a failed expectation prints a name and does not
  // follow a null pointer.
  std::string selected() const { return events->selected() ? events->selected()->name() : ""; }
  EventSystem* events = nullptr;
  Button* grid[3][3] = {};
};

TEST_F(UiNavigationTest, MovesToTheNeighbourOnScreenAndStopsAtEdges) {
  struct Case {
    const char* from;
    Direction d;
    const char* to;
  };
  const Case cases[] = {
      {"r1c1", Direction::Up, "r0c1"},    {"r1c1", Direction::Down, "r2c1"},
      {"r1c1", Direction::Left, "r1c0"},  {"r1c1", Direction::Right, "r1c2"},
      {"r0c0", Direction::Up, "r0c0"},    {"r0c0", Direction::Left, "r0c0"},
      {"r0c0", Direction::Right, "r0c1"}, {"r0c0", Direction::Down, "r1c0"},
      {"r2c2", Direction::Down, "r2c2"},  {"r2c2", Direction::Right, "r2c2"},
      {"r2c2", Direction::Up, "r1c2"},    {"r2c0", Direction::Right, "r2c1"},
  };
  for (const Case& c : cases) {
    // The buttons have no parent, so they are found as roots by name. Setting the selection anew
    // keeps each case independent of the one before.
    events->set_selected(world.main_scene().find_root(c.from));
    events->navigate(c.d);
    EXPECT_EQ(selected(), c.to) << c.from << " moving " << static_cast<int>(c.d);
  }
}

TEST_F(UiTest, NavigationPrefersStraightAheadOverANearerSideStep) {
  auto* events = world.create_object("events")->add_component<EventSystem>();
  Button* from = button("from", {200, 300});
  // About 85 pixels from `from`, against 100 for `ahead`, so choosing by distance alone would pick
  // this one.
  Button* aside = button("aside", {260, 240});  // nearer, but 45 degrees off
  Button* ahead = button("ahead", {300, 300});
  events->set_selected(from->object());
  events->navigate(Direction::Right);
  EXPECT_EQ(events->selected(), ahead->object());
  events->set_selected(from->object());
  // `ahead` is level with `from` and so not upwards at all; the diagonal neighbour is then
  // accepted.
  events->navigate(Direction::Up);
  EXPECT_EQ(events->selected(), aside->object());
}

TEST_F(UiNavigationTest, SkipsUnusableButtons) {
  grid[1][2]->interactable = false;
  grid[0][1]->object()->set_active(false);
  events->set_selected(grid[1][1]->object());
  events->navigate(Direction::Up);
  // With r0c1 hidden, both diagonal neighbours are equally far, and the test leaves open which of
  // them wins.
  EXPECT_TRUE(selected() == "r0c0" || selected() == "r0c2") << selected();

  // Everything to the right is locked.
  events->set_selected(grid[1][1]->object());
  // r1c2 was locked above, so this closes the whole right-hand column; the selection then stays
  // put instead of clearing or wrapping round.
  grid[0][2]->interactable = false;
  grid[2][2]->interactable = false;
  events->navigate(Direction::Right);
  EXPECT_EQ(selected(), "r1c1");
}

TEST_F(UiNavigationTest, StartsFromTheFirstButtonAndCanBeTurnedOff) {
  // With nothing selected the first move picks a starting button and goes no further, hence r0c0
  // and not r1c0.
  events->navigate(Direction::Down);
  EXPECT_EQ(selected(), "r0c0");
  events->enabled_navigation = false;
  events->navigate(Direction::Down);
  EXPECT_EQ(selected(), "r0c0");
}

TEST_F(UiNavigationTest, ArrowKeysNavigateAndReturnSubmits) {
  events->set_selected(grid[1][1]->object());
  // Each key gets one step down and one step up, so the next press of the same key counts as new.
  auto press = [&](const char* key) {
    world.input().key_event(key, true);
    world.step(1 / 60.f);
    world.input().key_event(key, false);
    world.step(1 / 60.f);
  };
  // Goes from r1c1 to r1c2, then up to r0c2.
  press("right");
  press("up");
  EXPECT_EQ(selected(), "r0c2");
  press("return");
  EXPECT_EQ(clicks(grid[0][2]), 1);
  // The switch covers the return key as well as the arrows: neither the selection nor the click
  // count changes after it.
  events->enabled_navigation = false;
  press("left");
  press("return");
  EXPECT_EQ(selected(), "r0c2");
  EXPECT_EQ(clicks(grid[0][2]), 1);
}

TEST_F(UiNavigationTest, SubmitClicksTheSelectedButton) {
  events->submit();  // nothing selected
  events->set_selected(grid[2][1]->object());
  events->submit();
  EXPECT_EQ(clicks(grid[2][1]), 1);
  grid[2][1]->interactable = false;
  events->submit();
  EXPECT_EQ(clicks(grid[2][1]), 1);
  // The sum over the grid also proves that the submit without a selection clicked nothing.
  int total = 0;
  for (auto& row : grid)
    for (Button* b : row) total += clicks(b);
  EXPECT_EQ(total, 1);
}

// The list hangs from the view's top edge and row i starts 100 * i below the list's top, so the
// first three rows show at the start.
class UiScrollTest : public UiTest {
 protected:
  // A 200 x 300 viewport at (100, 100) on a 1000-pixel-tall list of ten rows.
  void SetUp() override {
    UiTest::SetUp();
    Object* view = element("view", nullptr, {{0, 1}, {0, 1}, {0, 1}, {200, 300}, {100, -100}});
    scroll = view->add_component<eng::ScrollView>();
    Object* list = element("list", view, {{0, 1}, {1, 1}, {0, 1}, {0, 1000}, {}});
    scroll->content = list;
    scroll->horizontal = false;
    for (int i = 0; i < 10; ++i)
      rows[i] = element("row" + std::to_string(i), list,
                        {{0, 1}, {1, 1}, {0, 1}, {0, 100}, {0, -100.f * i}});
  }
  // The list's top on the screen: 100 when unscrolled, and smaller the further down the list the
  // view has gone.
  float list_top() { return rect(scroll->content.get()).y; }
  // Scrolling goes through fractions of the overflow, so allow rounding.
  static constexpr float kPixel = 1e-3f;
  eng::ScrollView* scroll = nullptr;
  Object* rows[10] = {};
};

TEST_F(UiScrollTest, NormalizedPositionPicksTheVisiblePart) {
  // Vertically 1 is the top and 0 the bottom. The overflow is 1000 - 300 = 700 pixels, so 0.5
  // lifts the list by 350, and 7 counts as 1.
  scroll->set_normalized_position({0, 1});
  EXPECT_NEAR(list_top(), 100, kPixel);
  scroll->set_normalized_position({0, 0});
  EXPECT_NEAR(list_top(), 100 - 700, kPixel);  // the bottom rows fill the view
  scroll->set_normalized_position({0, 0.5f});
  EXPECT_NEAR(list_top(), 100 - 350, kPixel);
  scroll->set_normalized_position({0, 7});  // clamped
  EXPECT_NEAR(list_top(), 100, kPixel);
  EXPECT_NEAR(rect(scroll->content.get()).x, 100, kPixel);  // horizontal scrolling is off
}

TEST_F(UiScrollTest, ScrollToShowsAnElementWithTheLeastMovement) {
  // The view shows 0..300 of the list; moving to 300..600 just fits the row, whose bottom then
  // meets the view's at 100 + 300 = 400.
  scroll->scroll_to(rows[5]);  // spans 500..600 below the top: bottom edge to the view's bottom
  EXPECT_NEAR(rect(rows[5]).bottom(), 400, kPixel);
  // It spans 400..500, inside the 300..600 now showing, so nothing moves.
  scroll->scroll_to(rows[4]);  // already visible
  EXPECT_NEAR(rect(rows[5]).bottom(), 400, kPixel);
  // This row lies above the visible part, so now the top edges are brought together.
  scroll->scroll_to(rows[1]);
  EXPECT_NEAR(rect(rows[1]).top(), 100, kPixel);
}

TEST_F(UiScrollTest, DraggingScrollsAndDoesNotClick) {
  world.create_object("events")->add_component<EventSystem>();
  // The row starts at (100, 100), which puts the button's centre at (150, 150), right where the
  // drag begins.
  Button* item = button("item", {50, 50}, 60, rows[0]);  // under the press
  frame({150, 150}, true);
  frame({150, 120}, true);
  frame({150, 90}, true);
  // The finger went from 150 to 90, and the list follows by the full 60 pixels, with nothing lost
  // to the drag threshold.
  EXPECT_NEAR(list_top(), 40, kPixel);
  frame({150, 90}, false);
  EXPECT_EQ(clicks(item), 0);
  // The gap of 110 pixels since the release must not be taken for dragging.
  frame({150, 200}, true);  // a later press does not jump
  EXPECT_NEAR(list_top(), 40, kPixel);
}

TEST_F(UiScrollTest, TheWheelScrollsOnlyOverTheViewport) {
  // The view ends at x = 300, so this point is beside it although level with it.
  world.input().set_pointer_position({500, 150});
  world.input().scroll_event({0, -2});
  world.step(1 / 60.f);
  EXPECT_NEAR(list_top(), 100, kPixel);
  world.input().set_pointer_position({150, 150});
  world.input().scroll_event({0, -2});  // towards the user: further down the list
  world.step(1 / 60.f);
  // Just the direction is checked, so the distance per notch can change without touching this
  // test.
  EXPECT_LT(list_top(), 100);
  const float down = list_top();
  world.input().scroll_event({0, 1});
  world.step(1 / 60.f);
  EXPECT_GT(list_top(), down);
}

TEST(UiTypes, RegisteredUnderTheirContentNames) {
  // A bare registry, so what it finds comes from register_ui_types() alone and not from a World.
  eng::TypeRegistry types;
  eng::register_ui_types(types);
  for (const char* name :
       {"RectTransform", "Text", "TextMesh", "Image", "Button", "ScrollView", "EventSystem"}) {
    const eng::TypeInfo* info = types.find(name);
    // Fatal, because the next line dereferences the result.
    ASSERT_NE(info, nullptr) << name;
    // A created component must report the very entry it was made from, not another one of the same
    // name.
    EXPECT_EQ(info->create()->type_info(), info) << name;
  }
  // Shared graphic fields come with each widget; methods are bound by name.
  EXPECT_NE(types.find("Text")->field("colour"), nullptr);
  EXPECT_NE(types.find("Image")->field("raycast_target"), nullptr);
  EXPECT_NE(types.find("Button")->method("click"), nullptr);
  EXPECT_NE(types.find("EventSystem")->method("submit"), nullptr);
}

}  // namespace

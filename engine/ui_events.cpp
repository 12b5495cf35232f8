/*
 * Turns pointer and key input into button clicks and tracks one selected element. Each update
 * hit-tests a new press, holds the button found, drops it once the pointer strays too far, and
 * clicks on release over the same button. Direction keys then move the selection by screen
 * position, and return clicks it. The held and selected flags sit in the buttons' own state, so
 * press() and set_selected() clear the old button before marking the new one.
 */
#include "engine/ui_events.h"

#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"

namespace eng {

namespace {
constexpr float kDragThresholdPoints = 10;

// Sibling indices from the scene down to `o`; a later path draws on top.
std::vector<size_t> draw_order(const Object& o) {
  // Collected leaf first, then reversed: the third child of the second root in scene 0 gives {0,
  // 1, 2}. Its parent's {0, 1} is a prefix and compares lower, so children beat parents.
  std::vector<size_t> path;
  for (const Object* p = &o; p; p = p->parent()) path.push_back(p->sibling_index());
  World& world = o.world();
  for (size_t i = 0; i < world.scene_count(); ++i)
    if (world.scene(i) == o.scene()) path.push_back(i);
  return {path.rbegin(), path.rend()};
}

// The first enabled Button on `o` or above it: what a tap on `o` is for.
Button* enclosing_button(Object* o) {
  for (; o; o = o->parent())
    for (Button* b : o->get_components<Button>())
      if (b->active_and_enabled()) return b;
  return nullptr;
}

// Screen y grows downwards, hence the negative y for Up.
Vec2 direction_vector(Direction d) {
  switch (d) {
    case Direction::Up:
      return {0, -1};
    case Direction::Down:
      return {0, 1};
    case Direction::Left:
      return {-1, 0};
    case Direction::Right:
      return {1, 0};
  }
  return {};
}

// The layout of an element that is on screen; nullptr for anything else.
const RectTransform* rect_of(const Object* o) {
  return o && o->active_in_hierarchy() ? o->get_component<RectTransform>() : nullptr;
}
}  // namespace

float drag_threshold(World& world) { return kDragThresholdPoints * world.screen().dpi_scale; }

void EventSystem::reflect(Reflector<EventSystem>& r) {
  r.field("selected", &EventSystem::selected_)
      .field("enabled_navigation", &EventSystem::enabled_navigation)
      .method("set_selected", &EventSystem::set_selected)
      .method("submit", &EventSystem::submit);
}

void EventSystem::set_selected(Object* element) {
  // Goes through highlighted_, not selected_, because content can write the selected_ field
  // without touching any button's flag.
  if (Button* old = highlighted_.get()) old->state_.selected = false;
  selected_ = element;
  highlighted_ = element ? element->get_component<Button>() : nullptr;
  if (Button* b = highlighted_.get()) b->state_.selected = true;
}

void EventSystem::navigate(Direction d) {
  if (!enabled_navigation) return;
  const std::vector<Button*> buttons = world().find_all<Button>();
  const RectTransform* from = rect_of(selected());
  // With no selected element on screen, the direction is ignored and the first clickable button
  // found is taken.
  if (!from) {
    for (Button* b : buttons) {
      if (b->can_click() && rect_of(b->object())) {
        set_selected(b->object());
        break;
      }
    }
    return;
  }
  const Vec2 origin = from->screen_rect().center();
  const Vec2 dir = direction_vector(d);
  Button* best = nullptr;
  float best_score = 0;
  for (Button* b : buttons) {
    const RectTransform* rt = rect_of(b->object());
    if (!rt || !b->can_click() || b->object() == selected()) continue;
    const Vec2 v = rt->screen_rect().center() - origin;
    const float along = v.x * dir.x + v.y * dir.y;
    // Skips what lies behind or exactly sideways. A button with the same centre gives 0 too, which
    // keeps the division below from being 0 / 0.
    if (along <= 0) continue;
    // cos(angle) / distance: near and straight ahead wins.
    const float score = along / (v.x * v.x + v.y * v.y);
    // Moving right, an offset of (100, 0) scores 0.01 and (100, 100) only 0.005. On a tie the
    // earlier button stays.
    if (score > best_score) {
      best_score = score;
      best = b;
    }
  }
  if (!best) return;
  set_selected(best->object());
  for (Object* p = best->object()->parent(); p; p = p->parent())
    if (auto* sv = p->get_component<ScrollView>()) sv->scroll_to(best->object());
}

void EventSystem::submit() {
  if (Object* o = selected())
    if (Button* b = o->get_component<Button>()) b->click();
}

Button* EventSystem::button_at(World& world, Vec2 screen_point) {
  Object* top = nullptr;
  std::vector<size_t> top_order;
  auto consider = [&](Component* c) {
    if (!c->active_and_enabled()) return;
    auto* rt = c->object()->get_component<RectTransform>();
    if (!rt || !rt->contains(screen_point)) return;
    std::vector<size_t> order = draw_order(*c->object());
    // Equal paths mean the same object, met once as a graphic and again as a button.
    if (top && order <= top_order) return;
    top = c->object();
    top_order = std::move(order);
  };
  for (Graphic* g : world.find_all<Graphic>())
    if (g->raycast_target) consider(g);
  for (Button* b : world.find_all<Button>()) consider(b);
  // Only the topmost hit counts: a graphic outside any button, or a button that can't be clicked,
  // blocks whatever lies beneath.
  Button* b = top ? enclosing_button(top) : nullptr;
  return b && b->can_click() ? b : nullptr;
}

void EventSystem::press(Button* b) {
  if (Button* old = pressed_.get()) old->state_.held = false;
  pressed_ = b;
  if (b) b->state_.held = true;
}

void EventSystem::on_update() {
  const InputState& in = world().input();
  const Vec2 pointer = in.pointer_position();
  if (in.pointer_pressed()) {
    press(button_at(world(), pointer));
    press_start_ = pointer;
  }
  // Once dropped, the press stays dropped even if the pointer comes back.
  if (pressed_ && (pointer - press_start_).length() > drag_threshold(world())) press(nullptr);
  if (in.pointer_released()) {
    // Read before press(nullptr) empties pressed_; the held flag is thus off by the time click()
    // runs.
    Button* b = pressed_.get();
    press(nullptr);
    if (b && button_at(world(), pointer) == b) b->click();
  }
  if (enabled_navigation) read_navigation_keys();
}

void EventSystem::read_navigation_keys() {
  const InputState& in = world().input();
  static constexpr std::pair<const char*, Direction> kMoves[] = {{"up", Direction::Up},
                                                                 {"down", Direction::Down},
                                                                 {"left", Direction::Left},
                                                                 {"right", Direction::Right}};
  // Moves come before submit, so a direction and return in the same update click the newly
  // selected button.
  for (auto [key, d] : kMoves)
    if (in.key_pressed(key)) navigate(d);
  if (in.key_pressed("return")) submit();
}

void EventSystem::on_disable() {
  press(nullptr);
  // Only the flag goes; selected_ and highlighted_ keep their values.
  if (Button* b = highlighted_.get()) b->state_.selected = false;
}

}  // namespace eng

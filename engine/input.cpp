/*
 * Collects device and script events into named buttons, touches, axes and scroll for game code to
 * read during a frame. Keys, actions and controller buttons share one map type and the edge logic
 * of ButtonState; controller events also drive actions through the bindings. Events are fed before
 * the frame reads them, and end_frame must follow the reads, since it clears edges and scroll and
 * drops finished touches, while axes persist.
 */
#include "engine/input.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {
auto has_id(int id) {
  return [id](const Touch& t) { return t.id == id; };
}
}  // namespace

void ButtonState::feed(bool down) {
  if (down) {
    // A new press after a tap in the same frame cancels the deferred release, so the button stays
    // held with a single pressed edge.
    if (release_pending) {
      release_pending = false;
      return;
    }
    if (held) return;
    held = pressed = true;
    return;
  }
  if (!held || release_pending) return;
  if (pressed) {
    release_pending = true;
    return;
  }
  held = false;
  released = true;
}

void ButtonState::end_frame() {
  // The old edges go first, so the release set below survives into the next frame: a tap reads as
  // held and pressed in one frame, then as released in the next.
  pressed = released = false;
  if (release_pending) {
    release_pending = false;
    held = false;
    released = true;
  }
}

const ButtonState& InputState::button(const Buttons& set, std::string_view name) {
  static const ButtonState kUp;
  auto it = set.find(name);
  return it == set.end() ? kUp : it->second;
}

void InputState::feed(Buttons& set, std::string_view name, bool down) {
  auto it = set.find(name);
  if (it == set.end()) {
    if (!down) return;  // releasing what was never pressed
    it = set.emplace(std::string(name), ButtonState{}).first;
  }
  it->second.feed(down);
}

void InputState::end_frame(Buttons& set) {
  for (auto it = set.begin(); it != set.end();) {
    it->second.end_frame();
    // A just-released entry is not idle yet and lives one more frame; an idle one can go because a
    // missing name reads as up.
    it = it->second.idle() ? set.erase(it) : std::next(it);
  }
}

void InputState::release_all(Buttons& set) {
  for (auto& [name, state] : set) state.feed(false);
}

void InputState::key_event(std::string_view name, bool down) { feed(keys_, name, down); }

void InputState::pointer_event(Vec2 position, bool down) {
  pointer_position_ = position;
  pointer_.feed(down);
}

void InputState::set_pointer_position(Vec2 position) { pointer_position_ = position; }

void InputState::scroll_event(Vec2 delta) { scroll_ = scroll_ + delta; }

void InputState::touch_event(int id, Vec2 position, TouchPhase phase) {
  auto it = std::find_if(touches_.begin(), touches_.end(), has_id(id));
  if (it == touches_.end()) {
    touches_.push_back({id, position, phase});
    return;
  }
  it->position = position;
  // A touch that began this frame reads as begun until the frame ends,
  // unless it ends first: moves in between do not hide the start.
  if (!(it->phase == TouchPhase::Began && phase == TouchPhase::Moved)) it->phase = phase;
}

void InputState::set_action(std::string_view name, bool held) { feed(actions_, name, held); }

void InputState::pad_button_event(std::string_view name, bool down) {
  feed(pad_buttons_, name, down);
  if (down) {
    // A repeated press keeps the actions recorded at the first one, even if the bindings have
    // changed since.
    if (pad_holds_.contains(name)) return;
    std::set<std::string>& holds = pad_holds_[std::string(name)];
    for (auto [it, end] = pad_bindings_.equal_range(name); it != end; ++it) {
      holds.insert(it->second);
      set_action(it->second, true);
    }
    return;
  }
  const auto held = pad_holds_.find(name);
  if (held == pad_holds_.end()) return;
  const std::set<std::string> let_go = std::move(held->second);
  // The button's own entry goes before the scan, or it would count as still holding. With "a" and
  // "b" both bound to "jump", releasing "a" leaves "jump" held until "b" goes up.
  pad_holds_.erase(held);
  for (const std::string& action : let_go) {
    const bool still_held = std::any_of(pad_holds_.begin(), pad_holds_.end(),
                                        [&](const auto& other) { return other.second.contains(action); });
    if (!still_held) set_action(action, false);
  }
}

void InputState::set_axis(std::string_view name, float value) {
  axes_.insert_or_assign(std::string(name), std::clamp(value, -1.0f, 1.0f));
}

void InputState::set_controllers(std::vector<std::string> names) {
  controllers_ = std::move(names);
}

void InputState::release_all() {
  release_all(keys_);
  release_all(actions_);
  release_all(pad_buttons_);
  // With the holds gone, the later up event of a button finds no entry here and leaves the actions
  // alone.
  pad_holds_.clear();
  pointer_.feed(false);
  for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
  axes_.clear();
}

bool InputState::any_key_pressed() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const auto& k) { return k.second.pressed; });
}

std::string_view InputState::bound_action(std::string_view key) const {
  const auto it = key_bindings_.find(key);
  return it == key_bindings_.end() ? std::string_view() : std::string_view(it->second);
}

std::vector<std::string> InputState::pressed_names(const Buttons& set) {
  std::vector<std::string> names;
  for (const auto& [name, state] : set)
    if (state.pressed) names.push_back(name);
  return names;
}

// The pointer goes stale when touch_event adds a touch or end_frame removes one.
const Touch* InputState::find_touch(int id) const {
  auto it = std::find_if(touches_.begin(), touches_.end(), has_id(id));
  return it == touches_.end() ? nullptr : &*it;
}

float InputState::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void InputState::end_frame() {
  end_frame(keys_);
  end_frame(actions_);
  end_frame(pad_buttons_);
  pointer_.end_frame();
  scroll_ = {};
  // Finished touches must go before the loop below, which would otherwise turn them stationary and
  // keep them.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

}  // namespace eng

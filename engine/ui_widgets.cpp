/*
 * Exposes the widgets to reflection, picks a button's tint and scrolls content inside a viewport.
 * Drags, the wheel and scroll_to all turn pixels into a change of normalized_position, and
 * place_content then moves the content's local position to match. Placement is worked out afresh
 * from the current screen rectangles, so repeating it in the late update picks up sizes that
 * changed during the frame.
 */
#include "engine/ui_widgets.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/ui_rect.h"
#include "engine/world.h"

namespace eng {

namespace {
constexpr float kWheelNotchPixels = 40;
}  // namespace

void Graphic::reflect(Reflector<Graphic>& r) {
  r.field("colour", &Graphic::colour).field("raycast_target", &Graphic::raycast_target);
}

void Text::reflect(Reflector<Text>& r) {
  r.base<Graphic>()
      .field("text", &Text::text)
      .field("font", &Text::font)
      .field("font_size", &Text::font_size)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .method("set_text", &Text::set_text);
}

void Image::reflect(Reflector<Image>& r) {
  r.base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("fill_amount", &Image::fill_amount)
      .field("fill_method", &Image::fill_method)
      .field("preserve_aspect", &Image::preserve_aspect)
      .method("set_fill_amount", &Image::set_fill_amount)
      .method("set_sprite", &Image::set_sprite);
}

void TextMesh::reflect(Reflector<TextMesh>& r) {
  r.field("text", &TextMesh::text)
      .field("colour", &TextMesh::colour)
      .field("character_size", &TextMesh::character_size)
      .field("alignment", &TextMesh::alignment)
      .method("set_text", &TextMesh::set_text);
}

void Button::reflect(Reflector<Button>& r) {
  r.field("interactable", &Button::interactable)
      .field("on_click", &Button::on_click)
      .field("normal_colour", &Button::normal_colour)
      .field("highlight_colour", &Button::highlight_colour)
      .field("pressed_colour", &Button::pressed_colour)
      .field("disabled_colour", &Button::disabled_colour)
      .method("click", &Button::click)
      .method("set_interactable", &Button::set_interactable);
}

void Button::click() {
  if (can_click()) on_click.invoke();
}

// The order of the tests is the priority: a disabled button shows disabled_colour even while held,
// and a held one pressed_colour even while selected.
Color Button::tint() const {
  if (!interactable) return disabled_colour;
  if (state_.held) return pressed_colour;
  if (state_.selected) return highlight_colour;
  return normal_colour;
}

void RectMask::reflect(Reflector<RectMask>&) {}

void ScrollView::reflect(Reflector<ScrollView>& r) {
  r.field("content", &ScrollView::content)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("normalized_position", &ScrollView::normalized_position)
      .method("scroll_to", &ScrollView::scroll_to)
      .method("scroll_to_start", &ScrollView::scroll_to_start)
      .method("scroll_to_end", &ScrollView::scroll_to_end);
}

namespace {
// The viewport and content rectangles, when both exist.
struct ScrollFrame {
  Rect view, content;
  RectTransform* content_rt = nullptr;
};

// False unless the view's object has a RectTransform and content names an object that has one too;
// callers then change nothing. Both rectangles are in screen pixels, with scales already applied.
bool scroll_frame(const ScrollView& sv, ScrollFrame& out) {
  auto* view = sv.object()->get_component<RectTransform>();
  Object* content = sv.content.get();
  out.content_rt = content ? content->get_component<RectTransform>() : nullptr;
  if (!view || !out.content_rt) return false;
  out.view = view->screen_rect();
  out.content = out.content_rt->screen_rect();
  return true;
}

// How far the content reaches past the viewport on each axis, in pixels.
Vec2 overflow(const ScrollFrame& f) {
  // Clamped at zero, so content smaller than the viewport has no scroll range.
  return {std::max(0.f, f.content.width - f.view.width),
          std::max(0.f, f.content.height - f.view.height)};
}
}  // namespace

void ScrollView::set_normalized_position(Vec2 p) {
  normalized_position = {clamp01(p.x), clamp01(p.y)};
  place_content();
}

void ScrollView::place_content() {
  ScrollFrame f;
  if (!scroll_frame(*this, f)) return;
  // The y axis is flipped: a view 200 high with its top at 100 and content 500 high give over.y =
  // 300. Position 1 puts the content's top at 100; position 0 puts it at -200, where both bottom
  // edges meet at 300.
  const Vec2 over = overflow(f);
  // Content that fits is pinned to the viewport's top-left corner.
  const Vec2 target{f.view.x - normalized_position.x * over.x,
                    f.view.y - (1 - normalized_position.y) * over.y};
  // An axis that is switched off gets no move, so the content keeps its own place there.
  const Vec2 move{horizontal ? target.x - f.content.x : 0, vertical ? target.y - f.content.y : 0};
  if (move == Vec2{}) return;
  Object* c = content.get();
  const Vec2 local = f.content_rt->screen_to_local_delta(move);
  c->set_local_position(c->local_position() + Vec3{local.x, local.y, 0});
}

void ScrollView::scroll_by(Vec2 screen_delta) {
  ScrollFrame f;
  if (!scroll_frame(*this, f)) return;
  const Vec2 over = overflow(f);
  Vec2 p = normalized_position;
  // Content dragged right shows more of its left; dragged down, more of its top.
  if (horizontal && over.x > 0) p.x -= screen_delta.x / over.x;
  // With over.y at 300, dragging 30 pixels down raises p.y by 0.1. Skipping an axis without
  // overflow also avoids a division by zero.
  if (vertical && over.y > 0) p.y += screen_delta.y / over.y;
  set_normalized_position(p);
}

// Expresses the needed shift as a drag, so scroll_by applies the axis switches and the clamping.
void ScrollView::scroll_to(Object* element) {
  ScrollFrame f;
  auto* rt = element ? element->get_component<RectTransform>() : nullptr;
  if (!rt || !scroll_frame(*this, f)) return;
  const Rect e = rt->screen_rect();
  // The shift that brings one span inside another, nearest edge first.
  auto shift = [](float lo, float hi, float view_lo, float view_hi) {
    // When an element sticks out on both sides, its left or top edge wins. A span from 250 to 300
    // in a view from 0 to 200 gives -100.
    if (lo < view_lo) return view_lo - lo;
    if (hi > view_hi) return view_hi - hi;
    return 0.f;
  };
  scroll_by({shift(e.left(), e.right(), f.view.left(), f.view.right()),
             shift(e.top(), e.bottom(), f.view.top(), f.view.bottom())});
}

void ScrollView::on_update() {
  const InputState& in = world().input();
  const Vec2 pointer = in.pointer_position();
  if (in.pointer_pressed()) {
    auto* view = object()->get_component<RectTransform>();
    // A press outside clears the flag, so moving into the viewport later starts no drag.
    dragging_ = view && view->contains(pointer);
    scrolling_ = false;
    drag_start_ = drag_last_ = pointer;
  }
  if (dragging_ && !scrolling_ && (pointer - drag_start_).length() > drag_threshold(world())) {
    scrolling_ = true;
  }
  if (scrolling_) {
    // On the first scroll drag_last_ still holds the press point, so the content also catches up
    // the distance spent reaching the threshold.
    scroll_by(pointer - drag_last_);
    drag_last_ = pointer;
  }
  // Cleared after scrolling, so movement in the release frame still counts.
  if (!in.pointer_down()) dragging_ = scrolling_ = false;

  const Vec2 wheel = in.scroll_delta();
  if (wheel == Vec2{}) return;
  auto* view = object()->get_component<RectTransform>();
  // Wheel up and right show more of the top and the right.
  if (view && view->contains(pointer)) scroll_by(Vec2{-wheel.x, wheel.y} * kWheelNotchPixels);
}

}  // namespace eng

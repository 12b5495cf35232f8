#pragma once
// UI widgets as plain components. The engine keeps their state and layout;
// the front end draws them from their RectTransform's screen_rect().

#include <string>

#include "engine/action_list.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

template <class T>
class Reflector;
class EventSystem;

// Where text sits in its box; content stores the number.
enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Which way a partly filled image is filled.
enum class FillMethod { Horizontal, Vertical, Radial };

// What drawn UI elements share: a colour and whether they catch the pointer.
// A pointer target stops taps from reaching buttons drawn beneath it.
class Graphic : public Component {
 public:
  Color colour;
  bool raycast_target = true;

  static void reflect(Reflector<Graphic>& r);
};

// A text label laid out in its RectTransform.
class Text : public Behaviour<Text, Graphic> {
 public:
  std::string text;
  std::string font;  // empty: the game's default font
  int font_size = 14;
  TextAlign alignment = TextAlign::UpperLeft;
  bool wrap = true;  // break lines at the box width instead of overflowing

  static void reflect(Reflector<Text>& r);
  void set_text(const std::string& s) { text = s; }
};

// A flat picture, optionally only partly drawn (bars, timers).
class Image : public Behaviour<Image, Graphic> {
 public:
  std::string sprite;  // empty: a plain rectangle of the colour
  float fill_amount = 1;
  FillMethod fill_method = FillMethod::Horizontal;
  bool preserve_aspect = false;

  static void reflect(Reflector<Image>& r);
  void set_fill_amount(float amount) { fill_amount = clamp01(amount); }
  void set_sprite(const std::string& name) { sprite = name; }
};

// Keeps the drawing of its element's children inside its own rectangle:
// a window onto a picture larger than itself (parallax layers).
class RectMask : public Behaviour<RectMask> {
 public:
  static void reflect(Reflector<RectMask>& r);
};

// A text label placed in the 3D world at its object, not on the canvas.
class TextMesh : public Behaviour<TextMesh> {
 public:
  std::string text;
  Color colour;
  float character_size = 1;  // world units per font unit
  TextAlign alignment = TextAlign::MiddleCenter;

  static void reflect(Reflector<TextMesh>& r);
  void set_text(const std::string& s) { text = s; }
};

// A clickable element. Taps and the EventSystem's submit call click().
class Button : public Behaviour<Button> {
 public:
  bool interactable = true;
  ActionList on_click;
  Color normal_colour{1, 1, 1};
  Color highlight_colour{0.96f, 0.96f, 0.96f};  // while selected by navigation
  Color pressed_colour{0.78f, 0.78f, 0.78f};
  Color disabled_colour{0.78f, 0.78f, 0.78f, 0.5f};

  static void reflect(Reflector<Button>& r);
  // Runs on_click when the button can be used.
  void click();
  // Interactable, enabled and on an active object.
  bool can_click() const { return interactable && active_and_enabled(); }
  void set_interactable(bool on) { interactable = on; }
  bool selected() const { return state_.selected; }
  bool held() const { return state_.held; }  // a press that started on it is still down
  // The colour the front end multiplies the button's graphics by.
  Color tint() const;

 private:
  friend class EventSystem;
  // Set by the EventSystem; a copy of the button starts without it.
  struct State {
    bool selected = false;
    bool held = false;
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
  } state_;
};

// A viewport (its own RectTransform) onto a larger content element that is
// moved to show the part picked by normalized_position. Dragging or turning
// the wheel with the pointer inside the viewport scrolls.
class ScrollView : public Behaviour<ScrollView> {
 public:
  Ref<Object> content;  // an element laid out inside the viewport
  bool horizontal = true;
  bool vertical = true;
  // 0..1 on each axis: x = 0 shows the content's left edge, y = 1 its top
  // (y grows upwards as in layout values).
  Vec2 normalized_position{0, 1};

  static void reflect(Reflector<ScrollView>& r);
  void set_normalized_position(Vec2 p);
  // Moves the content with a drag of `screen_delta` pixels, within its ends.
  void scroll_by(Vec2 screen_delta);
  // The least scrolling that shows the whole of `element` (inside the content).
  void scroll_to(Object* element);
  void scroll_to_start() { set_normalized_position({0, 1}); }
  void scroll_to_end() { set_normalized_position({1, 0}); }

 protected:
  void on_update() override;
  void on_late_update() override { place_content(); }

 private:
  // Puts the content where normalized_position says.
  void place_content();
  bool dragging_ = false;   // a press began inside the viewport
  bool scrolling_ = false;  // and has moved far enough to be a drag
  Vec2 drag_start_, drag_last_;
};

}  // namespace eng

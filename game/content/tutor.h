#pragma once
// The tutorial's hints on the board screen: a hand that swipes to show how
// the hero moves, a hand that points at the first lit cell of the hero's
// aim, and a hand on an item button. Each carries a caption that names the
// control for the input the player uses (keys, mouse or touch). The run
// tutorial is a screen of its own that marks itself seen.

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Image;
class Text;
class World;
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

// How the player plays, from the last input of any kind: the hints name the
// control of that way. It sits on an object that is always live (the board
// screen's root), so it hears the taps and keys of every screen.
class input_way : public eng::Behaviour<input_way> {
 public:
  enum class way { keys, mouse, touch };

  static void reflect(eng::Reflector<input_way>& r);

  way current() const { return way_; }

 protected:
  void on_update() override;

 private:
  way way_ = way::keys;
};

class tutor : public eng::Behaviour<tutor> {
 public:
  enum class _typ { move = 0, attack = 1, item = 2 };

  _typ typ = _typ::move;
  eng::Ref<eng::Object> root;  // moved by the hint
  eng::Ref<eng::Object> hend;  // the hand
  eng::Ref<eng::Image> hendIM;
  eng::Ref<eng::Image> focusIM;  // a ring round the target; may be absent
  float ang = 0;                  // degrees: the swipe's direction
  float phase = 0;
  eng::Ref<eng::Object> target_gren;  // the grenade and jetpack buttons
  eng::Ref<eng::Object> target_jet;
  eng::Ref<eng::Object> target;  // pointed at
  // The caption and its text for each way of playing; a move hint takes a
  // level's own wording of its goal (the ID + "_" + the level's name) when
  // the language table has one.
  eng::Ref<eng::Text> caption;
  std::string touch_text;
  std::string mouse_text;
  std::string keys_text;

  static void reflect(eng::Reflector<tutor>& r);

  // Points the item hint at the grenade's or the jetpack's button and shows it.
  void point_at(eng::Object* button);

 protected:
  void on_enable() override;
  void on_update() override;

 private:
  input_way::way way_ = input_way::way::keys;  // as the caption shows it
  void update_move(float dt);
  void update_attack(float dt);
  void update_item(float dt);
  void show_caption();
  void note_input();
  void fade_hand(float rate);
  // Puts `root` over the screen point (pixels, y down).
  void place_root(float x, float y);
  // A hint over a button at the window's edge slides its caption back
  // inside the window.
  void keep_caption_on_screen();
};

// The hints the triggers and cutscenes switch.
void show_tutor_move(bool shown);
// Back to play after a scripted scene: the level's screen with the move hint on it.
void show_play_with_move_hint();
void show_tutor_attack(bool shown);
void show_tutor_grenade(const eng::World& w);
void show_tutor_jetpack(const eng::World& w);

// The run tutorial's screen: its close button comes when the animation has
// shown the trick, and from then on the screen is not offered again.
class run_tutor_trigger : public eng::Behaviour<run_tutor_trigger> {
 public:
  eng::Ref<eng::Object> backBTN;
  float show_after = 2;  // seconds of the demonstration before the button comes

  static void reflect(eng::Reflector<run_tutor_trigger>& r);

  void show_backBTN();

 protected:
  void on_enable() override;
  void on_update() override;

 private:
  float shown_for_ = 0;
};

// The store key and screen of the run tutorial.
inline constexpr const char* kTutorRun = "__tutor_run";

}  // namespace grimstep

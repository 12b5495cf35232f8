#pragma once
// Playing with a game controller: the connection (polled once a second,
// the first one ever stored under "gamepad"), pausing, switching items and
// attacking by face button, the four attack markers on the board next to
// the hero's targets while a pad is connected (Y up, B right, A down, X
// left), and the menus: the
// stick or d-pad moves the selection, A clicks, B goes back, and a pointing
// finger glides to the selected button. Hero movement itself is read by the
// joystick from the move actions and axes.
//
// The key map (which button does which game action, game/input/pad_keymap.h)
// is the player's, stored under "pad_" + action and fed to the input state;
// the face buttons are shown in the colour theme of the pad in hand.

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/core/signal.h"
#include "game/input/pad_keymap.h"

namespace eng {
class Button;
class EventSystem;
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class aim;

class gamepad : public eng::Behaviour<gamepad> {
 public:
  // What a button is called on one kind of pad.
  struct _label {
    std::string button;
    std::string text;

    static void reflect(eng::Reflector<_label>& r);
  };
  // The face buttons' colours of one kind of pad (and what its buttons are called).
  struct _color_themes {
    std::string name;
    eng::Color Y, B, A, X;
    std::vector<_label> labels;
    std::vector<std::string> markers;  // the attack markers' sprites, Y B A X; none: as they are

    static void reflect(eng::Reflector<_color_themes>& r);
  };
  // How a button is shown to the player.
  struct button_look {
    std::string text;
    eng::Color colour;
  };

  // Seconds between two looks at the connected controllers.
  static constexpr float kPollPeriod = 1;
  // Frames controller buttons are ignored after the finger hides.
  static constexpr int kCulldownFrames = 2;
  // Per second: how fast the finger glides to its button.
  static constexpr float kFingerGlide = 20;

  eng::Ref<eng::Object> finger;         // the navigation finger (a UI element)
  eng::Ref<eng::Object> finger_target;  // the button the finger glides to
  eng::Ref<eng::Object> root;           // controller-only UI, shown while one is connected
  eng::Ref<eng::Object> Y, B, A, X;     // the attack markers: up, right, down, left
  std::string circle;                   // the markers' material, faded with the aim
  int UIculldown = 0;
  bool waiting_next_nui_group = false;
  bool GPconnected = false;
  std::string GPname;
  std::string MGPname;  // cleared on disconnect only
  std::vector<std::string> gamepads;
  float check_gamepads_culldown = kPollPeriod;
  eng::Ref<eng::Button> previousButton;
  std::string set_keymap = "ios";  // the face-button theme of a pad that does not say its kind
  std::vector<_color_themes> color_themes;
  pad_keymap keymap = default_pad_keymap();

  static void reflect(eng::Reflector<gamepad>& r);

  void hide_attack_buttons();
  // Shows the marker of the direction `direct` (from the hero to its target) at pos.
  void show_attack_button(eng::Vec3 direct, eng::Vec3 pos);
  // The markers' transparency follows the aim's (0 to 1).
  void set_alpha(float alpha);
  // "pause" opens the pause screen.
  void check_pause();
  // A face button whose marker shows attacks there.
  void check_attak();
  // The shoulders step through the usable items.
  void check_switch_item();
  // A level loads: the finger waits for the next screen.
  void start_waitinh_next_nui_group();
  // Selects the screen's first usable button and points the finger at it,
  // drawn or not; hides the finger when the screen has none.
  void finger_start_from(bool visible_finger);
  void finger_hide();
  void set_connected(bool connected);
  // Shows the pad's face buttons (on the keys screen and the attack
  // markers) in the first theme of that name.
  void assign_color_theme(const std::string& name);
  // Gives the action the button (the action that had it takes the old one),
  // feeds the map to the input state and stores it.
  void bind_button(const std::string& action, const std::string& button);
  void reset_keymap();
  // The button of an action as the theme in use shows it.
  button_look look_of_action(const std::string& action) const;
  // Selects the button and points the finger at it, as a screen does on its own.
  void point_finger_at(eng::Object& button);

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  static constexpr size_t kMarkers = 4;
  std::array<eng::Ref<eng::Object>*, kMarkers> markers() { return {&Y, &B, &A, &X}; }
  bool ignoring_buttons() const { return UIculldown > 0; }
  void poll_controllers();
  void navigate_menu(eng::EventSystem& navigation);
  void update_finger(eng::EventSystem& navigation, float dt);
  // The finger glides to the button, or jumps there when it was hidden.
  void finger_to_button(eng::EventSystem& navigation, eng::Object& button);
  bool menu_navigation_on() const;
  void on_aim_part(const aim& a, const eng::Object* part, bool enabled);
  void load_keymap();
  void store_keymap();
  // set_keymap stays only when the store says so.
  void start_theme();
  // The theme of the pad in hand: by its name, else set_keymap.
  void theme_for_pad();

  // Which way each UI axis pointed last frame, so a held stick moves the selection once.
  int last_horizontal_ = 0, last_vertical_ = 0;
  void place_markers();

  eng::Vec3 marker_cells_[kMarkers];  // where each marker stands: Y, B, A, X
  bool marker_wanted_[kMarkers] = {};  // the aim has a target there
  const aim* targets_of_ = nullptr;   // the aim the markers show targets of; only compared
  int finger_start_pending_ = -1;     // a screen came up: 1 start the finger drawn, 0 undrawn
  std::vector<subscription> subscriptions_;
  int theme_ = -1;  // into color_themes; none before start
};

}  // namespace grimstep

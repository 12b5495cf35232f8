#pragma once
// The settings screens: "sets_screen" (sound, music, the comfort options,
// the record of analytics events and the ways to the other screens), "controls" (swipe or d-pad,
// mirrored controls; also offered on the first move), "lang_set" (one button per language) and
// "keys_set" (the player's own keys for moving and the items).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "game/core/signal.h"
#include "game/ui/screen_component.h"

namespace eng {
class Button;
class Object;
class RectTransform;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class settings : public eng::Behaviour<settings, screen_component<settings>> {
 public:
  // Each switch of the settings screen shows one of its two marks.
  struct _sets_screen {
    eng::Ref<eng::Object> music_on, music_off;
    eng::Ref<eng::Object> sound_on, sound_off;
    eng::Ref<eng::Object> shake_on, shake_off;
    eng::Ref<eng::Object> motion_on, motion_off;  // "on": less motion
    eng::Ref<eng::Object> full_screen_on, full_screen_off;
    eng::Ref<eng::Object> analytics_on, analytics_off;

    static void reflect(eng::Reflector<_sets_screen>& r);
  };

  // The steering choice: the button of the scheme in use cannot be pressed.
  struct _controls {
    eng::Ref<eng::Button> swiper;
    eng::Ref<eng::Button> Dpad;
    eng::Ref<eng::Object> flip_on, flip_off;

    static void reflect(eng::Reflector<_controls>& r);
  };

  // One row of the keys screen: the action and the text naming its key.
  struct _key_row {
    std::string action;
    eng::Ref<eng::Text> key;

    static void reflect(eng::Reflector<_key_row>& r);
  };

  _sets_screen sets_screen;
  _controls controls;
  // One button per language, each named after its table's "lang_short".
  std::vector<eng::Ref<eng::Button>> select_lang_screen_langs;
  // The HUD's controls that change sides when the controls are mirrored.
  std::vector<eng::Ref<eng::RectTransform>> screen_control;
  std::vector<_key_row> key_rows;
  eng::Ref<eng::Object> wait_key_GO;  // "press a key", while one is awaited
  std::string select_key;             // the action whose key is awaited

  static void reflect(eng::Reflector<settings>& r);

  // Shows the on or off mark of every switch.
  void start_sets_screen();
  void switch_sound();
  void switch_music();
  void switch_shake();
  void switch_motion();
  void switch_full_screen();
  void switch_analytics();
  // Shows the steering choice and the mirror.
  void start_controls();
  void enable_Dpad(bool enable);
  void flip_screen_control_pos();
  // Puts the HUD's controls on the side the mirror setting asks for.
  void update_screen_control_pos();
  // Every language button can be pressed except the one of the language in use.
  void update_select_lang_screen_langs();
  // Shows every action's key; no key is awaited.
  void start_keys_screen();
  // Awaits the next key for that action.
  void select_keyboard_key(const std::string& action);
  void reset_keys();

 protected:
  void on_create() override;
  // The stored settings are loaded by now.
  void on_start() override;
  void on_update() override;

 private:
  // The awaited key, once pressed: binds it, or gives up on escape.
  void take_awaited_key();

  subscription settings_changed_;
  bool controls_mirrored_ = false;  // the side the HUD's controls are on now
  uint64_t awaiting_since_ = 0;     // the frame in which the key was asked for
};

}  // namespace grimstep

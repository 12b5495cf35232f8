#pragma once
// The UI screen manager: the whole interface is a set of named screen groups
// under one root, of which one (or none) is current. Game code switches
// screens by name through show_group; the manager keeps a short history for
// going back and a delayed show. It also holds what the screens share: the
// holder shown while a group shrinks out, the fade overlay, the cutscene
// holder, the click sound and the version print. Each screen family's own
// widgets and operations are a component of its own (screen_component.h).

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Image;
class Object;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class cutscene;
class nui_group;

class nui : public eng::Behaviour<nui> {
 public:
  // The holder the level's cutscene is copied into.
  struct _cutscene {
    eng::Ref<eng::Object> cutscene;
    eng::Ref<eng::Object> back_button;
    eng::Ref<eng::Object> _root;  // parent of the current cutscene copy
    eng::Ref<grimstep::cutscene> cur_cutscene;  // set in code when a level places its cutscene
    eng::Ref<eng::Object> hend;
    eng::Ref<eng::Image> hend_im;

    static void reflect(eng::Reflector<_cutscene>& r);
  };

  // Full-screen overlay widgets of the fades.
  struct _post {
    eng::Ref<eng::Image> black;
    eng::Ref<eng::Object> parachutist;
    eng::Ref<eng::Object> wind;
    eng::Ref<eng::Image> glow;

    static void reflect(eng::Reflector<_post>& r);
  };

  // How many names the history keeps for going back.
  static constexpr size_t kHistoryLength = 10;
  // Frames delay_show_group waits.
  static constexpr int kDelayFrames = 3;
  // Where a group's grow-in starts when the previous group grew in as well.
  static constexpr float kGrowFromGrowingPhase = 0.35f;

  eng::Ref<eng::Object> screen_holder;  // shown while a group shrinks out
  std::string cur_group;   // the current group; "" = none
  std::string last_group;  // the group current before the last switch
  int confirm = 0;  // see _confirm
  eng::Ref<eng::Object> nui_groups_root;  // its children are the groups, named after them
  std::vector<eng::Ref<nui_group>> nui_groups;  // in child order, collected at creation
  eng::Ref<nui_group> cur_group_S;              // none when cur_group names no group
  std::vector<std::string> history;             // names passed to show_group, oldest first
  eng::Ref<eng::Text> debug_txt;
  float debug_txt_F = 0.1f;  // seconds until debug_txt is cleared
  std::string delay_show_group_name;
  int delay_show_group_int = 0;  // frames left before the delayed show; 0 = none pending
  _post post;
  _cutscene cutscene;

  static void reflect(eng::Reflector<nui>& r);

  // Switches to the group `name` ("" = none) and records it in the history;
  // nothing happens when it is the current group already.
  void show_group(const std::string& name);
  // Goes back one step in the history.
  void previous_group();
  // Shows `name` on the third frame from now; a second call restarts the count.
  void delay_show_group(const std::string& name);
  // Hides every group and shows the current one.
  void show_cur();
  // Stores a confirmation: negative "no", positive "yes", seen for |C| frames.
  void _confirm(int C);
  // Shows or hides the full-screen holder.
  void screen_holder_enable(bool ENABLE);
  // Plays "click"; several may overlap.
  void click_sound();
  // Resets the fade overlay: the black plane up, the rest down.
  void start_post();
  // Writes "V " and the application's version into the text, when given one.
  void print_version(eng::Object* T);
  // Destroys every child of the cutscene holder.
  void clear_cutscene_holder();


 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  std::vector<subscription> game_subscriptions_;  // game/ui/ui_subscriptions.cpp
};

}  // namespace grimstep

#pragma once
// A comic-strip cutscene: panels shown one after another over the screens
// before a level's opening. Each panel plays its own little animation; the
// player taps (or presses a key or the pad's confirm) to go on. A cutscene
// seen to its end once may be skipped from then on, and its end calls the
// content's `fin_event`, which usually starts the level's scripted opening.

#include <string>
#include <vector>

#include "engine/action_list.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
class World;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

// One panel of a cutscene: how it comes in and whether it goes on alone.
class cutscene_set : public eng::Behaviour<cutscene_set> {
 public:
  bool autoplay_next = false;  // goes on by itself when its animation ends
  bool ignore_other = false;   // this panel alone makes up the cutscene
  std::string AC;              // sound played when the panel comes in
  float length = 1.2f;         // seconds its animation lasts
  float zoom_from = 1.25f;     // the panel grows (or shrinks) to its size from this scale
  float turn_from = 0;         // and turns upright from this many degrees

  static void reflect(eng::Reflector<cutscene_set>& r);

  // Sets the panel to `t` of its animation (0 start, 1 end).
  void pose(float t);
};

class cutscene : public eng::Behaviour<cutscene> {
 public:
  std::vector<eng::Ref<eng::Object>> scenes;  // the panels, collected at the first start
  int cur_scene = 0;
  eng::ActionList fin_event;
  bool use_ambient = true;  // the ambient music goes on during the cutscene
  bool lang_asc = false;    // asks for the language before its first showing

  static void reflect(eng::Reflector<cutscene>& r);

  // True once the cutscene of that name was seen to its end.
  static bool seen(eng::World& w, const std::string& name);
  bool seen() const;

  void start_cutscene();
  void next_scene();
  void fin_cutscene();

  // End actions bound in content.
  void enable_tutor_move(bool B);
  void add_ev_lvl_01_start();
  void add_ev_lvl_24_start();
  void add_ev_lvl_46_start();
  void show_group(const std::string& group_name);
  void clear_sound();

 protected:
  void on_update() override;

 private:
  eng::Object* panel(int i) const;
  void begin_panel(int i);
  float panel_time() const;  // normalised time of the panel on show

  float panel_age_ = 0;
  bool playing_ = false;
};

// Places the cutscene template `name` into the screens' cutscene holder and
// shows it; a cutscene seen before is passed over and ends at once, so the
// level's opening follows straight away. False when there is no such template.
bool show_level_cutscene(eng::World& w, const std::string& name);

}  // namespace grimstep

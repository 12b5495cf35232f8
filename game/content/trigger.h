#pragma once
// A trigger cell of a level: an invisible floor marker whose action list,
// bound in content, fires once per turn while the hero (or, when so set, any
// grid object) stands on it or on one of its child cells. Mines, teleports
// and transporters are driven this way, and so is a level's scripting: its
// actions queue events, show screens, load levels and move objects. Most
// one-shot actions remove their trigger.

#include <string>
#include <vector>

#include "engine/action_list.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class events;
class obj;

class trigger : public eng::Behaviour<trigger> {
 public:
  bool only_by_hero = true;  // false: any grid object fires it
  eng::Ref<eng::Object> mesh;  // the editor's marker, hidden in play
  eng::ActionList trigger_event;
  std::vector<eng::Ref<eng::Object>> childs;  // further cells, each with a trigger of its own
  bool is_child = false;                       // looked at only through its parent
  eng::Ref<eng::Object> hold_trigger_obj;     // while it exists the trigger sleeps

  static void reflect(eng::Reflector<trigger>& r);

  // Fires the action list when the hero or an object stands on one of its
  // cells; true when it fired.
  bool check();

  // Actions bound in content.
  void clear_total_lvl_victims();
  void enable_tutor_grenade();
  void enable_tutor_jetpack();
  void enable_tutor_move(bool B);
  void enable_tutor_attack(bool B);
  void show_tutor_run();
  // Shows the cutscene template of that name, or, once it was seen, goes
  // straight to its end: destroys itself.
  void show_cutscene(const std::string& name);
  void ADD_EV_fade_off();
  void all_victim_allert();
  void add_EV_pause();
  void add_EV_check_hiders();
  void fin_level_after_pause(float _Zoffset);
  void fin_level_report();
  void load_level(const std::string& lvl);
  void load_level_part(const std::string& part_name);
  void add_EV_load_level_part(const std::string& part_name);
  void clear_EP_targets(eng::Object* FOBJ);
  void add_EV_show_sign_hero(const std::string& effect_name);
  void add_EV_start_sleeping(const std::string& lvl_part_name);
  void to_checkpoint_place(eng::Object* O);
  void move_obj_to_CP(eng::Object* O);
  void load_next_level();
  void goto_main_menu();
  // Has the screen's shape reported to analytics, once: destroys itself.
  void report_screen_orintation();
  void add_EV_boss2_start();
  void add_EV_boss3_start();
  void add_EV_fingame_start();
  void add_EV_boss2_end();
  void add_EV_level_66_end_close();
  void add_EV_level_01_end();
  // Level 24's second stage; defined with level 24's script.
  void add_EV_lvl_24_phase2();
  // The steered eye's finale when it is on this cell; defined with the finale.
  void ene_eye_check_fin_lvl();
  void destroy_component();
  void destroy_thisGO();
  void destroy_thisGO_and_check_hiden_ene();
  void show_game_object(eng::Object* Go);
  void show_group(const std::string& group_name);
  void show_hiden_ene_focus(eng::Object* E);
  void mine_bang();
  void manual_morph2eye();
  void set_0_life(eng::Object* OBJ);
  void hide_GO(eng::Object* GO);
  void show_GO(eng::Object* GO);

 protected:
  void on_create() override;
  void on_start() override;
  void on_destroy() override;

 private:
  // The grid object on this trigger's cell, or nullptr.
  obj* obj_on_cell() const;

  subscription mine_shown_;
  subscription cell_added_;
};

// Looks at every trigger of the level once (one frame).
void EV_check_triggers(events& ev);

}  // namespace grimstep

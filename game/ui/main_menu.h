#pragma once
// The main menu: the balance, the chosen character, the character counts,
// the laboratory's count, and the episodes with their five-by-five level
// grid. The level buttons are copies of the template LVL_ref, made when
// the menu is created.

#include <vector>

#include "engine/ref.h"
#include "game/ui/screen_component.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class main_menu : public eng::Behaviour<main_menu, screen_component<main_menu>> {
 public:
  // One button of the level grid, with the parts the grid relabels.
  struct _level_UI {
    eng::Ref<eng::Button> BTN;
    eng::Ref<eng::Text> lableTXT;  // the level's number (child 0)
    eng::Ref<eng::Object> block;   // the victim-block plate (child 1; its child 1 is a text)
    eng::Ref<eng::Object>
        not_fin;                // coins or victims left behind (child 2: coin icon, victim icon)
    eng::Ref<eng::Object> fin;  // everything collected (child 3)
  };

  // The grid is five by five; rows a little closer than columns.
  static constexpr int kGridSide = 5;
  static constexpr float kGridRowPitch = 0.95f;

  eng::Ref<eng::Text> coins_count;
  eng::Ref<eng::Image> hero_skin;
  eng::Ref<eng::Text> opened_victims;
  eng::Ref<eng::Object> copter_small;  // on the level to play, from the second level on
  eng::Ref<eng::Object> finger;        // on the level to play, for the first two levels
  eng::Ref<eng::Object> MM_daily;
  eng::Ref<eng::Object> MM_daily_close;
  eng::Ref<eng::Image> MM_daily_focus;
  eng::Ref<eng::Text> MM_txt_chrs_open;  // owned / listed characters, on its plate
  eng::Ref<eng::Text> MM_txt_chrs_new;   // "+" new characters, on its plate
  std::vector<_level_UI> level_UI;
  eng::Ref<eng::Object> LVL_ref;  // the level button copied 25 times
  float level_UI_offset = 70;     // grid pitch
  eng::Ref<eng::Object> level_UI_root;
  eng::Ref<eng::Object> in_developing;  // the notice of an announced episode
  eng::Ref<eng::Text> level_lable;      // the episode title, on its tinted plate
  eng::Ref<eng::Button> prev_levels_group;
  eng::Ref<eng::Button> next_levels_group;

  static void reflect(eng::Reflector<main_menu>& r);

  // Creates the 25 level buttons under level_UI_root; the gamepad starts
  // on them, before the screen's own first buttons.
  void build() override;

  // Fills the whole menu: balance, character, counters, the level grid.
  void set_main_menu();
  // Fills the level grid for the current episode.
  void set_levels_group();
  // Recounts the episode's rescued victims and prints them.
  void print_opened_victims();
};

}  // namespace grimstep

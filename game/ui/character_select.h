#pragma once
// The character select (with its help overlay "select_hero_help") and the
// coin screen: a carousel of the playable characters, buying and choosing
// them, and the balance. Its creation dresses every character's skin
// material, which the hero and the portraits wear.

#include <string>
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

class character_select
    : public eng::Behaviour<character_select, screen_component<character_select>> {
 public:
  int cur_shown = 0;  // index into CHARS
  eng::Ref<eng::Image> HERO;
  eng::Ref<eng::Text> hero_name;  // the place in the list and the name
  eng::Ref<eng::Text> daily;
  eng::Ref<eng::Text> in_coin_cost;
  eng::Ref<eng::Text> coin_you_have;
  eng::Ref<eng::Object> purchased;            // the choose control
  eng::Ref<eng::Object> not_purchased;        // the buy control
  eng::Ref<eng::Object> chosen;               // in place of the choose control: the hero in use
  std::vector<eng::Ref<eng::Object>> i_life;  // three icons each
  std::vector<eng::Ref<eng::Object>> i_gun;
  std::vector<eng::Ref<eng::Object>> i_grenade;
  std::vector<eng::Ref<eng::Object>> i_jet;
  eng::Ref<eng::Object> power_up;
  eng::Ref<eng::Object> daily_line;
  eng::Ref<eng::Object> daily_close;
  eng::Ref<eng::Object> daily_help_focus;
  eng::Ref<eng::Object> NEW;
  eng::Ref<eng::Text> coin_screen_coin_count;
  eng::Ref<eng::Button> coin_screen_add_coin_btn;
  eng::Ref<eng::Text> coin_screen_needed;  // how many coins the shown character costs
  // The screen the carousel was opened from, where closing it leads back.
  std::string opened_from;

  static void reflect(eng::Reflector<character_select>& r);

  // Makes each character's skin material draw the sheet of its name, at
  // the standing frame, so portraits and the hero can wear it.
  void build() override;

  // Opens the carousel on the current hero, or where it was when coming
  // back from the coin screen or the help overlay.
  void start_select_hero();
  // Leaves the carousel for the screen it was opened from (the main menu
  // when it was opened from nowhere).
  void close_select_hero();
  // Slides the portrait home.
  void update_select_hero();
  // Shows the next listed character `to` steps away, wrapping around.
  void select_hero_change(int to);
  // Refreshes every widget of the carousel.
  void repaint_select_hero();
  // Buys the shown character, or opens the coin screen when coins are short.
  void try_to_buy_for_coins();
  // Makes the shown character the hero.
  void set_select_hero();
  // Applies and stores the "new" badges seen in the carousel.
  void save_chars_NEW_status();
  // Writes the coin balance into the text of text_object.
  void print_coins_count(eng::Object* text_object);
  // Opens the coin screen on the price that was out of reach: the shown
  // character's from the carousel, the hint's from the hint shop.
  void start_coin_screen();
  // Writes the balance into the coin screen.
  void update_coin_screen();
};

}  // namespace grimstep

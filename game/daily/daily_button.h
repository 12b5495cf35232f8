#pragma once
// The main menu's daily button, closed until its opening sequence has
// played once: its date and marks, the countdown to the next daily, the day
// changing while the menu shows. It is also the daily challenge's voice in
// the other menus: the character select's one-time hint on the daily's
// abilities.

#include "engine/ref.h"
#include "game/core/signal.h"
#include "game/ui/screen_component.h"

namespace eng {
class Object;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class events;

class daily_button : public eng::Behaviour<daily_button, screen_component<daily_button>> {
 public:
  eng::Ref<eng::Object> MM_daily_close_top;      // the closed button's lid, bobbing
  eng::Ref<eng::Object> MM_daily_close_reflect;  // its shine, bobbing with it
  eng::Ref<eng::Text> next_daily_txt;            // "next hh:mm:ss"
  eng::Ref<eng::Text> daily_date;                // the selected date's day and month
  eng::Ref<eng::Object> daily_complet;           // the selected date is won
  eng::Ref<eng::Object> cur_daily_priz;          // today's prize is still to win

  static void reflect(eng::Reflector<daily_button>& r);

  // Starts the opening sequence, once per player.
  void check_daily();
  // Every frame of the menu: the closed button bobs, the countdown runs,
  // and a new day selects its daily.
  void main_menu_check_new_daily();
  // The selected date's day and month, and its won or prize mark.
  void set_daily_btn();
  // The closed button tapped: it shakes.
  void shake_closed_daily();

  // "EV_open_daily": the closed button shakes and opens, for good.
  static void EV_open_daily(events& ev);
  // "EV_shake_closed_dail": the closed button shakes, still closed.
  static void EV_shake_closed_dail(events& ev);

 protected:
  void on_create() override;

 private:
  // The character select opened: the first time after the daily opened, its
  // strip of daily abilities is pointed out.
  void show_ability_hint();
  // A level load empties the queue: an opening or a shake cut short must
  // not leave the menu's dark focus standing, catching every click.
  void drop_focus();

  subscription menu_refreshed_;
  subscription level_load_started_;
  subscription date_changed_;
  subscription character_select_opened_;
};

}  // namespace grimstep

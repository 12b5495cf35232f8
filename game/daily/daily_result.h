#pragma once
// The daily's two endings: the finish screen ("fin_daily_screen"), which
// pays today's first win, and the offer to continue after a death
// ("continue_daily"). It also hands a daily's kept checkpoint to the level
// when that date's daily is played again.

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

class level;

class daily_result : public eng::Behaviour<daily_result, screen_component<daily_result>> {
 public:
  eng::Ref<eng::Text> fin_daily_complete_txt;  // the date and "daily complete"
  eng::Ref<eng::Object> fin_daily_take_coins;  // today's first win: take the reward
  eng::Ref<eng::Object> fin_daily_goto_menu;   // any other win: back to the menu

  static void reflect(eng::Reflector<daily_result>& r);

  // The finish screen opens: the date, and which of its two buttons shows.
  void start_fin_daily_screen();
  // Writes the reward into the text on `text_object`.
  void print_daily_reward(eng::Object* text_object);
  // The continue offer's button: on from the last checkpoint passed, or from
  // the start when none was.
  void continue_daily();

 protected:
  void on_create() override;

 private:
  void on_daily_resuming(level& script);

  subscription daily_resuming_;
};

}  // namespace grimstep

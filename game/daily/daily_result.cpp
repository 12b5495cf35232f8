/*
 * Connects the daily's kept progress with its screens: it loads the resume record when a daily
 * starts, discards it on the finish screen and acts on the continue button. The state they share
 * is G::PL, where an empty items list stands for no checkpoint passed. reflect registers the
 * fields and the screen methods by name, so those strings must stay in step with whatever refers
 * to them.
 */
#include "game/daily/daily_result.h"

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/daily/daily_dates.h"
#include "game/daily/daily_resume.h"
#include "game/progress/player.h"
#include "game/ui/menu_widgets.h"

namespace grimstep {

void daily_result::reflect(eng::Reflector<daily_result>& r) {
  r.field("fin_daily_complete_txt", &daily_result::fin_daily_complete_txt)
      .field("fin_daily_take_coins", &daily_result::fin_daily_take_coins)
      .field("fin_daily_goto_menu", &daily_result::fin_daily_goto_menu)
      .method("start_fin_daily_screen", &daily_result::start_fin_daily_screen)
      .method("print_daily_reward", &daily_result::print_daily_reward)
      .method("continue_daily", &daily_result::continue_daily);
}

void daily_result::on_create() {
  screen_component::on_create();
  daily_resuming_ =
      signals().daily_resuming.subscribe([this](level& script) { on_daily_resuming(script); });
}

void daily_result::on_daily_resuming(level&) {
  player* pl = G::PL;
  // With use_last_pos already set, the position and items in the player stand and the record is
  // not read over them.
  if (!pl || pl->use_last_pos) return;
  if (load_daily_resume(world(), *pl))
    pl->use_last_pos = true;
  else
    pl->items.clear();  // a fresh run has passed no checkpoint yet
}

void daily_result::start_fin_daily_screen() {
  player* pl = G::PL;
  if (!pl) return;
  // The record is matched by date alone, so if it stayed, playing this date again would resume at
  // its last checkpoint.
  forget_daily_resume(world());
  const eng::DateTime& date = pl->CurDate;
  set_text(fin_daily_complete_txt, std::to_string(date.day) + " " + month_name(date.month) + " '" +
                                       short_year(date.year) + "\n" + localized("daily_complete"));
  // The win must not be recorded before this line, or daily_won would hide the reward. Exactly one
  // of the two buttons shows.
  const bool pays = same_day(date, pl->CurDailyStartDate) && !daily_won(world(), date);
  set_shown(fin_daily_take_coins, pays);
  set_shown(fin_daily_goto_menu, !pays);
}

void daily_result::print_daily_reward(eng::Object* text_object) {
  eng::Text* text = text_object ? text_object->get_component<eng::Text>() : nullptr;
  if (text && G::PL) text->set_text(std::to_string(G::PL->fin_daily_cost));
}

void daily_result::continue_daily() {
  G* game = G::GAME;
  if (!game || !G::PL) return;
  if (G::PL->items.empty())
    game->restart_level();
  else
    game->hero_continue_daily();
}

}  // namespace grimstep

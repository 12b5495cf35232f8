/*
 * Lays out a grid of day cells once in build, then refills those same cells for each month shown.
 * cur_date is the month on view, while the player's CurDate is the selected date; start_daily_cal
 * sets the first from the second, and the month arrows move just the first. A refill decides which
 * cells are visible and playable and wires their clicks to store the picked date and then load the
 * daily level.
 */
#include "game/daily/daily_calendar.h"

#include <string>
#include <utility>

#include "engine/action_list.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/daily/daily_dates.h"
#include "game/progress/player.h"
#include "game/ui/menu_widgets.h"

namespace grimstep {

namespace {

// The cells' grid, in the calendar's own units: a column's and a row's
// pitch, the first cell's place.
constexpr float kPitch = 50, kLeft = -150, kTop = 80, kDepth = 1;
// The weekend's columns are a shade darker.
constexpr int kWeekend = 5;
constexpr float kWeekendShade = 0.8f;

eng::Object* child_of(eng::Object* o, size_t i) {
  return o && i < o->child_count() ? o->child(i) : nullptr;
}

// Looks the method up by name in the target's reflected type, so the string must match a name
// registered there; without type info the method stays null.
eng::ActionCall call(eng::Component& target, const char* method, eng::ActionArg arg) {
  eng::ActionCall c;
  c.target = &target;
  c.method = target.type_info() ? target.type_info()->method(method) : nullptr;
  c.arg = std::move(arg);
  return c;
}

eng::ActionArg int_arg(int i) {
  eng::ActionArg a;
  a.kind = eng::ArgKind::Int;
  a.i = i;
  return a;
}

eng::ActionArg text_arg(const std::string& s) {
  eng::ActionArg a;
  a.kind = eng::ArgKind::String;
  a.s = s;
  return a;
}

}  // namespace

void daily_calendar::reflect(eng::Reflector<daily_calendar>& r) {
  r.field("day", &daily_calendar::day)
      .field("root", &daily_calendar::root)
      .field("Month_year", &daily_calendar::Month_year)
      .field("nextM", &daily_calendar::nextM)
      .field("prevM", &daily_calendar::prevM)
      .field("cur_daily_im", &daily_calendar::cur_daily_im)
      .field("daily_level", &daily_calendar::daily_level)
      .method("start_daily_cal", &daily_calendar::start_daily_cal)
      .method("change_daily_cal", &daily_calendar::change_daily_cal)
      .method("cal_check_new_daily", &daily_calendar::cal_check_new_daily)
      .method("set_cur_date_cal", &daily_calendar::set_cur_date_cal);
}

// Without a parent or a template DAYS stays empty, and later refills have no cells to fill.
void daily_calendar::build() {
  DAYS.clear();
  eng::Object* parent = root.get();
  eng::Object* source = day.get();
  if (!parent || !source) return;
  for (int i = 0; i < kCells; ++i) {
    eng::Object* cell = world().instantiate(*source, parent->position(), parent);
    const int column = i % kColumns, row = i / kColumns;
    cell->set_local_scale(source->local_scale());
    cell->set_local_rotation({0, 0, 0});
    // Cell 9 is column 2, row 1, and lands at x -50, y 30.
    cell->set_local_position({kPitch * column + kLeft, kTop - kPitch * row, kDepth});
    cell->set_active(true);
    if (auto* number = child_of(cell, kNumber); number && number->get_component<eng::Text>())
      number->get_component<eng::Text>()->set_text(std::to_string(i));
    // The shade goes on once, here, since a cell keeps its weekday whichever month it shows.
    if (auto* face = cell->get_component<eng::Image>(); face && column >= kWeekend) {
      const eng::Color c = face->colour;
      face->colour = {c.r * kWeekendShade, c.g * kWeekendShade, c.b * kWeekendShade, 1};
    }
    DAYS.emplace_back(cell);
  }
}

void daily_calendar::start_daily_cal() {
  if (!G::PL) return;
  cur_date = day_in_month(G::PL->CurDate, 1);
  build_daily_cal();
}

void daily_calendar::build_daily_cal() {
  player* pl = G::PL;
  if (!pl) return;
  // The selected date may lie outside the shown month, so its marker stays hidden unless its cell
  // turns up below.
  set_shown(cur_daily_im, false);
  set_interactable(prevM, month_number(pl->FirstDailyDate) < month_number(cur_date));
  set_interactable(nextM, month_number(cur_date) < month_number(pl->CurDate));
  set_text(Month_year, month_name(cur_date.month) + " '" + short_year(cur_date.year));
  const int days = eng::DateTime::days_in_month(cur_date.year, cur_date.month);
  // For a month starting on Wednesday first is 2: cells 0 and 1 are hidden and cell 2 shows day 1.
  // The longest case, 6 + 31 = 37, still fits the 42 cells.
  const int first = weekday_from_monday(cur_date);
  for (int k = 0; k < static_cast<int>(DAYS.size()); ++k) {
    eng::Object* cell = DAYS[static_cast<size_t>(k)].get();
    if (!cell) continue;
    set_shown(child_of(cell, kWon), false);
    set_shown(child_of(cell, kPrize), false);
    const int D = k - first + 1;
    cell->set_active(D >= 1 && D <= days);
    if (!cell->active_self()) continue;
    if (auto* number = child_of(cell, kNumber); number && number->get_component<eng::Text>())
      number->get_component<eng::Text>()->set_text(std::to_string(D));
    auto* button = cell->get_component<eng::Button>();
    const eng::DateTime E = day_in_month(cur_date, D);
    // Both ends count. The first daily's date is cut to midnight because E has no time of day; a
    // time left on it would shut out its own day.
    const bool playable =
        E.ticks() <= pl->CurDate.ticks() && E.ticks() >= day_of(pl->FirstDailyDate).ticks();
    if (button) button->set_interactable(playable);
    if (!playable || !button) continue;
    // Cells are reused between months, so the calls for an earlier day must go before new ones are
    // added.
    button->on_click.calls().clear();
    button->on_click.add(call(*this, "set_cur_date_cal", int_arg(D)));
    if (G::GAME) button->on_click.add(call(*G::GAME, "load_level", text_arg(daily_level)));
    const bool selected = same_day(E, pl->CurDate);
    if (selected && cur_daily_im) {
      cur_daily_im->set_parent(cell);
      cur_daily_im->set_local_position({0, 0, 0});
      cur_daily_im->set_active(true);
    }
    if (daily_won(world(), E))
      set_shown(child_of(cell, kWon), true);
    else if (selected)
      set_shown(child_of(cell, kPrize), true);
  }
}

void daily_calendar::change_daily_cal(int to_month) {
  cur_date = month_after(cur_date, to_month);
  if (G::GAME) G::GAME->play_sound("click", false, true);
  build_daily_cal();
}

// Storing today first makes this act once per change of day; it also drops an older selection and
// brings the view back to the new day's month.
void daily_calendar::cal_check_new_daily() {
  player* pl = G::PL;
  const eng::DateTime now = world().clock().now();
  if (!pl || same_day(pl->today, now)) return;
  pl->today = day_of(now);
  pl->CurDate = pl->today;
  start_daily_cal();
}

void daily_calendar::set_cur_date_cal(int I) {
  if (G::PL) G::PL->CurDate = day_in_month(cur_date, I);
}

}  // namespace grimstep

#pragma once
// The month calendar of the daily challenge ("daily_calendar"): six weeks of
// day cells from Monday, month arrows from January 2017 to the selected
// date's month, won and prize marks; a day played is selected and loaded.

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/ref.h"
#include "game/ui/screen_component.h"

namespace eng {
class Button;
class Object;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class daily_calendar : public eng::Behaviour<daily_calendar, screen_component<daily_calendar>> {
 public:
  static constexpr int kColumns = 7, kRows = 6, kCells = kColumns * kRows;
  // The parts of a day cell, by child position.
  enum CellChild : size_t { kNumber = 0, kWon = 1, kPrize = 2 };

  // A day cell: a button with its number, its won mark and its prize mark.
  eng::Ref<eng::Object> day;
  eng::Ref<eng::Object> root;  // the cells' parent
  eng::DateTime cur_date;      // the first day of the shown month
  eng::Ref<eng::Text> Month_year;
  eng::Ref<eng::Button> nextM;
  eng::Ref<eng::Button> prevM;
  eng::Ref<eng::Object> cur_daily_im;  // on the selected date's cell
  std::vector<eng::Ref<eng::Object>> DAYS;
  std::string daily_level = "daily";  // the level a day's click loads

  static void reflect(eng::Reflector<daily_calendar>& r);

  // Creates the 42 day cells (load_daily_cal).
  void build() override;
  // Shows the selected date's month.
  void start_daily_cal();
  // Fills the cells of the shown month.
  void build_daily_cal();
  // Moves the shown month by `to_month` months.
  void change_daily_cal(int to_month);
  // Every frame of the calendar: a new day selects its daily.
  void cal_check_new_daily();
  // Selects day I of the shown month.
  void set_cur_date_cal(int I);
};

}  // namespace grimstep

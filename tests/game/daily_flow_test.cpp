// The daily challenge's flow, played through the real screens on the hand-made
// daily board of tests/data/content (test_daily): the menu button and its
// countdown, the calendar's months and days, the finish screen's reward, the
// checkpoints a continue and a restart go on from.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../engine/scratch_dir.h"
#include "app/game_setup.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/daily/daily_button.h"
#include "game/daily/daily_calendar.h"
#include "game/daily/daily_dates.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/character_select.h"
#include "game/ui/main_menu.h"
#include "game/ui/nui.h"
#include "tests/game/test_board_game.h"

namespace grimstep {
namespace {

using eng::DateTime;
using eng::test_support::ScratchDir;

constexpr const char* kBoard = "test_daily";
// The hero starts on (2, 6); the daily checkpoints lie at z 7 and 10, the
// grenade at z 9, the two batteries just south of their sockets.
const eng::Vec3 kStart{2, 0, 6};
constexpr const char* kWinningWalk = "UUUUULURDRU";

// The game on a returning player's store, its clock fixed at `now`.
class DailyRun {
 public:
  static constexpr float kFrame = 1 / 60.f;

  explicit DailyRun(DateTime now, std::unique_ptr<eng::KvStore> store = {}) {
    if (!store) store = eng::KvStore::open(":memory:");
    store->set_int("start_from_first_lvl", 0);
    store->set_int("first_ask_control", 1);
    store->set_int("daily_open", 1);
    world.set_store(std::move(store));
    auto fixed = std::make_unique<eng::FixedClock>(now);
    clock = fixed.get();
    world.set_clock(std::move(fixed));
    app::load_game(world, GRIMSTEP_DATA_DIR, std::string(GRIMSTEP_TEST_DATA) + "/content");
    settle();
    daily_calendar::instance()->daily_level = kBoard;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  static bool idle() {
    const G& g = *G::GAME;
    return g.prepare_level_request == 0 && g.first_end_phase == 0 && G::EV->EVS.empty();
  }
  void settle() {
    step();
    for (int i = 0; i < 1200 && !idle(); ++i) step();
    step(10);  // the steering takes the next press only a moment later
  }
  void until_screen(const std::string& group) {
    for (int i = 0; i < 1200 && ui().cur_group != group; ++i) step();
    ASSERT_EQ(ui().cur_group, group);
  }

  // Today's daily, as the menu's button starts it.
  void play_today() {
    G::GAME->load_level(kBoard);
    settle();
    ASSERT_EQ(G::GAME->cur_level.name, kBoard);
  }

  void walk(const std::string& moves) {
    for (char m : moves) {
      world.input().set_action(testing::move_action(m), true);
      step();
      world.input().set_action(testing::move_action(m), false);
      settle();
    }
  }

  // The shown button whose object has that name.
  eng::Button* shown_button(const std::string& name) {
    for (eng::Button* b : world.find_all<eng::Button>())
      if (b->object()->name() == name && b->object()->active_in_hierarchy()) return b;
    return nullptr;
  }
  // A tap on the middle of the button, played out.
  void tap(eng::Object& button) {
    touch(button);
    settle();
  }
  void tap(const std::string& name) {
    eng::Button* b = shown_button(name);
    ASSERT_NE(b, nullptr) << name << " is not shown";
    tap(*b->object());
  }
  // The tap alone, one frame.
  void touch(eng::Object& button) {
    const eng::Vec2 at = button.get_component<eng::RectTransform>()->screen_rect().center();
    world.input().pointer_event(at, true);
    step();
    world.input().pointer_event(at, false);
  }

  void win() {
    walk(kWinningWalk);
    until_screen("fin_daily_screen");
  }

  static nui& ui() { return *G::NUI; }
  static player& pl() { return *G::PL; }
  static daily_calendar& calendar() { return *daily_calendar::instance(); }
  static hero& the_hero() { return *G::GAME->cur_level.heroS; }
  static const hero::_item& grenade() { return *the_hero().item(hero_item::grenade); }
  bool won(const DateTime& date) { return world.store()->has(save_load::daily_key(date)); }

  eng::World world;
  eng::FixedClock* clock = nullptr;
};

const DateTime kToday{2026, 3, 14, 12, 0, 0};

TEST(DailyFinish, TodaysFirstWinPaysOnceAndASecondWinOfTheDayNothing) {
  DailyRun run(kToday);
  const int before = run.pl().balance();
  run.play_today();
  run.win();
  EXPECT_EQ(run.shown_button("goto_menu"), nullptr);
  run.tap("take_coins");
  EXPECT_EQ(run.pl().balance(), before + run.pl().fin_daily_cost);
  EXPECT_TRUE(run.won(kToday));
  EXPECT_EQ(run.ui().cur_group, "main_menu");

  run.play_today();
  run.win();
  EXPECT_EQ(run.shown_button("take_coins"), nullptr);
  run.tap("goto_menu");
  EXPECT_EQ(run.pl().balance(), before + run.pl().fin_daily_cost);
  EXPECT_EQ(run.ui().cur_group, "main_menu");
}

TEST(DailyFinish, APastDateFromTheCalendarPaysNothingAndIsMarkedWon) {
  DailyRun run(kToday);
  const int before = run.pl().balance();
  run.ui().show_group("daily_calendar");
  run.step();
  // March 2026 starts on a Sunday: the 10th is cell 6 + 9.
  run.tap(*run.calendar().DAYS[15]);
  ASSERT_EQ(G::GAME->cur_level.name, kBoard);
  EXPECT_EQ(run.pl().CurDate, (DateTime{2026, 3, 10}));
  run.win();
  EXPECT_EQ(run.shown_button("take_coins"), nullptr);
  run.tap("goto_menu");
  EXPECT_EQ(run.pl().balance(), before);
  EXPECT_TRUE(run.won({2026, 3, 10}));
  EXPECT_FALSE(run.won(kToday));

  run.ui().show_group("daily_calendar");
  run.step();
  eng::Object* tenth = run.calendar().DAYS[15].get();
  EXPECT_TRUE(tenth->child(daily_calendar::kWon)->active_self());
  eng::Object* today = run.calendar().DAYS[19].get();
  EXPECT_FALSE(today->child(daily_calendar::kWon)->active_self());
  EXPECT_TRUE(today->child(daily_calendar::kPrize)->active_self());
}

// The shown month's cells: where a day lies, and whether it can be played.
struct CalendarCase {
  const char* what;
  DateTime today;
  int months_back;  // arrow presses back from today's month
  int day;
  int cell;  // where the day lies, row by row from Monday
  bool playable;
  bool earlier_month, later_month;  // the arrows
};

class CalendarDays : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarDays, LieInTheirWeekdayAndOpenOnlyFromTheFirstDailyToToday) {
  const CalendarCase& c = GetParam();
  DailyRun run(c.today);
  run.ui().show_group("daily_calendar");
  run.step();
  for (int i = 0; i < c.months_back; ++i) run.calendar().change_daily_cal(-1);
  eng::Object& cell = *run.calendar().DAYS[static_cast<size_t>(c.cell)];
  ASSERT_TRUE(cell.active_self());
  EXPECT_EQ(cell.child(daily_calendar::kNumber)->get_component<eng::Text>()->text,
            std::to_string(c.day));
  EXPECT_EQ(cell.get_component<eng::Button>()->can_click(), c.playable);
  EXPECT_EQ(run.calendar().prevM->interactable, c.earlier_month);
  EXPECT_EQ(run.calendar().nextM->interactable, c.later_month);
  run.tap(cell);
  EXPECT_EQ(G::GAME->cur_level.name == kBoard, c.playable);
}

INSTANTIATE_TEST_SUITE_P(
    Daily, CalendarDays,
    ::testing::Values(
        // January 2017 starts on a Sunday: day 1 in the seventh column.
        CalendarCase{"sunday_first", {2017, 3, 1, 9, 0, 0}, 2, 1, 6, false, false, true},
        CalendarCase{
            "before_the_first_daily", {2017, 3, 1, 9, 0, 0}, 2, 22, 27, false, false, true},
        CalendarCase{"the_first_daily", {2017, 3, 1, 9, 0, 0}, 2, 23, 28, true, false, true},
        // July 2017 starts on a Saturday: its 31st needs the sixth row.
        CalendarCase{"sixth_row", {2017, 8, 2, 9, 0, 0}, 1, 31, 35, true, true, true},
        CalendarCase{"today", {2026, 3, 14, 12, 0, 0}, 0, 14, 19, true, true, false},
        CalendarCase{"tomorrow", {2026, 3, 14, 12, 0, 0}, 0, 15, 20, false, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DailyDay, PassingMidnightOnTheMenuOrTheCalendarSelectsTheNewDay) {
  DailyRun run({2026, 1, 31, 23, 59, 59});
  ASSERT_EQ(run.ui().cur_group, "main_menu");
  const eng::Text& date = *daily_button::instance()->daily_date;
  EXPECT_EQ(date.text, "<size=30>31</size>\nJanuary");
  run.clock->set({2026, 2, 1, 0, 0, 1});
  run.step(2);
  EXPECT_EQ(run.pl().CurDate, (DateTime{2026, 2, 1}));
  EXPECT_EQ(date.text, "<size=30>1</size>\nFebruary");

  run.clock->set({2026, 2, 28, 23, 59, 59});
  run.ui().show_group("daily_calendar");
  run.step();
  run.clock->set({2026, 3, 1, 0, 0, 1});
  run.step(2);
  EXPECT_EQ(run.pl().CurDate, (DateTime{2026, 3, 1}));
  EXPECT_EQ(run.calendar().Month_year->text, "March '26");
  EXPECT_TRUE(run.calendar().DAYS[6]->get_component<eng::Button>()->can_click());
}

TEST(DailyDay, TheMenuCountsDownToMidnight) {
  struct Case {
    DateTime now;
    const char* shown;
  };
  for (const Case& c : {Case{{2026, 5, 2, 12, 0, 0}, "Next in 12:00:00"},
                        Case{{2026, 5, 2, 8, 53, 22}, "Next in 15:06:38"},
                        Case{{2026, 5, 2, 23, 59, 59}, "Next in 00:00:01"},
                        Case{{2026, 5, 2, 0, 0, 0}, "Next in 24:00:00"}}) {
    DailyRun run(c.now);
    run.step();
    EXPECT_EQ(daily_button::instance()->next_daily_txt->text, c.shown);
  }
}

TEST(DailyButton, ATapOnTheClosedButtonShakesItOnceAndPutsItBack) {
  DailyRun run(kToday);
  main_menu& menu = *main_menu::instance();
  menu.MM_daily->set_active(false);
  menu.MM_daily_close->set_active(true);
  const eng::Vec3 home = menu.MM_daily_close->local_position();
  run.touch(*menu.MM_daily_close);
  run.step();
  run.touch(*menu.MM_daily_close);  // while it shakes: still one shake
  EXPECT_EQ(G::EV->EVS.size(), 1u);
  run.step(5);
  EXPECT_NE(menu.MM_daily_close->local_position(), home);
  EXPECT_TRUE(menu.MM_daily_focus->object()->active_self());
  run.settle();
  EXPECT_EQ(menu.MM_daily_close->local_position(), home);
  EXPECT_FALSE(menu.MM_daily_focus->object()->active_self());
  EXPECT_TRUE(menu.MM_daily_close->active_self());
}

TEST(DailyHint, TheFirstCharacterSelectAfterTheOpeningPointsAtTheDailyLimitsOnce) {
  DailyRun run(kToday);
  run.ui().show_group("select_hero");
  run.step(90);
  eng::Object& focus = *character_select::instance()->daily_help_focus;
  EXPECT_TRUE(focus.active_self());
  EXPECT_TRUE(run.world.store()->get_int("daily_ability_info_open"));
  run.tap("daily_help_ok");
  EXPECT_FALSE(focus.active_self());
  run.ui().show_group("main_menu");
  run.ui().show_group("select_hero");
  run.step(90);
  EXPECT_FALSE(focus.active_self());
}

TEST(DailyCheckpoints, AContinueGoesOnWithTheItemsHeldAtTheLastCheckpointNotAtDeath) {
  DailyRun run(kToday);
  run.play_today();
  run.walk("U");   // past the first checkpoint, no grenade yet
  run.walk("UU");  // the grenade is picked up
  ASSERT_EQ(run.grenade().count, 1);
  // Caught as the jelly wave catches a hero.
  G::GAME->cur_level.heroO->life = 0;
  G::EV->add_EV_check_npc_lifes(true);
  run.until_screen("continue_daily");
  run.settle();
  run.tap("continue");
  EXPECT_EQ(G::GAME->cur_level.name, kBoard);
  EXPECT_EQ(G::GAME->cur_level.heroT->position().z, 7);
  EXPECT_EQ(run.grenade().count, 0);
  EXPECT_EQ(run.ui().cur_group, "game_level");
}

TEST(DailyCheckpoints, ARestartOfTheGameGoesOnFromTheLastOneWithItsItems) {
  ScratchDir dir;
  const std::string path = dir.path("store.sqlite");
  {
    DailyRun run(kToday, eng::KvStore::open(path));
    run.play_today();
    run.walk("UUUU");  // the grenade, then the second checkpoint
    ASSERT_EQ(run.grenade().count, 1);
  }
  {
    DailyRun again({2026, 3, 14, 18, 0, 0}, eng::KvStore::open(path));
    again.play_today();
    EXPECT_EQ(G::GAME->cur_level.heroT->position().z, 10);
    EXPECT_EQ(again.grenade().count, 1);
    // Won, the day is over: the next start is a fresh one.
    again.walk("ULURDRU");
    again.until_screen("fin_daily_screen");
    again.tap("take_coins");
  }
  DailyRun fresh({2026, 3, 14, 20, 0, 0}, eng::KvStore::open(path));
  fresh.play_today();
  EXPECT_EQ(G::GAME->cur_level.heroT->position(), kStart);
  EXPECT_EQ(fresh.grenade().count, 0);
}

TEST(DailyCheckpoints, AnotherDatesKeptCheckpointIsNotUsed) {
  ScratchDir dir;
  const std::string path = dir.path("store.sqlite");
  {
    DailyRun run(kToday, eng::KvStore::open(path));
    run.play_today();
    run.walk("UUUU");
  }
  DailyRun next_day({2026, 3, 15, 9, 0, 0}, eng::KvStore::open(path));
  next_day.play_today();
  EXPECT_EQ(G::GAME->cur_level.heroT->position(), kStart);
}

}  // namespace
}  // namespace grimstep

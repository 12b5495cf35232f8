// The analytics events of the real game, as the player's actions send them
// into the local file: each named after the build's version, each with its
// value, none where nothing happened, none at all when switched off.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics_log.h"
#include "engine/clock.h"
#include "engine/content_json.h"
#include "engine/content_value.h"
#include "engine/files.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "game/content/trigger.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/features/analytic.h"
#include "game/features/analytics_summary.h"
#include "game/ui/level_shops.h"
#include "game/ui/localization.h"
#include "tests/engine/scratch_dir.h"
#include "tests/game/menu_world.h"

namespace grimstep {
namespace {

using eng::test_support::ScratchDir;
using testing::MenuRun;

// The expected names in cases() spell this out as "1.2.3_", so the two have to change together.
constexpr const char* kVersion = "1.2.3";
constexpr int kRichBalance = 500;

using Values = std::vector<std::pair<std::string, std::string>>;

// One event as the file holds it.
struct Event {
  std::string name;
  Values values;  // without "time" and "event"
  std::string time;
};

// Reads the file one line at a time. Text that stays empty gives an empty list, which is what the
// tests of silence look for.
std::vector<Event> events_in(const std::string& path) {
  std::string text;
  eng::read_file(path, text);
  std::vector<Event> events;
  size_t start = 0;
  // Takes only lines closed by a newline. For "a\nb\n" the ends are found at 1 and 3, then the
  // search from 4 finds nothing and the loop stops; an unclosed tail would be left out.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const eng::ContentValue line = eng::parse_content(text.substr(start, end - start), path);
    Event e;
    for (const auto& [key, value] : line.members) {
      if (key == "event")
        e.name = value.s;
      else if (key == "time")
        e.time = value.s;
      else
        e.values.emplace_back(key, value.s);
    }
    events.push_back(e);
  }
  return events;
}

// The real game in the main menu with a rich player, keeping its events in
// a scratch folder under the version it is given.
class AnalyticsRun {
 public:
  // The game is built first and gets its version and log afterwards, so what it does while
  // starting up cannot reach this file. Without a store, an empty pointer is handed on to MenuRun.
  explicit AnalyticsRun(const std::string& version = kVersion,
                        std::unique_ptr<eng::KvStore> store = {})
      : run(std::move(store)) {
    run.world.app().version = version;
    run.world.set_analytics(std::make_unique<eng::AnalyticsLog>(dir.path("analytics.jsonl")));
    // Coins are held in the form G::cod makes, so a plain number must go through it.
    run.pl().coins = G::cod(kRichBalance);
  }

  // Reads the file afresh at each call, while the game still runs, so it relies on the log having
  // written each event by then.
  std::vector<Event> events() const { return events_in(dir.path("analytics.jsonl")); }

  // Returns void because ASSERT_TRUE needs it. A failure there leaves only this helper, and the
  // calling test goes on.
  void enter_level(const std::string& name = "lvl_1") {
    run.game().load_level(name);
    run.settle();
    ASSERT_TRUE(run.game().cur_level.heroT) << name << " has no hero";
  }

  // Slot 1 of the shop holds the ranger, as the expected "char_name" shows. The balance set by the
  // constructor pays for it.
  void buy_ranger() {
    run.shop().cur_shown = 1;
    run.shop().try_to_buy_for_coins();
  }

  // Declared before the run so that it is destroyed after it: the folder outlives the log that
  // writes into it.
  ScratchDir dir;
  MenuRun run;
};

// ---- the events of every kind

struct Case {
  // One action and the single event it must send. `act` gets a run that has just reached the main
  // menu.
  const char* what;
  std::function<void(AnalyticsRun&)> act;
  std::string name;
  Values values;
};

// Queues the death screen directly instead of killing the hero, then gives it 60 frames to come up
// and report.
void show_death_screen(AnalyticsRun& a) {
  a.enter_level("lvl_2");
  G::EV->add_EV("EV_show_dead_screen", false);
  a.run.step(60);
}

// The size is set before the trigger reads it. Only a screen wider than it is high counts as
// horizontal: 1280 by 720 does, 800 by 800 is vertical.
void report_orientation(AnalyticsRun& a, int width, int height) {
  a.run.world.screen().width = width;
  a.run.world.screen().height = height;
  eng::Object* marker = a.run.world.create_object("orientation_trigger");
  marker->add_component<trigger>()->report_screen_orintation();
}

// Several actions ignore their argument and go through G or signals(), so a run has to be alive
// when they are called. Building the list itself calls none of them.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"the newest level won",
       [](AnalyticsRun& a) { a.run.win("lvl_1"); },
       "1.2.3_fin_level",
       {{"lvl_name", "lvl_1"}}},
      {"the death screen of a story level",
       show_death_screen,
       "1.2.3_fail_level",
       {{"lvl_name", "lvl_2"}}},
      {"a character bought",
       [](AnalyticsRun& a) { a.buy_ranger(); },
       "1.2.3_unlock_character",
       {{"char_name", "ranger"}}},
      {"a hint bought in a level",
       [](AnalyticsRun& a) {
         // The purchase is reported only inside a level; from the menu the same call sends
         // nothing, as a test below checks.
         a.enter_level("lvl_1");
         level_shops::instance()->try2buy_helpplace();
       },
       "1.2.3_helppoint",
       {{"lvl_name", "lvl_1"}}},
      {"a trigger on a wide screen",
       [](AnalyticsRun& a) { report_orientation(a, 1280, 720); },
       "1.2.3_screen_orientation",
       {{"orientation", "horizontal"}}},
      {"a trigger on a square screen",
       [](AnalyticsRun& a) { report_orientation(a, 800, 800); },
       "1.2.3_screen_orientation",
       {{"orientation", "vertical"}}},
      {"another language",
       [](AnalyticsRun&) { G::LOC->set_lang_N(1); },
       "1.2.3_language",
       {{"language", "de"}}},
      {"the first gamepad",
       [](AnalyticsRun&) { signals().first_gamepad_connected.emit(); },
       "1.2.3_gamepad_enable",
       {}},
      {"a photo shared",
       [](AnalyticsRun&) { G::ANAL->share_selfie("GrimstepGame.png"); },
       "1.2.3_share_selfie",
       {{"place", "GrimstepGame.png"}}},
      {"the daily started", [](AnalyticsRun&) { G::ANAL->daily_start(); }, "1.2.3_daily_start", {}},
      {"the daily ended", [](AnalyticsRun&) { G::ANAL->daily_end(); }, "1.2.3_daily_end", {}},
      {"a hack won",
       [](AnalyticsRun&) { G::ANAL->hack_result(true); },
       "1.2.3_hackconsole_result",
       {{"result", "success"}}},
      {"a hack lost",
       [](AnalyticsRun&) { G::ANAL->hack_result(false); },
       "1.2.3_hackconsole_result",
       {{"result", "fail"}}},
  };
  return all;
}

TEST(Analytics, EveryEventIsNamedAfterTheVersionAndCarriesItsValue) {
  for (const Case& c : cases()) {
    // A new run for each case, so a level won, a character bought or a first gamepad in one cannot
    // silence or add an event in the next.
    AnalyticsRun a;
    c.act(a);
    const std::vector<Event> events = a.events();
    // Exactly one: this also fails when a step on the way, such as loading the level, sends an
    // event of its own. It guards the indexing below too.
    ASSERT_EQ(events.size(), 1u) << c.what;
    EXPECT_EQ(events[0].name, c.name) << c.what;
    EXPECT_EQ(events[0].values, c.values) << c.what;
  }
}

TEST(Analytics, EventsAreStampedByTheWorldsClock) {
  AnalyticsRun a;
  // The clock is replaced after the log was set up, so the stamp has to be taken from the world
  // when the event is sent. Month 7 and second 2 come out padded, as 07 and 02.
  a.run.world.set_clock(std::make_unique<eng::FixedClock>(eng::DateTime{2031, 7, 9, 18, 30, 2}));
  a.buy_ranger();
  ASSERT_EQ(a.events().size(), 1u);
  EXPECT_EQ(a.events()[0].time, "2031-07-09T18:30:02");
}

// The version is used as it stands, a suffix such as "-rc1" included.
TEST(Analytics, TwoBuildsNameTheSameActionApart) {
  std::vector<std::string> names;
  for (const char* version : {"1.4.0", "1.5.0-rc1"}) {
    AnalyticsRun a(version);
    a.buy_ranger();
    ASSERT_EQ(a.events().size(), 1u) << version;
    names.push_back(a.events()[0].name);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"1.4.0_unlock_character", "1.5.0-rc1_unlock_character"}));
}

// ---- where nothing is sent

TEST(Analytics, TheLanguageAlreadySelectedSendsNoLanguageEvent) {
  AnalyticsRun a;
  localization& loc = *G::LOC;
  loc.set_lang_N(loc.selected_lang);
  EXPECT_TRUE(a.events().empty());
  // The first call changes the language and sends "es"; the second finds 2 already selected and
  // must stay silent.
  loc.set_lang_N(2);
  loc.set_lang_N(2);
  const std::vector<Event> events = a.events();
  ASSERT_EQ(events.size(), 1u) << "the second choice of the same language was sent";
  EXPECT_EQ(events[0].values, (Values{{"language", "es"}}));
}

TEST(Analytics, AHintBoughtOutsideALevelSendsNothing) {
  AnalyticsRun a;
  ASSERT_FALSE(a.run.game().cur_level.lvl) << "the menu has a level script";
  level_shops::instance()->try2buy_helpplace();
  // Emitted past the shop, so the listener itself has to cope with there being no level, whatever
  // the shop did with the purchase above.
  signals().help_point_bought.emit();
  EXPECT_TRUE(a.events().empty());
}

TEST(Analytics, AReplayOfAFinishedLevelAndTheDailysDeathSendNothing) {
  AnalyticsRun a;
  a.run.win("lvl_1");
  a.run.win("lvl_1");
  // No daily level is loaded: the name alone makes the death screen count as the daily's.
  a.run.game().cur_level.name = "daily";
  G::EV->add_EV("EV_show_dead_screen", false);
  a.run.step(60);
  // The one event is from the first win. The replay and the death would each have added another.
  ASSERT_EQ(a.events().size(), 1u);
  EXPECT_EQ(a.events()[0].name, "1.2.3_fin_level");
}

TEST(Analytics, SwitchedOffNothingIsWrittenAndTheSwitchIsKept) {
  ScratchDir store_dir;
  const std::string store_path = store_dir.path("progress.sqlite");
  {
    auto store = eng::KvStore::open(store_path);
    store->set_int("start_from_first_lvl", 0);
    AnalyticsRun a(kVersion, std::move(store));
    ASSERT_TRUE(a.run.pl().enable_analytics) << "analytics start off";
    a.run.pl().switch_analytics();
    a.buy_ranger();
    G::LOC->set_lang_N(1);
    a.run.win("lvl_1");
    G::ANAL->hack_result(true);
    // There must be no file at all, not just an empty one, so setting up the log may not create it
    // either.
    EXPECT_FALSE(eng::file_exists(a.dir.path("analytics.jsonl")));
    // The default of -1 tells a switch that was never saved from one saved as 0.
    EXPECT_EQ(a.run.world.store()->get_int("enable_analytics", -1), 0);
  }
  AnalyticsRun again(kVersion, eng::KvStore::open(store_path));
  EXPECT_FALSE(again.run.pl().enable_analytics) << "the switch was not read back";
  again.run.pl().switch_analytics();
  again.buy_ranger();
  EXPECT_EQ(again.events().size(), 1u) << "switched on again, nothing is sent";
}

// ---- the summary of --stats

TEST(AnalyticsSummary, CountsLevelsCharactersLanguagesAndHacksOfEveryVersion) {
  // Ten whole lines from two versions, then one cut off in the middle, as a write that was broken
  // off would leave it.
  const std::string file =
      R"({"time":"2026-12-20T10:00:00","event":"1.0_fin_level","lvl_name":"lvl_1"}
{"time":"2026-12-20T10:05:00","event":"1.0_fail_level","lvl_name":"lvl_2"}
{"time":"2026-12-20T10:06:00","event":"1.0_fail_level","lvl_name":"lvl_2"}
{"time":"2026-12-21T09:00:00","event":"1.1_fin_level","lvl_name":"lvl_2"}
{"time":"2026-12-21T09:01:00","event":"1.1_unlock_character","char_name":"ranger"}
{"time":"2026-12-21T09:02:00","event":"1.1_language","language":"de"}
{"time":"2026-12-21T09:03:00","event":"1.1_helppoint","lvl_name":"lvl_3"}
{"time":"2026-12-21T09:04:00","event":"1.1_hackconsole_result","result":"success"}
{"time":"2026-12-21T09:05:00","event":"1.1_hackconsole_result","result":"fail"}
{"time":"2026-12-22T08:00:00","event":"1.1_hackconsole_result","result":"success"}
{"time":"2026-12-22T08:01:00","event":"1.1_fail_l)";
  // The cut line counts as unreadable and adds neither to the ten events nor to the time range,
  // which ends with the tenth. Both versions are summed up together: lvl_1 was finished in 1.0 and
  // lvl_2 in 1.1. The hint counts among the events but has no line of its own.
  EXPECT_EQ(analytics_summary(file),
            "events: 10, from 2026-12-20T10:00:00 to 2026-12-22T08:00:00\n"
            "unreadable lines: 1\n"
            "levels finished: lvl_1, lvl_2\n"
            "levels failed: lvl_2 (2)\n"
            "characters unlocked: ranger\n"
            "languages chosen: de\n"
            "hacks: 2 won, 1 lost\n");
  // With no events the time range and the line on unreadable lines are left out, while the other
  // headings stay and say "none" or 0.
  EXPECT_EQ(analytics_summary(""),
            "events: 0\nlevels finished: none\nlevels failed: none\ncharacters unlocked: none\n"
            "languages chosen: none\nhacks: 0 won, 0 lost\n");
}

}  // namespace
}  // namespace grimstep

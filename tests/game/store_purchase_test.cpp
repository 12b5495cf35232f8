// A purchase spends coins and hands over what they bought. The game killed
// at any moment of it (the phone's back button, the battery) must leave the
// store with both or neither: never the coins spent and nothing owned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>

#include "../engine/scratch_dir.h"
#include "engine/kv_store.h"
#include "game/core/G.h"
#include "game/progress/save_load.h"
#include "game/ui/level_shops.h"
#include "tests/game/menu_world.h"
#include "tests/support/reporting_child.h"

namespace grimstep {
namespace {

using eng::test_support::ReportingChild;
using eng::test_support::ScratchDir;
using testing::MenuRun;

constexpr int kBalance = 40;

// The child kills itself just before the store's n-th commit from the moment
// it is armed, as a kill that lands there would: that commit never happens,
// the ones before it have.
int commits_until_kill = 0;
bool armed = false;

int kill_before_commit(void*) {
  if (armed && --commits_until_kill == 0) kill(getpid(), SIGKILL);
  return 0;
}

int hook_every_connection(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(db, kill_before_commit, nullptr);
  return SQLITE_OK;
}

struct Purchase {
  const char* what;
  int price;
  bool on_a_level;
  std::function<void(MenuRun&)> buy;
  const char* bought_key;  // a key that holds 1 once the purchase is stored
};

const Purchase kPurchases[] = {
    {"a character", 3, false,
     [](MenuRun& run) {
       run.shop().cur_shown = 1;  // the ranger
       run.shop().try_to_buy_for_coins();
     },
     "ranger"},
    {"a checkpoint", 10, true,
     [](MenuRun& run) {
       run.ui().show_group("checkpoint_screen");
       run.step();
       level_shops::instance()->checkpoint_screen.coin->click();
     },
     "opened_checkpoints_count_list"},
    {"a hint", 5, true, [](MenuRun&) { level_shops::instance()->try2buy_helpplace(); },
     "opened_helppoints_count_list"},
};

void prepare(const std::string& path) {
  auto store = eng::KvStore::open(path);
  ASSERT_TRUE(store);
  store->set_int("start_from_first_lvl", 0);
  store->set_int("first_ask_control", 1);
  store->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
  store->set_int("total", save_load::encode_total(G::cod(kBalance)));
}

// Plays the purchase in a child that dies before its n-th commit; true when
// the purchase ended before that commit came.
bool buy_killed_before_commit(const Purchase& purchase, const std::string& path, int n) {
  ReportingChild child([&](const ReportingChild::Report& report) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(hook_every_connection));
    MenuRun run(eng::KvStore::open(path));
    if (purchase.on_a_level) {
      run.game().load_level("lvl_1");
      run.settle();
      if (!run.game().cur_level.heroT) _exit(5);
    }
    commits_until_kill = n;
    armed = true;
    purchase.buy(run);
    armed = false;
    report(1);
  });
  EXPECT_TRUE(child.started());
  const bool finished = child.next_report().has_value();
  child.kill_now();
  return finished;
}

TEST(StorePurchase, AGameKilledDuringAPurchaseKeepsBothOrNeither) {
  for (const Purchase& purchase : kPurchases) {
    SCOPED_TRACE(purchase.what);
    bool finished = false;
    for (int n = 1; !finished && n < 10; ++n) {
      SCOPED_TRACE("killed before commit " + std::to_string(n));
      ScratchDir dir;
      const std::string path = dir.path("progress.sqlite");
      prepare(path);
      finished = buy_killed_before_commit(purchase, path, n);
      auto store = eng::KvStore::open(path);
      ASSERT_TRUE(store);
      const int balance = G::decod(save_load::decode_total(store->get_int("total")));
      const bool owned = store->get_int(purchase.bought_key) == 1;
      EXPECT_EQ(balance, owned ? kBalance - purchase.price : kBalance);
      if (finished) {
        EXPECT_TRUE(owned);
      }
    }
    EXPECT_TRUE(finished) << "the purchase never ended";
  }
}

// A hand-edited current hero far past the list: the carousel still steps
// through the characters (the sanitizer build checks the arithmetic).
TEST(StorePurchase, TheCarouselStartsOnAKnownHeroWhateverTheStoreSays) {
  for (int stored : {INT_MAX, INT_MIN, 6}) {
    SCOPED_TRACE(stored);
    auto store = eng::KvStore::open(":memory:");
    store->set_int("start_from_first_lvl", 0);
    store->set_int("cur_hero", stored);
    MenuRun run(std::move(store));
    run.ui().show_group("select_hero");
    run.step();
    EXPECT_EQ(run.shop().cur_shown, 0);
    run.shop().select_hero_change(1);
    EXPECT_EQ(run.shop().cur_shown, 1);
    run.shop().select_hero_change(-1);
    run.shop().select_hero_change(-1);
    EXPECT_EQ(run.shop().cur_shown, static_cast<int>(run.game().CHARS.size()) - 1);
  }
}

}  // namespace
}  // namespace grimstep

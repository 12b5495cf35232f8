// Progress, settings and coins kept in a real store file across restarts,
// each restart a new World opening the same file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../engine/scratch_dir.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/game_types.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "tests/support/reporting_child.h"

namespace grimstep {
namespace {

using eng::test_support::ScratchDir;

// One run of the game on the store file: the game manager, the player with
// its content values and save_load, created in the game's start-up order.
class GameRun {
 public:
  // The order matters: the types and the store are in place before any component is added, the
  // player exists before the game manager copies its pointer, and the manager exists before the
  // save_load fill writes into game->shares and calls set_all().
  explicit GameRun(const std::string& store_path, int content_coins = 20) {
    register_game_types(world.types());
    world.set_store(eng::KvStore::open(store_path));
    // The coins go in as a plain number. A fresh run reads the same number back through G::decod,
    // so by then the player holds it encoded.
    pl = add<player>("PL", [&](player& p) { p.coins = content_coins; });
    game = add<G>("GAME", [&](G& g) {
      g.shares.GAME = &g;
      g.shares.PL = pl;
      // Three characters make 0 to 2 the valid range for cur_hero. The last one is out of the
      // store, yet its index is still accepted as the current hero.
      g.CHARS.resize(3);
      g.CHARS[0].name = "soldier";
      g.CHARS[1].name = "medic";
      g.CHARS[2].name = "secret";
      g.CHARS[2].enable_in_store = false;
      g.levels_group.resize(3);
      // Levels are numbered through all episodes: 1 to 3, then 4 and 5, then 6. The empty name in
      // the second list takes no number, so that episode is finished at 6 and not at 7.
      g.levels_group[0].levels = {"lvl_1", "lvl_2", "lvl_3"};
      g.levels_group[0].cur_lvl = 1;
      g.levels_group[1].levels = {"lvl_4", "", "lvl_5"};
      g.levels_group[1].cur_lvl = 4;
      g.levels_group[2].levels = {"lvl_6"};
      g.levels_group[2].cur_lvl = 6;
      g.levels_group[2].in_developing = true;
    });
    saves = add<save_load>("SL", [&](save_load& sl) {
      game->shares.SL = &sl;
      game->set_all();
    });
  }

  eng::KvStore& store() { return *world.store(); }
  // The player's balance is held encoded, so a check against pl->coins directly would compare the
  // wrong number.
  int decoded_coins() const { return G::decod(pl->coins); }

  // The world owns the objects behind the three pointers below. They are borrowed and must not be
  // used once this run has been destroyed.
  eng::World world;
  player* pl = nullptr;
  G* game = nullptr;
  save_load* saves = nullptr;

 private:
  // Fills the component while its object is still detached, so its values and shared pointers are
  // set before the world adopts it. The returned pointer stays usable after the move, because only
  // the ownership of the object is handed over.
  template <class T, class Fill>
  T* add(const std::string& name, Fill fill) {
    auto o = world.make_detached(name);
    T* c = o->template add_component<T>();
    fill(*c);
    world.adopt(std::move(o), nullptr);
    return c;
  }
};

// A store file prepared before the game starts on it.
void prepare_store(const std::string& path, const std::function<void(eng::KvStore&)>& write) {
  // The store is a local, so it is released on return and the run that follows opens the file
  // itself. A failed ASSERT here leaves only this helper, not the calling test.
  auto store = eng::KvStore::open(path);
  ASSERT_TRUE(store);
  write(*store);
}

class PersistenceTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  // Initialised from dir, so it has to stay declared after it: members are built in declaration
  // order.
  const std::string path = dir.path("progress.sqlite");
};

TEST_F(PersistenceTest, AFreshStoreKeepsTheContentDefaults) {
  GameRun run(path);
  EXPECT_EQ(run.decoded_coins(), 20);
  EXPECT_TRUE(run.pl->enable_sound);
  EXPECT_TRUE(run.pl->start_from_first_lvl);
  EXPECT_EQ(run.pl->cur_levels_group, 0);
  EXPECT_EQ(run.game->levels_group[0].cur_lvl, 1);
  EXPECT_EQ(run.game->levels_group[1].cur_lvl, 4);
  EXPECT_TRUE(run.game->CHARS[1].NEW2);
  EXPECT_TRUE(run.pl->opened_coins.empty());
  // Starting a game and loading from an empty store must not write a balance of its own accord.
  EXPECT_FALSE(run.store().has("total"));
  const auto& lines = run.world.log().lines();
  // The second search starts at the line found by the first, so the test also proves that the load
  // ends after it begins.
  const auto before = std::find(lines.begin(), lines.end(), "//////////// before load");
  ASSERT_NE(before, lines.end());
  EXPECT_NE(std::find(before, lines.end(), "//////////// after load"), lines.end());
}

TEST_F(PersistenceTest, EverythingSavedComesBackAfterARestart) {
  {
    GameRun run(path);
    // The values set here differ from what the content or a fresh player gives. A field that is
    // not saved, or not loaded, would therefore show its default in the second run.
    run.pl->enable_music = false;
    run.pl->hold_orientation = 2;
    run.pl->start_from_first_lvl = false;
    run.game->CHARS[1].opened = true;
    // Saved through NEW but checked through NEW2 after the restart. A fresh store leaves NEW2
    // true, so false there can only come from the stored value.
    run.game->CHARS[1].NEW = false;
    run.pl->cur_hero = 1;
    run.pl->cur_levels_group = 1;
    run.game->levels_group[1].cur_lvl = 5;
    run.game->levels_group[0].victim_opened[12] = 3;
    run.game->levels_group[0].coin_max[12] = 4;
    // The fields are level, level_group, count and pos. Saved survivors use the count and leave
    // the position at zero, while checkpoints and coins use the position.
    run.pl->saved_npc.push_back({"lvl_2", 0, 3, {}});
    run.pl->opened_checkpoints.push_back({"lvl_4", 1, 0, {2, 0, 7}});
    run.pl->add_coin({3, 0, -2}, "lvl_2");
    run.saves->save_all();
    run.saves->save_language(2);
    // A position is stored as one string, its three numbers joined by underscores and whole
    // numbers written without decimals, so (3, 0, -2) becomes 3_0_-2.
    EXPECT_EQ(run.store().get_string("PL_opened_coins_pos_0"), "3_0_-2");
  }
  // The first run has left its block by now, so everything below was read from the file and not
  // from shared memory.
  GameRun again(path);
  EXPECT_FALSE(again.pl->enable_music);
  EXPECT_EQ(again.pl->hold_orientation, 2);
  EXPECT_FALSE(again.pl->start_from_first_lvl);
  EXPECT_TRUE(again.game->CHARS[1].opened);
  EXPECT_FALSE(again.game->CHARS[1].NEW2);
  EXPECT_EQ(again.pl->cur_hero, 1);
  EXPECT_EQ(again.pl->cur_levels_group, 1);
  EXPECT_EQ(again.game->levels_group[1].cur_lvl, 5);
  EXPECT_EQ(again.game->levels_group[0].victim_opened[12], 3);
  EXPECT_EQ(again.game->levels_group[0].coin_max[12], 4);
  ASSERT_EQ(again.pl->saved_npc.size(), 1u);
  EXPECT_EQ(again.pl->saved_npc[0].level, "lvl_2");
  EXPECT_EQ(again.pl->saved_npc[0].count, 3);
  ASSERT_EQ(again.pl->opened_checkpoints.size(), 1u);
  EXPECT_EQ(again.pl->opened_checkpoints[0].level_group, 1);
  EXPECT_EQ(again.pl->opened_checkpoints[0].pos, eng::Vec3(2, 0, 7));
  ASSERT_EQ(again.pl->opened_coins.size(), 1u);
  EXPECT_EQ(again.pl->opened_coins[0].pos, eng::Vec3(3, 0, -2));
  EXPECT_EQ(again.saves->load_language(), std::optional<int>(2));
  EXPECT_FALSE(again.store().has("secret"));  // characters out of the store are not written
}

TEST_F(PersistenceTest, CoinsSurviveARestartExactly) {
  // The rounds share one file, so each save also has to replace the balance left by the round
  // before.
  for (int balance : {0, 1, 21, 9999}) {
    SCOPED_TRACE(balance);
    {
      GameRun run(path);
      run.pl->coins = G::cod(balance);
      run.saves->save_progress();
      EXPECT_EQ(run.store().get_int("coins"), balance);
      // The balance is stored twice: plainly under "coins", and under "total" in a form that
      // equals neither the balance nor its G::cod value. A load has to undo both layers.
      EXPECT_NE(run.store().get_int("total"), balance);
      EXPECT_NE(run.store().get_int("total"), G::cod(balance));
    }
    // The content gives 77 here, which is none of the balances tried, so a load that fell back to
    // the content could not pass by accident.
    GameRun again(path, 77);
    EXPECT_EQ(again.decoded_coins(), balance);
  }
}

TEST_F(PersistenceTest, AnOldSingleProgressNumberRaisesEveryEpisodeAndIsMigrated) {
  // Only the old key is present, without new_cur_lvl_system, which makes the load treat 5 as
  // progress for every episode. Each keeps the larger of its own start and 5: 1 and 4 become 5,
  // and 6 stays.
  prepare_store(path, [](eng::KvStore& s) { s.set_int("cur_level", 5); });
  {
    GameRun run(path);
    EXPECT_EQ(run.pl->cur_level, 5);
    EXPECT_EQ(run.game->levels_group[0].cur_lvl, 5);
    EXPECT_EQ(run.game->levels_group[1].cur_lvl, 5);
    EXPECT_EQ(run.game->levels_group[2].cur_lvl, 6);  // already beyond it
    // This save does the migration: it writes the marker together with one key for each episode.
    run.saves->save_progress();
    EXPECT_EQ(run.store().get_int("new_cur_lvl_system"), 1);
    EXPECT_EQ(run.store().get_int("levels_group_1_cur_lvl"), 5);
  }
  // Once the new keys exist the old number no longer counts.
  prepare_store(path, [](eng::KvStore& s) { s.set_int("cur_level", 9); });
  GameRun again(path);
  EXPECT_EQ(again.game->levels_group[0].cur_lvl, 5);
}

TEST_F(PersistenceTest, AStoredLevelBelowTheContentsIsIgnored) {
  prepare_store(path, [](eng::KvStore& s) {
    // The marker makes the load use the keys of the single episodes.
    s.set_int("new_cur_lvl_system", 1);
    s.set_int("levels_group_0_cur_lvl", 3);
    // The second episode starts at 4 in the content, so a stored 2 would move it before its own
    // first level. The 3 for the first episode lies above its start of 1 and is taken.
    s.set_int("levels_group_1_cur_lvl", 2);
  });
  GameRun run(path);
  EXPECT_EQ(run.game->levels_group[0].cur_lvl, 3);
  EXPECT_EQ(run.game->levels_group[1].cur_lvl, 4);
}

// Episode 0 holds levels 1-3, episode 1 levels 4-5, episode 2 is in development.
TEST_F(PersistenceTest, TheCurrentEpisodeFallsBackToOneWithLevelsLeft) {
  struct Case {
    const char* what;
    int stored_group;
    int episode0_lvl;
    int episode1_lvl;
    int expected_group;
  };
  // An episode is finished once its level is one past its last: 4 for episode 0 and 6 for episode
  // 1. In the second row 4 is past level 3, so the choice moves to episode 1. In the fourth
  // neither has a level left, so the stored choice stands. Group 7 is past the three episodes and
  // becomes 0.
  const Case cases[] = {
      {"an episode in development", 2, 1, 4, 0},
      {"a fully played episode", 0, 4, 4, 1},
      {"an episode with levels left stays", 1, 1, 5, 1},
      {"everything played stays", 1, 4, 6, 1},
      {"an episode the content no longer has", 7, 1, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own directory, as keys left by an earlier case would change the result of
    // the next.
    ScratchDir case_dir;
    const std::string case_path = case_dir.path("progress.sqlite");
    prepare_store(case_path, [&](eng::KvStore& s) {
      s.set_int("new_cur_lvl_system", 1);
      s.set_int("cur_levels_group", c.stored_group);
      s.set_int("levels_group_0_cur_lvl", c.episode0_lvl);
      s.set_int("levels_group_1_cur_lvl", c.episode1_lvl);
    });
    GameRun run(case_path);
    EXPECT_EQ(run.pl->cur_levels_group, c.expected_group);
  }
}

TEST_F(PersistenceTest, AResetWinsBackTheFirstLevelAndClearingEmptiesTheStore) {
  GameRun run(path);
  run.pl->opened_helppoints.push_back({"lvl_1", 0, 0, {1, 0, 1}});
  run.pl->opened_coins.push_back({"lvl_1", 0, 0, {1, 0, 1}});
  run.game->CHARS[1].opened = true;
  run.game->levels_group[1].cur_lvl = 5;
  run.saves->save_all();
  // Clearing touches the store, and reset_all() below resets the values in memory. The save after
  // it then writes the reset state into the emptied store.
  run.saves->clear_all_saves();
  EXPECT_FALSE(run.store().has("total"));
  run.saves->reset_all();
  run.saves->save_progress();
  EXPECT_EQ(run.store().get_int("levels_group_0_cur_lvl"), 1);
  EXPECT_EQ(run.store().get_int("levels_group_1_cur_lvl"), 4);
  EXPECT_EQ(run.store().get_int("levels_group_2_cur_lvl"), 6);
  // The fallback of -1 tells a stored balance of 0 from a missing key.
  EXPECT_EQ(run.store().get_int("coins", -1), 0);
  // The reset opens the first character and closes the others, even one that was open. Coins are
  // forgotten too, but the opened hint stays.
  EXPECT_TRUE(run.game->CHARS[0].opened);
  EXPECT_FALSE(run.game->CHARS[1].opened);
  EXPECT_TRUE(run.pl->opened_coins.empty());
  EXPECT_EQ(run.pl->opened_helppoints.size(), 1u);
}

TEST_F(PersistenceTest, AWonDailyBelongsToItsCalendarDateOnly) {
  GameRun run(path);
  // The time of day is set on purpose. The key checked below is built from year, month and day
  // alone, so 17:45:03 must not become part of it.
  run.pl->CurDate = {2024, 3, 9, 17, 45, 3};
  run.saves->save_cur_daily();
  EXPECT_EQ(run.store().get_int(save_load::daily_key({2024, 3, 9})), 1);
  EXPECT_FALSE(run.store().has(save_load::daily_key({2024, 3, 10})));
  EXPECT_FALSE(run.store().has(save_load::daily_key({2023, 3, 9})));
}

// Hand-edited or damaged values: each is ignored, so the game starts with
// what the content gives, quickly and without an overflow (the sanitizer
// build checks the arithmetic).
TEST_F(PersistenceTest, StoredNumbersOutsideTheirRangeAreIgnored) {
  struct Case {
    const char* what;
    std::function<void(eng::KvStore&)> write;
    std::function<void(GameRun&)> check;
  };
  auto progress = [](eng::KvStore& s) { s.set_int("new_cur_lvl_system", 1); };
  // Writes one valid entry but not the length of the list. Each case that uses it sets
  // saved_npc_count_list itself and then damages one thing.
  auto one_saved_npc = [](eng::KvStore& s) {
    s.set_string("PL_saved_npc_level_0", "lvl_2");
    s.set_int("PL_saved_npc_level_group_0", 0);
    s.set_int("PL_saved_npc_count_0", 2);
  };
  // The numbers sit just outside what is accepted or at the ends of int. Hero 3 is the first index
  // past three characters, and orientation 3 is one past the largest value, 2. Adding 1 to the
  // encoded total of 50 gives a number that decodes to no balance, so the content's 20 stays.
  const Case cases[] = {
      {"the smallest total", [](eng::KvStore& s) { s.set_int("total", INT_MIN); },
       [](GameRun& run) { EXPECT_EQ(run.decoded_coins(), 20); }},
      {"the largest total", [](eng::KvStore& s) { s.set_int("total", INT_MAX); },
       [](GameRun& run) { EXPECT_EQ(run.decoded_coins(), 20); }},
      {"a total no balance encodes",
       [](eng::KvStore& s) { s.set_int("total", save_load::encode_total(G::cod(50)) + 1); },
       [](GameRun& run) { EXPECT_EQ(run.decoded_coins(), 20); }},
      {"a negative balance",
       [](eng::KvStore& s) { s.set_int("total", save_load::encode_total(G::cod(-3))); },
       [](GameRun& run) { EXPECT_EQ(run.decoded_coins(), 20); }},
      {"the largest hero", [](eng::KvStore& s) { s.set_int("cur_hero", INT_MAX); },
       [](GameRun& run) { EXPECT_EQ(run.pl->cur_hero, 0); }},
      {"a hero past the list", [](eng::KvStore& s) { s.set_int("cur_hero", 3); },
       [](GameRun& run) { EXPECT_EQ(run.pl->cur_hero, 0); }},
      {"a negative hero", [](eng::KvStore& s) { s.set_int("cur_hero", -1); },
       [](GameRun& run) { EXPECT_EQ(run.pl->cur_hero, 0); }},
      {"an unknown orientation", [](eng::KvStore& s) { s.set_int("hold_orientation", 3); },
       [](GameRun& run) { EXPECT_EQ(run.pl->hold_orientation, 0); }},
      {"the largest level number",
       [&](eng::KvStore& s) {
         progress(s);
         s.set_int("levels_group_0_cur_lvl", INT_MAX);
       },
       [](GameRun& run) { EXPECT_EQ(run.game->levels_group[0].cur_lvl, 1); }},
      {"the largest old level number", [](eng::KvStore& s) { s.set_int("cur_level", INT_MAX); },
       [](GameRun& run) {
         EXPECT_EQ(run.pl->cur_level, 1);  // the player's own start
         EXPECT_EQ(run.game->levels_group[0].cur_lvl, 1);
       }},
      {"three million saved survivors",
       [&](eng::KvStore& s) {
         one_saved_npc(s);
         // A length this far out of range discards the whole list, even though entry 0 is valid.
         s.set_int("saved_npc_count_list", 3'000'000);
       },
       [](GameRun& run) { EXPECT_TRUE(run.pl->saved_npc.empty()); }},
      {"a list that ends before its count",
       [&](eng::KvStore& s) {
         one_saved_npc(s);
         // A length of 9000 is still accepted. Reading then stops at the first entry that is
         // missing, so the one real entry is kept.
         s.set_int("saved_npc_count_list", 9000);
       },
       [](GameRun& run) {
         ASSERT_EQ(run.pl->saved_npc.size(), 1u);
         EXPECT_EQ(run.pl->saved_npc[0].count, 2);
       }},
      {"a negative count in a list",
       [&](eng::KvStore& s) {
         one_saved_npc(s);
         s.set_int("saved_npc_count_list", 1);
         // Only the bad field is replaced: the count reads as 0 and the entry itself stays.
         s.set_int("PL_saved_npc_count_0", INT_MIN);
       },
       [](GameRun& run) {
         ASSERT_EQ(run.pl->saved_npc.size(), 1u);
         EXPECT_EQ(run.pl->saved_npc[0].count, 0);
       }},
      {"an episode the content does not have",
       [&](eng::KvStore& s) {
         one_saved_npc(s);
         s.set_int("saved_npc_count_list", 1);
         // Unlike a bad count, an episode index past the content drops the entire entry.
         s.set_int("PL_saved_npc_level_group_0", 99);
       },
       [](GameRun& run) { EXPECT_TRUE(run.pl->saved_npc.empty()); }},
      {"a position off every board",
       [](eng::KvStore& s) {
         s.set_int("opened_coins_count_list", 1);
         s.set_string("PL_opened_coins_level_0", "lvl_1");
         s.set_int("PL_opened_coins_level_group_0", 0);
         // Each part is judged alone. 1e39 is larger than a float can hold and nan is no number,
         // so both read as 0, while -5 is kept.
         s.set_string("PL_opened_coins_pos_0", "1e39_nan_-5");
       },
       [](GameRun& run) {
         ASSERT_EQ(run.pl->opened_coins.size(), 1u);
         EXPECT_EQ(run.pl->opened_coins[0].pos, eng::Vec3(0, 0, -5));
       }},
      {"a slot statistic",
       [&](eng::KvStore& s) {
         // Damaged and good values share slot 3 of episode 0, which shows that a bad number does
         // not take its neighbours with it.
         s.set_int("victim_max_LG=0_L=3", INT_MAX);
         s.set_int("victim_opened_LG=0_L=3", 2);
         s.set_int("coin_max_LG=0_L=3", INT_MIN);
         s.set_int("coin_opened_LG=0_L=3", 1);
       },
       [](GameRun& run) {
         const G::_levels_group& episode = run.game->levels_group[0];
         EXPECT_EQ(episode.victim_max[3], 0);
         EXPECT_EQ(episode.victim_opened[3], 2);
         EXPECT_EQ(episode.coin_max[3], 0);
         EXPECT_EQ(episode.coin_opened[3], 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir case_dir;
    const std::string case_path = case_dir.path("progress.sqlite");
    prepare_store(case_path, c.write);
    GameRun run(case_path);
    c.check(run);
  }
}

// The largest values the game writes itself still read back.
TEST_F(PersistenceTest, TheEdgesOfEveryRangeReadBack) {
  prepare_store(path, [](eng::KvStore& s) {
    s.set_int("total", save_load::encode_total(G::cod(100'000'000)));
    // Index 2 is the last of the three characters.
    s.set_int("cur_hero", 2);
    s.set_int("hold_orientation", 2);
    s.set_int("new_cur_lvl_system", 1);
    s.set_int("levels_group_1_cur_lvl", 7);  // one past the last of six levels
  });
  GameRun run(path);
  EXPECT_EQ(run.decoded_coins(), 100'000'000);
  EXPECT_EQ(run.pl->cur_hero, 2);
  EXPECT_EQ(run.pl->hold_orientation, 2);
  EXPECT_EQ(run.game->levels_group[1].cur_lvl, 7);
}

// A child process that plays a game on the store and reports through a pipe.
using Child = eng::test_support::ReportingChild;

// When the file was last written; zero when it is missing.
timespec write_time(const std::string& file) {
  // The struct keyword is needed because stat also names the function called on the next line.
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return {};
  return info.st_mtim;
}

bool same_time(const timespec& a, const timespec& b) {
  // Both fields count, since two writes within one second differ only in their nanoseconds.
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Round r of the child's saves puts r into every value it stores.
void set_round(GameRun& run, int round) {
  run.pl->coins = G::cod(round);
  run.pl->cur_levels_group = round % 2;
  for (auto& episode : run.game->levels_group) {
    // The round soon passes the last level of the content. That does no harm here, because the
    // test reads the raw keys and never loads them into a game.
    episode.cur_lvl = round;
    episode.victim_max.fill(round);
    episode.coin_opened.fill(round);
  }
  // assign replaces the list, so it holds one entry in every round and the round can be read from
  // index 0.
  run.pl->saved_npc.assign(1, {"lvl_1", 0, round, {}});
  run.pl->opened_coins.assign(1, {"lvl_1", 0, 0, {static_cast<float>(round), 0, 0}});
}

TEST_F(PersistenceTest, AGameKilledWhileSavingFindsOneWholeSave) {
  constexpr int kKillAfter = 12;
  Child child([&](const std::function<void(int)>& report) {
    GameRun run(path);
    for (int round = 1; round < 1'000'000; ++round) {
      set_round(run, round);
      run.saves->save_progress();
      // Reported only after save_progress() has returned, so each number the parent reads stands
      // for a finished save.
      report(round);
    }
  });
  ASSERT_TRUE(child.started());
  int saved = 0;
  while (saved < kKillAfter) {
    auto report = child.next_report();
    ASSERT_TRUE(report) << "the saving game stopped early";
    saved = *report;
  }
  // The next save is under way. File times move in clock ticks, so after
  // the second move the save has been writing for a while: the kill lands
  // in the middle of it unless it is one transaction.
  for (int moves = 0; moves < 2; ++moves) {
    const timespec before = write_time(path + "-wal");
    // Waits for the write-ahead log, which SQLite keeps beside the database, to change. The check
    // on running() ends the wait if the child has died.
    while (child.running() && same_time(write_time(path + "-wal"), before)) {
    }
  }
  // Reports sent before the kill may still be in the pipe. They are drained into saved, because
  // the bounds below need the last round reported.
  child.kill_now();
  while (auto report = child.next_report()) saved = *report;

  auto store = eng::KvStore::open(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->integrity_check(), "ok");
  const int found = store->get_int("coins", -1);
  EXPECT_GE(found, saved);
  EXPECT_LE(found, saved + 1);  // a save may land just before the kill
  // All values have to come from the same round. If 13 is found, the total encodes 13, the group
  // is 1 and the coin position reads 13_0_0. A mix of rounds would mean that half a save was kept.
  EXPECT_EQ(store->get_int("total"), save_load::encode_total(G::cod(found)));
  EXPECT_EQ(store->get_int("cur_levels_group"), found % 2);
  EXPECT_EQ(store->get_int("PL_saved_npc_count_0"), found);
  EXPECT_EQ(store->get_string("PL_opened_coins_pos_0"), std::to_string(found) + "_0_0");
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(store->get_int("levels_group_" + std::to_string(n) + "_cur_lvl"), found) << n;
    for (int l = 0; l < 25; ++l) {
      const std::string slot = "_LG=" + std::to_string(n) + "_L=" + std::to_string(l);
      // ASSERT stops at the first wrong slot, where 150 values could otherwise each print a
      // failure.
      ASSERT_EQ(store->get_int("victim_max" + slot), found) << slot;
      ASSERT_EQ(store->get_int("coin_opened" + slot), found) << slot;
    }
  }
}

}  // namespace
}  // namespace grimstep

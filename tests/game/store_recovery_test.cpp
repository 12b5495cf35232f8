// The game started on a store that cannot be used as it was: the player is
// told once, on screen and in the log, and keeps whatever can be kept.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "../engine/scratch_dir.h"
#include "app/game_setup.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/player_store.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/store_notice.h"
#include "tests/support/store_damage.h"

namespace grimstep {
namespace {

using eng::test_support::ScratchDir;

const eng::DateTime kToday{2024, 5, 17, 8, 30, 0};
constexpr int kBalance = 33;

// The real game started on the player's data folder.
class GameStart {
 public:
  explicit GameStart(const std::string& data_dir) {
    world.set_clock(std::make_unique<eng::FixedClock>(kToday));
    app::open_store(world, data_dir);
    app::load_game(world, GRIMSTEP_DATA_DIR);
    step(10);
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(1 / 60.f);
  }
  store_notice& notice() { return *world.find_first<store_notice>(); }
  bool notice_shown() { return notice().panel->active_self(); }
  std::string notice_text() { return notice().message->text; }
  int balance() const { return G::PL->balance(); }
  bool logged(const std::string& part) {
    const auto& lines = world.log().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  }

  eng::World world;
};

// A player who has played before, with a balance.
void write_progress(const std::string& path) {
  auto store = eng::KvStore::open(path);
  ASSERT_TRUE(store);
  store->set_int("start_from_first_lvl", 0);
  store->set_int("first_ask_control", 1);
  store->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
  store->set_int("total", save_load::encode_total(G::cod(kBalance)));
}

TEST(StoreRecovery, ADamagedStoreIsToldOnceAndTheNextWinIsKept) {
  for (const eng::test_support::StoreDamage& damage : eng::test_support::store_damages()) {
    SCOPED_TRACE(damage.name);
    ScratchDir dir;
    const std::string path = dir.path("progress.sqlite");
    eng::test_support::write_sample_store(path);
    damage.apply(path);
    const std::string moved = eng::damaged_store_name(path, kToday);
    int balance_won = 0;
    {
      GameStart game(dir.root().string());
      EXPECT_TRUE(std::filesystem::exists(moved));
      EXPECT_TRUE(game.logged("damaged")) << damage.name;
      EXPECT_TRUE(game.logged(moved));
      ASSERT_TRUE(game.notice_shown());
      EXPECT_NE(game.notice_text().find("progress.sqlite.damaged-2024-05-17_08-30-00"),
                std::string::npos)
          << game.notice_text();
      EXPECT_EQ(game.notice_text().find('$'), std::string::npos) << "a text is missing";
      game.notice().close();
      game.step(5);
      EXPECT_FALSE(game.notice_shown());  // told once
      G::PL->add_coin({1, 0, 1}, "lvl_1");
      balance_won = game.balance();
    }
    GameStart again(dir.root().string());
    EXPECT_FALSE(again.notice_shown());
    EXPECT_EQ(again.balance(), balance_won);
    EXPECT_EQ(G::PL->opened_coins.size(), 1u);
  }
}

// A folder the player may not write: the progress it holds is played with,
// the player is told that nothing will be saved, and the file stays as it was.
TEST(StoreRecovery, AFolderThatRefusesWritesStillLoadsTheProgress) {
  ScratchDir dir;
  const std::string data_dir = dir.path("data");
  write_progress(data_dir + "/progress.sqlite");
  std::filesystem::permissions(dir.root(), std::filesystem::perms(0755));
  chmod(data_dir.c_str(), 0555);
  auto child = eng::test_support::without_write_rights([&](const auto& report) {
    GameStart game(data_dir);
    report(game.balance());
    report(game.notice_shown());
    report(game.notice_text().find(data_dir) != std::string::npos);
    report(game.logged("cannot be written"));
    G::PL->add_coin({1, 0, 1}, "lvl_1");
    report(game.balance());
  });
  ASSERT_TRUE(child->started());
  EXPECT_EQ(eng::test_support::all_reports(*child),
            (std::vector<int>{kBalance, 1, 1, 1, kBalance + 1}));
  auto store = eng::KvStore::open(data_dir + "/progress.sqlite");
  ASSERT_TRUE(store);
  EXPECT_EQ(G::decod(save_load::decode_total(store->get_int("total"))), kBalance);
}

// The disk fills up while the game plays (the file size limit stands in
// for it): every lost save goes into the log, the screen tells the first.
TEST(StoreRecovery, ASaveThatFailsIsReported) {
  ScratchDir dir;
  write_progress(dir.path("progress.sqlite"));
  eng::test_support::ReportingChild child(
      [&](const eng::test_support::ReportingChild::Report& report) {
        GameStart game(dir.root().string());
        const auto wal_size = std::filesystem::file_size(dir.path("progress.sqlite-wal"));
        const rlimit limit{wal_size, wal_size};
        ::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(6);
        report(game.notice_shown());
        G::PL->add_coin({1, 0, 1}, "lvl_1");
        game.step();
        report(game.notice_shown());
        report(game.notice_text().find("$") == std::string::npos);
        game.notice().close();
        G::PL->add_coin({2, 0, 1}, "lvl_1");
        game.step();
        report(game.notice_shown());
        const auto& lines = game.world.log().lines();
        report(
            static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
              return line.find("failed") != std::string::npos;
            })));
      });
  ASSERT_TRUE(child.started());
  EXPECT_EQ(eng::test_support::all_reports(child), (std::vector<int>{0, 1, 1, 0, 2}));
  auto store = eng::KvStore::open(dir.path("progress.sqlite"));
  ASSERT_TRUE(store);
  EXPECT_EQ(G::decod(save_load::decode_total(store->get_int("total"))), kBalance);
}

}  // namespace
}  // namespace grimstep

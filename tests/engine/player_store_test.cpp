/*
 * Opens player stores in good, damaged and write-protected places and checks the outcome, the
 * reason given and what is left on disk. A damaged file is renamed and replaced where the folder
 * can be written; otherwise it stays untouched and no store is returned. A sound file in a
 * protected folder is still opened for reading. The protected cases run the opening in a child
 * made without write rights, which passes its findings back as integers.
 */
#include "engine/player_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "tests/engine/scratch_dir.h"
#include "tests/support/store_damage.h"

namespace eng {
namespace {

using Outcome = PlayerStoreOpening::Outcome;
using test_support::ScratchDir;

// A fixed time makes the name of a moved file predictable, with single digits padded:
// 2024-03-09_17-45-03. It also lets two openings fall into the same second.
const DateTime kNow{2024, 3, 9, 17, 45, 3};

std::string contents(const std::string& path) {
  std::string bytes;
  read_file(path, bytes);
  return bytes;
}

TEST(PlayerStore, ADamagedFileIsMovedAsideWithTheDateAndANewStoreStarts) {
  for (const test_support::StoreDamage& damage : test_support::store_damages()) {
    SCOPED_TRACE(damage.name);
    ScratchDir dir;
    const std::string path = dir.path("progress.sqlite");
    test_support::write_sample_store(path);
    damage.apply(path);
    // A damage may leave something other than a plain file at the path; then the entry "inside" it
    // is compared. Both facts must be taken before the opening, which moves the old content away.
    const bool was_file = file_exists(path);
    const std::string damaged = was_file ? contents(path) : contents(path + "/inside");

    PlayerStoreOpening opening = open_player_store(path, kNow);
    ASSERT_EQ(opening.outcome, Outcome::replaced_damaged) << opening.reason;
    EXPECT_EQ(opening.moved_to, dir.path("progress.sqlite.damaged-2024-03-09_17-45-03"));
    EXPECT_NE(opening.reason.find(path), std::string::npos) << opening.reason;
    // Nothing of the old file is lost: it is all in the moved one.
    EXPECT_EQ(was_file ? contents(opening.moved_to) : contents(opening.moved_to + "/inside"),
              damaged);

    ASSERT_TRUE(opening.store);
    EXPECT_FALSE(opening.store->has("coins"));
    opening.store->set_int("coins", 3);
    // Lets go of the first store before the same path is opened again, so the value 3 has to come
    // from disk.
    opening.store.reset();
    // What the new store keeps is there at the next start.
    PlayerStoreOpening next = open_player_store(path, kNow);
    EXPECT_EQ(next.outcome, Outcome::opened);
    ASSERT_TRUE(next.store);
    EXPECT_EQ(next.store->get_int("coins"), 3);
    EXPECT_EQ(next.store->integrity_check(), "ok");
  }
}

TEST(PlayerStore, ASecondDamageInTheSameSecondGetsANameOfItsOwn) {
  ScratchDir dir;
  const std::string path = dir.path("progress.sqlite");
  // Each round overwrites the store left by the round before and damages the path anew. The first
  // move takes the plain dated name, the second finds it taken and gets "-2", the third "-3".
  for (const char* expected : {"", "-2", "-3"}) {
    std::ofstream(path) << "not a store at all, not a store at all, not a store at all";
    PlayerStoreOpening opening = open_player_store(path, kNow);
    EXPECT_EQ(opening.moved_to, damaged_store_name(path, kNow) + expected);
  }
}

TEST(PlayerStore, AFolderThatRefusesWritesStillGivesWhatItHolds) {
  ScratchDir dir;
  const std::string path = dir.path("data/progress.sqlite");
  test_support::write_sample_store(path);
  // The root stays open to others so that the child can reach the folder. The folder loses its
  // write permission only after the sample has been written into it.
  std::filesystem::permissions(dir.root(), std::filesystem::perms(0755));
  chmod(dir.path("data").c_str(), 0555);
  auto child = test_support::without_write_rights([&](const auto& report) {
    PlayerStoreOpening opening = open_player_store(path, kNow);
    report(static_cast<int>(opening.outcome));
    // -1 stands for no store, which keeps that case apart from the 120 coins expected from the
    // sample.
    report(opening.store ? opening.store->get_int("coins") : -1);
    report(!opening.reason.empty());
  });
  ASSERT_TRUE(child->started());
  EXPECT_EQ(test_support::all_reports(*child),
            (std::vector<int>{static_cast<int>(Outcome::read_only), 120, 1}));
  EXPECT_TRUE(file_exists(path));
}

// Moving a damaged file aside needs a folder that may be written: without
// one the file stays as it is, and the game runs without a store.
TEST(PlayerStore, ADamagedFileInAFolderThatRefusesWritesStaysWhereItIs) {
  for (const test_support::StoreDamage& damage : test_support::store_damages()) {
    SCOPED_TRACE(damage.name);
    ScratchDir dir;
    const std::string path = dir.path("data/progress.sqlite");
    test_support::write_sample_store(path);
    damage.apply(path);
    const std::string damaged = contents(path);
    std::filesystem::permissions(dir.root(), std::filesystem::perms(0755));
    chmod(dir.path("data").c_str(), 0555);
    auto child = test_support::without_write_rights([&](const auto& report) {
      PlayerStoreOpening opening = open_player_store(path, kNow);
      report(static_cast<int>(opening.outcome));
      report(opening.store != nullptr);
      report(!opening.reason.empty());
    });
    ASSERT_TRUE(child->started());
    EXPECT_EQ(test_support::all_reports(*child),
              (std::vector<int>{static_cast<int>(Outcome::unavailable), 0, 1}));
    // Checked from the parent once the child has reported: the bytes are unchanged and no file
    // with the dated name has appeared.
    EXPECT_EQ(contents(path), damaged);
    EXPECT_FALSE(std::filesystem::exists(damaged_store_name(path, kNow)));
  }
}

TEST(PlayerStore, AFolderThatCannotBeMadeLeavesNoStore) {
  ScratchDir dir;
  // A plain file stands where the path needs a folder, so the folder cannot be created, whatever
  // rights the test runs with.
  std::ofstream(dir.path("a_file")) << "x";
  PlayerStoreOpening opening = open_player_store(dir.path("a_file/progress.sqlite"), kNow);
  EXPECT_EQ(opening.outcome, Outcome::unavailable);
  EXPECT_FALSE(opening.store);
  EXPECT_FALSE(opening.reason.empty());
}

}  // namespace
}  // namespace eng

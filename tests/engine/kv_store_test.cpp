/*
 * Runs a key-value store kept in a file through typed reads, reopening, batches, files it cannot
 * use and sudden process death. Tests change a store through one handle and read it back through
 * the same one, a second one on the same file, or one opened later, which tells the writer's own
 * view from what was committed. Where a process must die, lose its rights or hit a size limit, a
 * child does the writing and sends ints to the parent, which makes the assertions. Keys and values
 * follow fixed formulas, so the parent can work out what the child must have stored.
 */
#include "engine/kv_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <functional>
#include <optional>

#include "tests/engine/scratch_dir.h"
#include "tests/support/reporting_child.h"
#include "tests/support/store_damage.h"

namespace eng {
namespace {

using test_support::ScratchDir;

// Records a failure but still returns the null pointer, because ASSERT macros cannot be used in a
// function that returns a value. Callers need their own ASSERT_TRUE before using the store.
std::unique_ptr<KvStore> open_or_fail(const std::string& path) {
  std::string error;
  auto store = KvStore::open(path, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

// What reading one key gives.
struct Reading {
  std::string key;
  bool has;
  // Also nullopt when the key holds a string: reading a value as the other type gives the default,
  // not a conversion. "digits stay a string" pins this for "123".
  std::optional<int> int_value;             // nullopt: reads the default
  std::optional<std::string> string_value;  // nullopt: reads the default
};

// Runs `act` on a fresh store, then reads a key back.
struct StoreCase {
  const char* name;
  Reading expected;
  std::function<void(KvStore&)> act;
};

TEST(KvStore, ReadsBackWhatWasStored) {
  const std::string odd_key = "it's \"odd\"; DROP TABLE entries; --";
  // The explicit length keeps the bytes after the NUL; otherwise the text would be just "a".
  const std::string nul_text("a\0b", 3);
  const StoreCase cases[] = {
      {"missing key", {"k", false, {}, {}}, [](KvStore&) {}},
      {"int", {"k", true, 42, {}}, [](KvStore& s) { s.set_int("k", 42); }},
      {"zero int", {"k", true, 0, {}}, [](KvStore& s) { s.set_int("k", 0); }},
      {"smallest int", {"k", true, INT_MIN, {}}, [](KvStore& s) { s.set_int("k", INT_MIN); }},
      {"largest int", {"k", true, INT_MAX, {}}, [](KvStore& s) { s.set_int("k", INT_MAX); }},
      {"string", {"k", true, {}, "hello"}, [](KvStore& s) { s.set_string("k", "hello"); }},
      {"empty string is a value", {"k", true, {}, ""}, [](KvStore& s) { s.set_string("k", ""); }},
      {"digits stay a string",
       {"k", true, {}, "123"},
       [](KvStore& s) { s.set_string("k", "123"); }},
      {"text with a NUL byte",
       {"k", true, {}, nul_text},
       [&](KvStore& s) { s.set_string("k", nul_text); }},
      {"unicode text",
       {"k", true, {}, "Größe ✓"},
       [](KvStore& s) { s.set_string("k", "Größe ✓"); }},
      {"quotes in the key", {odd_key, true, 7, {}}, [&](KvStore& s) { s.set_int(odd_key, 7); }},
      {"empty key", {"", true, 5, {}}, [](KvStore& s) { s.set_int("", 5); }},
      {"keys are case-sensitive", {"k", false, {}, {}}, [](KvStore& s) { s.set_int("K", 1); }},
      {"int replaced by string",
       {"k", true, {}, "three"},
       [](KvStore& s) {
         s.set_int("k", 3);
         s.set_string("k", "three");
       }},
      {"string replaced by int",
       {"k", true, 3, {}},
       [](KvStore& s) {
         s.set_string("k", "three");
         s.set_int("k", 3);
       }},
      {"deleted key",
       {"k", false, {}, {}},
       [](KvStore& s) {
         s.set_int("k", 1);
         s.delete_key("k");
       }},
      {"deleting a missing key is harmless",
       {"k", false, {}, {}},
       [](KvStore& s) { s.delete_key("k"); }},
      {"delete removes only its key",
       {"k", true, 1, {}},
       [](KvStore& s) {
         s.set_int("k", 1);
         s.set_int("other", 2);
         s.delete_key("other");
       }},
      {"delete_all",
       {"k", false, {}, {}},
       [](KvStore& s) {
         s.set_int("k", 1);
         s.set_string("other", "x");
         s.delete_all();
       }},
      {"set after delete_all",
       {"k", true, 9, {}},
       [](KvStore& s) {
         s.delete_all();
         s.set_int("k", 9);
       }},
  };
  ScratchDir dir;
  int n = 0;
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new file for each case, so no case sees keys left by an earlier one.
    auto store = open_or_fail(dir.path("case" + std::to_string(n++) + ".db"));
    ASSERT_TRUE(store);
    c.act(*store);
    // Deleting a missing key must not count as an error either.
    EXPECT_EQ(store->last_error(), "");
    const Reading& want = c.expected;
    EXPECT_EQ(store->has(want.key), want.has);
    // No case stores -1 or "default", so getting one back means the default was used. For the
    // "int" case, has is true, get_int gives 42 and get_string gives "default".
    EXPECT_EQ(store->get_int(want.key, -1), want.int_value.value_or(-1));
    EXPECT_EQ(store->get_string(want.key, "default"), want.string_value.value_or("default"));
  }
}

TEST(KvStore, DefaultArgumentsAreZeroAndEmpty) {
  ScratchDir dir;
  auto store = open_or_fail(dir.path("store.db"));
  ASSERT_TRUE(store);
  store->set_string("text", "x");
  store->set_int("number", 4);
  // Each key is read as the type it does not hold, so the built-in default must come back even
  // though the key exists.
  EXPECT_EQ(store->get_int("text"), 0);
  EXPECT_EQ(store->get_string("number"), "");
}

TEST(KvStore, ReopenKeepsValues) {
  ScratchDir dir;
  const std::string path = dir.path("prefs/store.db");  // the folder is made on open
  {
    // The inner scope closes this store before the file is opened again, so the values below come
    // from the file and not from a live handle.
    auto store = open_or_fail(path);
    ASSERT_TRUE(store);
    store->set_int("coins", 120);
    store->set_string("lang", "German");
    store->set_int("gone", 1);
    store->delete_key("gone");
  }
  auto store = open_or_fail(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->get_int("coins"), 120);
  EXPECT_EQ(store->get_string("lang"), "German");
  EXPECT_FALSE(store->has("gone"));
  EXPECT_EQ(store->integrity_check(), "ok");
}

TEST(KvStore, OpenReportsFilesItCannotUse) {
  ScratchDir dir;
  {
    std::ofstream text(dir.path("notes.db"));
    // Enough text, about 7 KB, that the file cannot pass for a new or empty store.
    for (int i = 0; i < 200; ++i) text << "this is a text file, not a database\n";
  }
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // used as if it were a folder.
  std::ofstream(dir.path("plain_file")) << "x";
  // Three ways to fail: wrong content, a path that leads through a plain file, and a path that is
  // itself a folder.
  for (const std::string& path :
       {dir.path("notes.db"), dir.path("plain_file/store.db"), dir.root().string()}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(KvStore::open(path, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_EQ(KvStore::open(dir.path("notes.db")), nullptr);  // no error text wanted
}

TEST(KvStore, BatchIsInvisibleUntilCommitted) {
  ScratchDir dir;
  auto store = open_or_fail(dir.path("store.db"));
  // A second handle on the same file sees committed data only, which makes it the probe for what
  // the batch has published.
  auto reader = open_or_fail(dir.path("store.db"));
  ASSERT_TRUE(store && reader);
  store->set_int("a", 1);
  {
    auto batch = store->batch();
    store->set_int("a", 2);
    store->set_string("b", "new");
    EXPECT_EQ(store->get_int("a"), 2);  // the writer sees its own changes
    EXPECT_EQ(reader->get_int("a"), 1);
    EXPECT_FALSE(reader->has("b"));
    EXPECT_TRUE(batch.commit());
    EXPECT_FALSE(batch.commit());  // already ended
  }
  EXPECT_EQ(reader->get_int("a"), 2);
  EXPECT_EQ(reader->get_string("b"), "new");
}

TEST(KvStore, DroppedBatchRollsBack) {
  ScratchDir dir;
  auto store = open_or_fail(dir.path("store.db"));
  ASSERT_TRUE(store);
  store->set_int("a", 1);
  {
    auto batch = store->batch();
    store->set_int("a", 2);
    store->set_int("b", 2);
    // Even a delete_all must be undone with the batch, or "a" would be missing below.
    store->delete_all();
    store->set_string("c", "x");
  }
  EXPECT_EQ(store->get_int("a"), 1);
  EXPECT_FALSE(store->has("b"));
  EXPECT_FALSE(store->has("c"));
  store->set_int("after", 1);  // the store works normally after a rollback
  EXPECT_EQ(store->last_error(), "");
  // Opened from the file, so it shows that the rollback and the later write are both stored and
  // not just remembered by the first handle.
  auto reopened = open_or_fail(dir.path("store.db"));
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->get_int("a"), 1);
  EXPECT_EQ(reopened->get_int("after"), 1);
}

TEST(KvStore, NestedBatchesJoinTheOuterOne) {
  ScratchDir dir;
  auto store = open_or_fail(dir.path("store.db"));
  auto reader = open_or_fail(dir.path("store.db"));
  ASSERT_TRUE(store && reader);
  {
    auto outer = store->batch();
    store->set_int("outer", 1);
    {
      auto kept = store->batch();
      store->set_int("kept", 1);
      EXPECT_TRUE(kept.commit());
    }
    EXPECT_FALSE(reader->has("kept"));  // durable only with the outer commit
    {
      // Dropping an inner batch undoes its own changes and nothing else: "outer" goes from 2 back
      // to 1, the value set before this batch began, while "kept" stays.
      auto dropped = store->batch();
      store->set_int("dropped", 1);
      store->set_int("outer", 2);
    }
    EXPECT_EQ(store->get_int("outer"), 1);
    EXPECT_FALSE(store->has("dropped"));
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(reader->get_int("outer"), 1);
  EXPECT_TRUE(reader->has("kept"));
  EXPECT_FALSE(reader->has("dropped"));

  {
    auto outer = store->batch();
    // Declared after outer and so destroyed before it. The inner commit succeeds, yet its change
    // lasts only if the outer batch commits too, so "kept" falls back from 2 to 1.
    auto inner = store->batch();
    store->set_int("kept", 2);
    EXPECT_TRUE(inner.commit());
  }
  EXPECT_EQ(store->get_int("kept"), 1);  // the outer batch was dropped
}

TEST(KvStore, LargeBatchCommits) {
  ScratchDir dir;
  constexpr int kKeys = 300;
  {
    auto store = open_or_fail(dir.path("store.db"));
    ASSERT_TRUE(store);
    auto batch = store->batch();
    for (int i = 0; i < kKeys; ++i) {
      store->set_int("n" + std::to_string(i), i * 3);
      // Lengths run from 0 to 39 and start over, so some values are empty. The "-" default used
      // when reading tells an empty value from a missing one.
      store->set_string("s" + std::to_string(i), std::string(i % 40, 'x'));
    }
    ASSERT_TRUE(batch.commit()) << store->last_error();
  }
  auto store = open_or_fail(dir.path("store.db"));
  ASSERT_TRUE(store);
  for (int i = 0; i < kKeys; ++i) {
    ASSERT_EQ(store->get_int("n" + std::to_string(i), -1), i * 3) << i;
    ASSERT_EQ(store->get_string("s" + std::to_string(i), "-"), std::string(i % 40, 'x')) << i;
  }
}

TEST(KvStore, OpenTellsADamagedFileFromASoundOne) {
  for (const test_support::StoreDamage& damage : test_support::store_damages()) {
    SCOPED_TRACE(damage.name);
    ScratchDir dir;
    const std::string path = dir.path("store.db");
    test_support::write_sample_store(path);
    damage.apply(path);
    std::string error;
    // Starts as the opposite of the expected result, so the check passes only if open writes to
    // it. The sound file further down starts from damaged for the same reason.
    KvStore::OpenFault fault = KvStore::OpenFault::none;
    EXPECT_EQ(KvStore::open(path, &error, &fault), nullptr);
    EXPECT_EQ(fault, KvStore::OpenFault::damaged) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  ScratchDir dir;
  test_support::write_sample_store(dir.path("store.db"));
  KvStore::OpenFault fault = KvStore::OpenFault::damaged;
  EXPECT_TRUE(KvStore::open(dir.path("store.db"), nullptr, &fault));
  EXPECT_EQ(fault, KvStore::OpenFault::none);
}

// The file, or only its folder, refuses writes: what is stored can still be
// read, every change is refused and told by last_error, not by the handler.
TEST(KvStore, AStoreThatRefusesWritesOpensForReadingOnly) {
  for (const bool only_the_folder : {false, true}) {
    SCOPED_TRACE(only_the_folder ? "read-only folder" : "read-only file");
    ScratchDir dir;
    const std::string path = dir.path("data/store.db");
    // Has to come before the chmod calls, which take away the right to create or change files
    // here.
    test_support::write_sample_store(path);
    std::filesystem::permissions(dir.root(), std::filesystem::perms(0755));
    chmod(dir.path("data").c_str(), 0555);
    // The folder is 0555 in both rounds. Only the file's own mode differs, so the second round
    // shows that a writable file in a locked folder is refused as well.
    chmod(path.c_str(), only_the_folder ? 0666 : 0444);
    // The lambda runs in a child, where a failed expectation would not reach this test's result.
    // It therefore reports plain ints in a fixed order, and the parent compares the whole list.
    auto child = test_support::without_write_rights([&](const auto& report) {
      KvStore::OpenFault fault = KvStore::OpenFault::none;
      report(KvStore::open(path, nullptr, &fault) == nullptr);
      report(fault == KvStore::OpenFault::not_writable);
      std::string error;
      auto store = KvStore::open_read_only(path, &error);
      // _exit ends the child at once, without running the exit handlers it shares with the test
      // program.
      if (!store) _exit(6);
      int failures = 0;
      store->set_failure_handler([&](const std::string&) { ++failures; });
      report(store->read_only());
      report(store->get_int("coins"));
      store->set_int("coins", 5);
      report(!store->last_error().empty());
      auto batch = store->batch();
      store->set_int("coins", 6);
      report(batch.commit());
      report(store->get_int("coins"));
      report(failures);
    });
    ASSERT_TRUE(child->started());
    // In order: open gave null, the fault was not_writable, the store is read-only, coins is 120,
    // an error was set, commit returned false, coins is still 120, and the handler was called 0
    // times.
    EXPECT_EQ(test_support::all_reports(*child), (std::vector<int>{1, 1, 1, 120, 1, 0, 120, 0}));
    EXPECT_EQ(open_or_fail(path)->get_int("coins"), 120);
  }
}

// The tests below kill a writer process at an arbitrary moment, as a phone
// does with a game in the background, and then check what a new run finds.

// A child process that writes to a store and reports its progress through a
// pipe, one int per message.
class Writer : public test_support::ReportingChild {
 public:
  using Work = std::function<void(KvStore&, const Report& report)>;
  // Path and work are captured by value, so the child's function does not depend on the caller's
  // arguments. The store is opened inside the child, so no handle is shared with the parent.
  Writer(const std::string& path, const Work& work)
      : ReportingChild([path, work](const Report& report) {
          auto store = KvStore::open(path);
          if (!store) _exit(2);
          work(*store, report);
        }) {}
};

// Used by both writer and checker, so they agree on names: key("k", 3) is "k3".
std::string key(const char* prefix, int i) { return prefix + std::to_string(i); }

TEST(KvStoreCrash, EveryReturnedSetSurvivesAKill) {
  ScratchDir dir;
  const std::string path = dir.path("store.db");
  constexpr int kKillAfter = 300;
  // Even keys hold ints and odd keys strings, so both kinds of write are hit.
  Writer writer(path, [](KvStore& store, const std::function<void(int)>& report) {
    // The bound is far above the kill point, so the writer is still busy when the kill comes, but
    // a child that is never killed still ends.
    for (int i = 0; i < 1'000'000; ++i) {
      if (i % 2 == 0)
        store.set_int(key("k", i), i * 7);
      else
        store.set_string(key("k", i), "v" + std::to_string(i));
      // Checked before the report, so receiving i means that set number i returned without an
      // error. The test's promise rests on this order.
      if (!store.last_error().empty()) _exit(4);
      report(i);
    }
  });
  ASSERT_TRUE(writer.started());
  // Gives the last number reported, or nothing if the child ended by itself first.
  const std::optional<int> killed_after = writer.kill_once_past(kKillAfter);
  ASSERT_TRUE(killed_after) << "the writer stopped early";
  const int last = *killed_after;

  auto store = open_or_fail(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->integrity_check(), "ok");
  // Checks up to the last report and no further. With last at 305, k0 to k305 must exist; k306 may
  // or may not, as the kill can fall between a set and its report.
  for (int i = 0; i <= last; ++i) {
    if (i % 2 == 0)
      ASSERT_EQ(store->get_int(key("k", i), -1), i * 7) << i;
    else
      ASSERT_EQ(store->get_string(key("k", i)), "v" + std::to_string(i)) << i;
  }
}

TEST(KvStoreCrash, KilledBatchLeavesAllOldOrAllNew) {
  ScratchDir dir;
  const std::string path = dir.path("store.db");
  constexpr int kKeys = 300;
  constexpr int kKillRound = 6;
  {
    auto store = open_or_fail(path);
    ASSERT_TRUE(store);
    auto batch = store->batch();
    // Gives every key the value 0, so a kill in the first round would also have a complete old
    // state to fall back to.
    for (int i = 0; i < kKeys; ++i) store->set_int(key("b", i), 0);
    ASSERT_TRUE(batch.commit());
  }
  // Round r sets every key to r in one batch. The writer reports -r halfway
  // through the round's batch and r once it is committed.
  Writer writer(path, [](KvStore& store, const std::function<void(int)>& report) {
    for (int round = 1; round < 1'000'000; ++round) {
      auto batch = store.batch();
      for (int i = 0; i < kKeys; ++i) {
        store.set_int(key("b", i), round);
        // Sent after 151 of the 300 keys are set, so the parent can time the kill for an open
        // batch.
        if (i == kKeys / 2) report(-round);
      }
      if (!batch.commit()) _exit(4);
      report(round);
    }
  });
  ASSERT_TRUE(writer.started());
  // Zero matches the values stored during setup, before any round was committed.
  int committed = 0;
  for (;;) {
    auto report = writer.next_report();
    ASSERT_TRUE(report) << "the writer stopped early";
    // Reports arrive in order, so committed is 5 when -6 is read.
    if (*report == -kKillRound) break;  // the kill lands in or after this batch
    if (*report > 0) committed = *report;
  }
  writer.kill_now();
  // The child may have gone on before the kill took effect, and its reports are still in the pipe.
  // Without reading them, committed would be too low and the upper bound below could fail.
  while (auto report = writer.next_report())
    if (*report > 0) committed = *report;

  auto store = open_or_fail(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->integrity_check(), "ok");
  const int found = store->get_int(key("b", 0), -1);
  EXPECT_GE(found, committed);
  // The commit comes before its report, so one round may be stored but unreported. With committed
  // at 5, found must be 5 or 6.
  EXPECT_LE(found, committed + 1);  // a commit may land just before the kill
  // The first key sets the round and all others must match it. A single different value would mean
  // that half a batch was stored.
  for (int i = 1; i < kKeys; ++i) ASSERT_EQ(store->get_int(key("b", i), -1), found) << i;
}

// A disk that fills up during a save: the writes fail, the handler hears of
// each lost change (a batch once, at its commit) and the store keeps its
// old values. The file size limit stands in for the full disk.
TEST(KvStore, EveryFailedWriteReachesTheFailureHandler) {
  ScratchDir dir;
  const std::string path = dir.path("store.db");
  test_support::write_sample_store(path);
  Writer writer(path, [](KvStore& store, const std::function<void(int)>& report) {
    // 65,536 bytes. The batch carries 300 values of 1000 bytes and the single string is 204,800
    // bytes, so neither fits.
    constexpr rlim_t kLimit = 64 * 1024;  // below the size of one big batch
    const rlimit limit{kLimit, kLimit};
    // Going over the file size limit raises this signal, which kills the process by default.
    // Ignored, the write fails with an error the store can report.
    signal(SIGXFSZ, SIG_IGN);
    // The limit holds for this child process alone, so the parent can still open the store
    // normally afterwards.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(6);
    int failures = 0;
    store.set_failure_handler([&](const std::string&) { ++failures; });
    {
      auto batch = store.batch();
      for (int i = 0; i < 300; ++i) store.set_string(key("big", i), std::string(1000, 'x'));
      report(batch.commit());
    }
    report(failures);
    // Outside a batch, so this write is committed and fails by itself, adding a second call to the
    // handler.
    store.set_string("huge", std::string(200 * 1024, 'y'));
    report(!store.last_error().empty());
    report(failures);
  });
  ASSERT_TRUE(writer.started());
  // The batch commit returns false (0) with one failure for all 300 sets; then the single write
  // leaves an error (1) and brings the count to 2.
  EXPECT_EQ(test_support::all_reports(writer), (std::vector<int>{0, 1, 1, 2}));
  auto store = open_or_fail(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->integrity_check(), "ok");
  EXPECT_EQ(store->get_int("coins"), 120);
  EXPECT_FALSE(store->has("big0"));
  EXPECT_FALSE(store->has("huge"));
}

}  // namespace
}  // namespace eng

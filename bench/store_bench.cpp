// Speed of the player's store: one durable set, and a save of 300 keys in
// one batch.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/kv_store.h"

namespace {

// Wiping the directory first means no keys from an earlier call remain when a benchmark opens its
// store.
std::string bench_store_path() {
  auto dir = std::filesystem::temp_directory_path() / "grimstep-store-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return (dir / "store.sqlite").string();
}

void BM_SingleDurableSet(benchmark::State& state) {
  auto store = eng::KvStore::open(bench_store_path());
  int i = 0;
  // The value rises each iteration, so no set repeats the number already stored.
  for (auto _ : state) store->set_int("coins", ++i);
}
BENCHMARK(BM_SingleDurableSet)->Unit(benchmark::kMicrosecond);

void BM_SaveOf300KeysInOneBatch(benchmark::State& state) {
  auto store = eng::KvStore::open(bench_store_path());
  int round = 0;
  for (auto _ : state) {
    auto batch = store->batch();
    ++round;
    // Adding round changes every key on each pass: level_0 gets 1, then 2. The commit stays inside
    // the timed loop.
    for (int k = 0; k < 300; ++k) store->set_int("level_" + std::to_string(k), round + k);
    batch.commit();
  }
}
BENCHMARK(BM_SaveOf300KeysInOneBatch)->Unit(benchmark::kMillisecond);

}  // namespace

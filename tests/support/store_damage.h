#pragma once
// Ways a player's store file gets damaged (a crash of the disk, a copy cut
// short, a hand edit gone wrong), and a child process that may only read
// what the test made, for stores the player cannot write.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/kv_store.h"
#include "tests/support/reporting_child.h"

namespace eng::test_support {

// A store of a few dozen pages with "coins" = 120 among its keys.
inline void write_sample_store(const std::string& path) {
  auto store = KvStore::open(path);
  if (!store) return;
  auto batch = store->batch();
  for (int i = 0; i < 400; ++i)
    store->set_string("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
  store->set_int("coins", 120);
  batch.commit();
}

// Puts bytes from a fixed random sequence over `size` bytes at `offset`.
inline void scribble(const std::string& path, std::streamoff offset, size_t size) {
  std::mt19937 bytes(7);
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(offset);
  for (size_t i = 0; i < size; ++i) file.put(static_cast<char>(bytes() & 0xff));
}

struct StoreDamage {
  const char* name;
  std::function<void(const std::string& path)> apply;  // to a sample store at path
};

inline std::vector<StoreDamage> store_damages() {
  constexpr std::streamoff kPage = 4096;
  return {
      {"truncated",
       [](const std::string& path) {
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       }},
      {"text",
       [](const std::string& path) {
         std::ofstream text(path, std::ios::trunc);
         for (int i = 0; i < 200; ++i) text << "coins = 120\n";
       }},
      {"random header", [](const std::string& path) { scribble(path, 0, 100); }},
      {"random bytes in a later page",
       [=](const std::string& path) { scribble(path, 4 * kPage, kPage); }},
      {"a folder in its place",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
         std::ofstream(path + "/inside") << "kept";
       }},
  };
}

// Runs work(report) in a child process without the right to write anything
// it did not make: as the user nobody when the tests run as root, who may
// write everything. The test's own folders must let others in (0755).
inline std::unique_ptr<ReportingChild> without_write_rights(
    const std::function<void(const ReportingChild::Report&)>& work) {
  return std::make_unique<ReportingChild>([work](const ReportingChild::Report& report) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(5);
    work(report);
  });
}

// Every report of the child until it ends.
inline std::vector<int> all_reports(ReportingChild& child) {
  std::vector<int> reports;
  while (auto report = child.next_report()) reports.push_back(*report);
  return reports;
}

}  // namespace eng::test_support

#pragma once
// A fresh, empty folder for one test, removed with everything in it when the
// test ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace eng::test_support {

class ScratchDir {
 public:
  ScratchDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs of the test binary apart.
    std::string name = std::string("grimstep-") + test->test_suite_name() + "-" + test->name() +
                       "-" + std::to_string(getpid()) + "-" + std::to_string(next_number_++);
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The path of an entry inside the folder.
  std::string path(const std::string& name) const { return (root_ / name).string(); }
  const std::filesystem::path& root() const { return root_; }

 private:
  static inline int next_number_ = 0;
  std::filesystem::path root_;
};

}  // namespace eng::test_support

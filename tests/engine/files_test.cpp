/*
 * Checks the file helpers by running them on real files and comparing what is on disk afterwards.
 * Each disk test works in its own ScratchDir, so paths never clash and expected lists can name the
 * whole content of the folder. The data folder test touches no files: it changes environment
 * variables through ScopedEnv, which restores them when the scope ends.
 */
#include "engine/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/engine/scratch_dir.h"

namespace eng {
namespace {

using test_support::ScratchDir;
namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // Copies the old value into a string before changing anything, since the pointer from getenv may
  // not survive setenv.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  // An empty old_ means the variable was not set before, so it is removed again rather than left
  // as an empty string.
  ~ScopedEnv() { set(old_); }
  // A copy would restore the variable a second time, perhaps after a later change.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    // nullopt and "" differ here: the first removes the variable, the second sets it to nothing.
    // The table below tests both.
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive this object. The callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Files, DefaultDataDirFollowsXdgRules) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg_data_home;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", "/data/home", "/data/home/grimstep"},
      {"XDG_DATA_HOME unset", std::nullopt, "/home/player/.local/share/grimstep"},
      {"XDG_DATA_HOME empty", "", "/home/player/.local/share/grimstep"},
      {"XDG_DATA_HOME relative is ignored", "relative/dir", "/home/player/.local/share/grimstep"},
  };
  // Fixes HOME for all cases, so the fallback path is the same on every machine.
  ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
    EXPECT_EQ(default_data_dir("grimstep"), c.expected);
  }
}

TEST(Files, WriteAtomicReplacesTheWholeFile) {
  ScratchDir dir;
  const std::string path = dir.path("save.bin");
  // The length is given because the text starts with a NUL: without it the string would be empty
  // and the NUL and newline handling would go untested.
  const std::string binary("\0\x01\xff text\n\0", 10);
  // Longer than the next write, so a tail left from the 5000 bytes would show in the comparison.
  ASSERT_TRUE(write_file_atomic(path, std::string(5000, 'x')));
  ASSERT_TRUE(write_file_atomic(path, binary));
  std::string read;
  ASSERT_TRUE(read_file(path, read));
  EXPECT_EQ(read, binary);
  ASSERT_TRUE(write_file_atomic(path, ""));
  ASSERT_TRUE(read_file(path, read));
  EXPECT_EQ(read, "");
  // No temporary file is left beside it.
  EXPECT_EQ(list_files(dir.root().string(), ""), std::vector<std::string>{path});
}

TEST(Files, FailuresLeaveTheOutputAlone) {
  ScratchDir dir;
  fs::create_directory(dir.path("folder"));
  std::string out = "untouched";
  EXPECT_FALSE(read_file(dir.path("missing"), out));
  EXPECT_FALSE(read_file(dir.path("folder"), out));
  EXPECT_EQ(out, "untouched");
  EXPECT_FALSE(write_file_atomic(dir.path("no_such_folder/file"), "x"));
  EXPECT_FALSE(write_file_atomic(dir.path("folder"), "x"));  // a folder is not replaced
  EXPECT_TRUE(fs::is_directory(dir.path("folder")));
  EXPECT_TRUE(fs::is_empty(dir.path("folder")));
}

TEST(Files, ExistsEnsureAndRemove) {
  ScratchDir dir;
  const std::string file = dir.path("file.txt");
  const std::string nested = dir.path("a/b/c");
  ASSERT_TRUE(write_file_atomic(file, "x"));
  EXPECT_TRUE(file_exists(file));
  EXPECT_FALSE(file_exists(dir.path("missing")));
  EXPECT_FALSE(file_exists(dir.root().string()));

  EXPECT_TRUE(ensure_dir(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(ensure_dir(nested));  // already there
  EXPECT_FALSE(ensure_dir(file));
  EXPECT_FALSE(ensure_dir(file + "/sub"));

  EXPECT_TRUE(remove_file(file));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(remove_file(file));  // nothing left to remove
  // The folder is empty, so this shows that folders are refused as such, not just because they
  // hold something.
  EXPECT_FALSE(remove_file(nested));
  EXPECT_TRUE(fs::is_directory(nested));
}

TEST(Files, ListFilesFiltersAndSorts) {
  ScratchDir dir;
  // "png" has no extension and "d.png.txt" ends in another one, so both must be left out; "a.PNG"
  // must match despite its case.
  for (const char* name : {"b.png", "a.PNG", "c.txt", "png", "d.png.txt"})
    ASSERT_TRUE(write_file_atomic(dir.path(name), "x"));
  // A folder with a matching name must not be listed.
  fs::create_directory(dir.path("folder.png"));
  const std::vector<std::string> pngs{dir.path("a.PNG"), dir.path("b.png")};
  EXPECT_EQ(list_files(dir.root().string(), "png"), pngs);
  EXPECT_EQ(list_files(dir.root().string(), ".png"), pngs);
  EXPECT_EQ(list_files(dir.root().string(), ""),
            (std::vector<std::string>{dir.path("a.PNG"), dir.path("b.png"), dir.path("c.txt"),
                                      dir.path("d.png.txt"), dir.path("png")}));
  EXPECT_TRUE(list_files(dir.path("missing"), "png").empty());
}

}  // namespace
}  // namespace eng

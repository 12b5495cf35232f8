// The photo folder is opened through a file:// address: every byte that
// could end or change the address is percent-encoded.

#include "app/front/desktop.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileUrl, EncodesEverythingButPlainPathCharacters) {
  const struct {
    const char* path;
    const char* url;
  } cases[] = {
      {"/home/ada/.local/share/grimstep/photos", "file:///home/ada/.local/share/grimstep/photos"},
      {"/tmp/my photos", "file:///tmp/my%20photos"},
      {"/tmp/100%#?&;'\"", "file:///tmp/100%25%23%3F%26%3B%27%22"},
      {"/home/j\xC3\xBCrgen", "file:///home/j%C3%BCrgen"},
  };
  for (const auto& c : cases) EXPECT_EQ(front::file_url(c.path), c.url) << c.path;
}

TEST(FileUrl, TakesARelativePathFromTheWorkingFolder) {
  EXPECT_EQ(front::file_url("d/photos"), front::file_url(std::filesystem::current_path().string() + "/d/photos"));
}

}  // namespace

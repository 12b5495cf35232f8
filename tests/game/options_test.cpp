// The command line's help: --help and --version are read as such, and the
// help lists every option the README's "Running" table documents, so the two
// cannot drift apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/files.h"

namespace {

// Feeds argument lists to app::parse_options and checks the options it returns, or the empty
// result and the message left in error when an argument is bad. The last test compares two texts
// instead: documented_options() collects the option names from the README, and each must have its
// own line in app::help_text().
TEST(Options, HelpAndVersionAreReadAlone) {
  const struct {
    std::vector<std::string> args;
    bool help, version;
  } cases[] = {
      {{"--help"}, true, false},
      {{"--version"}, false, true},
      {{"--headless", "--help"}, true, false},
  };
  for (const auto& c : cases) {
    std::string error;
    auto o = app::parse_options(c.args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->help, c.help);
    EXPECT_EQ(o->version, c.version);
  }
  std::string error;
  // A known name followed by more letters is an unknown option, not a match on its beginning.
  EXPECT_FALSE(app::parse_options({"--helpme"}, error));
  EXPECT_EQ(error, "unknown option '--helpme'");
}

TEST(Options, AScreenshotTakesItsSizeAsWidthByHeight) {
  std::string error;
  const auto o = app::parse_options({"--screenshot", "a.png", "--size", "600x900"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screen_width, 600);
  EXPECT_EQ(o->screen_height, 900);
  EXPECT_EQ(app::parse_options({"--screenshot", "a.png"}, error)->screen_width, 1280);
  // Covers a missing part, sizes outside 16 to 8192, and letters O in place of zeros.
  for (const char* bad : {"600", "0x900", "600x", "x900", "6OOx900", "9000x900"}) {
    EXPECT_FALSE(app::parse_options({"--size", bad}, error)) << bad;
    EXPECT_EQ(error, std::string("--size needs WIDTHxHEIGHT in pixels (16 to 8192 each), got '") + bad + "'");
  }
}

TEST(Options, ADateIsARealDay) {
  std::string error;
  const auto o = app::parse_options({"--date", "2024-02-29"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(*o->date, (eng::DateTime{2024, 2, 29}));
  EXPECT_FALSE(app::parse_options({}, error)->date);
  // 2023 has no 29 February, though 2024 above does; the rest are an impossible month or day,
  // missing digits and wrong separators.
  for (const char* bad : {"2023-02-29", "2024-13-01", "2024-1-01", "24-01-01", "2024/01/01", "2024-01-00"}) {
    EXPECT_FALSE(app::parse_options({"--date", bad}, error)) << bad;
    EXPECT_EQ(error, std::string("--date needs a day as YYYY-MM-DD, got '") + bad + "'");
  }
}

// The option names in the first column of the README's table of options.
std::vector<std::string> documented_options() {
  const auto readme = std::filesystem::path(GRIMSTEP_DATA_DIR).parent_path() / "README.md";
  std::string text;
  EXPECT_TRUE(eng::read_file(readme.string(), text)) << readme;
  const size_t start = text.find("## Running");
  // Cuts from the heading to the next one of the same level. If none follows, the length is huge
  // and substr stops at the end of the text.
  const std::string table = text.substr(start, text.find("\n## ", start + 1) - start);
  std::vector<std::string> options;
  // Captures the name alone: a cell holding `--size WIDTHxHEIGHT` yields --size.
  const std::regex row(R"(\n\| `(--[a-z-]+)[^`]*` \|)");
  for (std::sregex_iterator m(table.begin(), table.end(), row), end; m != end; ++m)
    options.push_back((*m)[1]);
  return options;
}

TEST(Options, HelpListsEveryDocumentedOption) {
  const std::vector<std::string> options = documented_options();
  // Without a minimum, a pattern that matched no rows would let the loop below pass without
  // checking anything.
  EXPECT_GE(options.size(), 12u);
  const std::string help = app::help_text();
  EXPECT_EQ(help.rfind(app::usage(), 0), 0u) << "the help starts with the usage";
  // The line break and indent before the name and the space after it keep a mention in running
  // text or a longer name from counting.
  for (const std::string& option : options)
    EXPECT_NE(help.find("\n  " + option + " "), std::string::npos) << option << " is not in --help";
}

}  // namespace

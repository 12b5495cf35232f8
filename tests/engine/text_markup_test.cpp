// The size and colour markup of UI texts: runs per line, and the text as it
// reads without its tags.

#include "engine/text_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

constexpr float kBase = 30;
constexpr Color kRed{1, 0, 0, 1};

TEST(TextMarkup, TagsBecomeRunsAndStayOutOfTheText) {
  struct Case {
    const char* text;
    std::vector<MarkedLine> lines;
    const char* plain;
  };
  const Case cases[] = {
      {"plain", {{{"plain", kBase, {}}}}, "plain"},
      {"<size=40>∞</size>", {{{"∞", 40, {}}}}, "∞"},
      {"<size=17>2/6</size>\nranger", {{{"2/6", 17, {}}}, {{"ranger", kBase, {}}}}, "2/6\nranger"},
      {"a <color=#ff0000>red <size=10>small</size></color> b",
       {{{"a ", kBase, {}}, {"red ", kBase, kRed}, {"small", 10, kRed}, {" b", kBase, {}}}},
       "a red small b"},
      {"<size=12>left open", {{{"left open", 12, {}}}}, "left open"},
      {"1 < 2 <b>x</b> </size>", {{{"1 < 2 <b>x</b> </size>", kBase, {}}}}, "1 < 2 <b>x</b> </size>"},
      {"<color=red>x</color>", {{{"<color=red>x</color>", kBase, {}}}}, "<color=red>x</color>"},
      // A size no font has stays text, so a drawer never sizes letters by it.
      {"<size=nan>x", {{{"<size=nan>x", kBase, {}}}}, "<size=nan>x"},
      {"<size=inf>x", {{{"<size=inf>x", kBase, {}}}}, "<size=inf>x"},
      {"<size=0>x", {{{"<size=0>x", kBase, {}}}}, "<size=0>x"},
      {"a\n\nb", {{{"a", kBase, {}}}, {}, {{"b", kBase, {}}}}, "a\n\nb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_markup(c.text, kBase), c.lines) << c.text;
    EXPECT_EQ(strip_markup(c.text), c.plain) << c.text;
  }
}

TEST(TextMarkup, OnlyOurTagsCountAsMarkup) {
  EXPECT_TRUE(has_markup("<size=40>∞</size>"));
  EXPECT_TRUE(has_markup("x <color=#00ff00aa>y"));
  EXPECT_FALSE(has_markup("1 < 2 > 0"));
  EXPECT_FALSE(has_markup("<b>bold</b>"));
  EXPECT_FALSE(has_markup("<size=nan>x"));
}

}  // namespace
}  // namespace eng

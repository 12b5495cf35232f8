// Content past the bounds of engine/content_limits.h: each oversized,
// overdeep or out-of-range file fails with its file and line instead of
// exhausting memory or the stack. The big inputs are made here in code.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/content_json.h"
#include "engine/content_limits.h"
#include "engine/content_loader.h"
#include "engine/files.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "tests/engine/scratch_dir.h"

namespace {

using eng::ContentError;

// Makes content that is too big, too deep or out of range, and checks that loading it ends in a
// ContentError with the right file, line and message. Small functions put the JSON together:
// repeated supplies the bulk, and scene wraps a list of objects into a full file. A table pairs
// such texts with the expected error. The other tests cover depth that adds up across templates,
// values exactly at the limits, which must load, and a world that meets the error while stepping.
std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A scene file whose objects are `objects` (JSON without the brackets).
std::string scene(const std::string& objects) {
  return R"({"format": 1, "objects": [)" + objects + "]}";
}

// `levels` objects, each the only child of the one before.
std::string nested_children(size_t levels) {
  // The leaf sits `levels` below the root. With 25 the brackets nest 2 + 2 * 25 + 1 = 53 deep,
  // under the bound of 64, so the object limit answers; with 13000 the bracket limit is met first.
  return scene(repeated(R"({"name": "a", "children": [)", levels) + R"({"name": "leaf"})" +
               repeated("]}", levels));
}

// `rows` rows of `width` walls.
std::string board(size_t rows, size_t width) {
  std::string text = R"({"format": 1, "legend": {"#": "wall"}, "board": [)";
  for (size_t r = 0; r < rows; ++r) text += (r ? ", \"" : "\"") + std::string(width, '#') + "\"";
  return text + "]}";
}

// Takes the number as text, so that values too large for a double, such as 1e400, reach the parser
// as written.
std::string far_object(const std::string& coordinate) {
  return scene(R"({"name": "wall", "position": [)" + coordinate + ", 0, " + coordinate + "]}");
}

struct OverLimit {
  const char* name;
  // A function rather than a string, so a text that can reach megabytes exists only while its case
  // runs.
  std::function<std::string()> text;
  int line;
  const char* message;
};

void PrintTo(const OverLimit& c, std::ostream* os) { *os << c.name; }

class ContentOverLimit : public ::testing::TestWithParam<OverLimit> {
 protected:
  // board() maps '#' to this template; without it a board could fail for another reason than its
  // size.
  ContentOverLimit() {
    eng::add_templates(R"({"format": 1, "templates": [{"name": "wall"}]})", "walls.json", world);
  }
  eng::World world;
};

TEST_P(ContentOverLimit, FailsWithFileLineAndTheLimit) {
  const OverLimit& c = GetParam();
  try {
    eng::build_objects(c.text(), "big.json", world);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "big.json");
    EXPECT_EQ(e.line(), c.line);
    EXPECT_EQ(e.message(), c.message);
  }
}

// Several rows go just one past a bound: 10000 pieces and a last one make 10001 values, a key has
// 4097 bytes, a row 257 characters. Others clear one limit to reach the next: 10000 rows still fit
// a list, so the board's own limit of 256 answers, and 100000 is an allowed number but too far as
// a position.
const OverLimit kOverLimits[] = {
    {"deep_arrays", [] { return scene(repeated("[", 370000) + repeated("]", 370000)); }, 1,
     "arrays and objects are nested deeper than 64 levels"},
    {"deep_children_in_json", [] { return nested_children(13000); }, 1,
     "arrays and objects are nested deeper than 64 levels"},
    {"deep_children", [] { return nested_children(25); }, 1,
     "objects are nested deeper than 24 levels of children and includes"},
    {"long_list", [] { return scene(repeated(R"({"name": "a"}, )", 10000) + R"({"name": "a"})"); },
     1, "an array on line 1 holds more than 10000 values"},
    {"long_string", [] { return scene(R"({"name": ")" + std::string(5000, 'a') + "\"}"); }, 1,
     "a string of 5000 bytes is longer than 4096"},
    {"long_key", [] { return scene("{\"" + std::string(4097, 'k') + R"(": 1})"); }, 1,
     "a key of 4097 bytes is longer than 4096"},
    {"huge_float", [] { return far_object("1e39"); }, 1,
     "the number 1e39 is out of range (at most 1000000000 either way)"},
    {"infinite_float", [] { return far_object("1e400"); }, 1, "number overflow parsing '1e400'"},
    {"huge_integer", [] { return far_object("\n-9223372036854775808"); }, 2,
     "the number -9223372036854775808 is out of range (at most 1000000000 either way)"},
    {"huge_unsigned", [] { return far_object("18446744073709551615"); }, 1,
     "the number 18446744073709551615 is out of range (at most 1000000000 either way)"},
    {"far_object", [] { return far_object("100000"); }, 1,
     "position 100000 is farther than 4096 from its parent"},
    {"tall_board", [] { return board(300, 4); }, 1, "the board has 300 rows, more than 256"},
    {"wide_board", [] { return board(2, 257); }, 1,
     "board row 1 is 257 characters wide, more than 256"},
    {"huge_board", [] { return board(10000, 1000); }, 1, "the board has 10000 rows, more than 256"},
};

INSTANTIATE_TEST_SUITE_P(Limits, ContentOverLimit, ::testing::ValuesIn(kOverLimits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentLimits, CopiesOfTemplatesCountTheirChildrenToo) {
  eng::World world;
  // Writes a template whose leaf is `levels` below its root; `leaf` may be a copy of another
  // template, whose depth then adds on.
  const auto template_of = [](const std::string& name, const std::string& leaf, size_t levels) {
    return R"({"format": 1, "templates": [{"name": ")" + name + R"(", "children": [)" +
           repeated(R"({"name": "a", "children": [)", levels - 1) + leaf +
           repeated("]}", levels - 1) + "]}]}";
  };
  eng::add_templates(template_of("tall", R"({"name": "leaf"})", 20), "tall.json", world);
  // Each file keeps within the bound; built on one another they would not.
  try {
    // 10 levels and the 20 of "tall" make 30, past 24.
    eng::add_templates(template_of("taller", R"({"template": "tall"})", 10), "taller.json", world);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "taller.json");
    EXPECT_EQ(e.line(), 1);
    EXPECT_EQ(e.message(),
              "objects are nested deeper than 24 levels of children and includes with the copy of "
              "'tall'");
  }
  // 4 + 20 is exactly 24, which is still allowed.
  EXPECT_NO_THROW(eng::add_templates(template_of("tall_enough", R"({"template": "tall"})", 4),
                                     "tall_enough.json", world));
}

TEST(ContentLimits, ValuesUpToEachLimitLoad) {
  eng::World world;
  eng::add_templates(R"({"format": 1, "templates": [{"name": "wall"}]})", "walls.json", world);
  // The file's object is the first level.
  const size_t arrays = eng::kMaxContentNesting - 1;
  EXPECT_NO_THROW(eng::parse_content(
      R"({"a": )" + repeated("[", arrays) + repeated("]", arrays) + "}", "deep.json"));
  EXPECT_NO_THROW(eng::build_objects(nested_children(eng::kMaxObjectNesting), "deep.json", world));
  EXPECT_NO_THROW(eng::build_objects(far_object("-4096"), "far.json", world));
  // With no board_parent each wall is a root, so the count is the full square of the side.
  EXPECT_EQ(
      eng::build_objects(board(eng::kMaxBoardSide, eng::kMaxBoardSide), "board.json", world).size(),
      static_cast<size_t>(eng::kMaxBoardSide * eng::kMaxBoardSide));
}

// In play the level is loaded by the world: the fault stops the frame that
// loads it with the same error, rather than the stack.
TEST(ContentLimits, ALevelPastALimitStopsTheLoadingFrameWithItsError) {
  eng::test_support::ScratchDir dir;
  std::filesystem::create_directories(dir.path("levels"));
  ASSERT_TRUE(eng::write_file_atomic(dir.path("levels/deep.json"), nested_children(13000)));
  ASSERT_TRUE(eng::write_file_atomic(dir.path("levels/arrays.json"),
                                     scene(repeated("[", 370000) + repeated("]", 370000))));
  for (const char* level : {"deep", "arrays"}) {
    // A new world for each level, so the second does not depend on what the first error left
    // behind.
    eng::World world;
    world.set_scene_source(std::make_unique<eng::ContentLibrary>(dir.root().string()));
    // Succeeds for a faulty level as well: the content is parsed during step, where the error
    // comes out.
    ASSERT_TRUE(world.load_scene_additive(level));
    try {
      world.step(0.02f);
      FAIL() << "no error for " << level;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), dir.path(std::string("levels/") + level + ".json"));
      EXPECT_EQ(e.message(), "arrays and objects are nested deeper than 64 levels");
    }
  }
}

}  // namespace

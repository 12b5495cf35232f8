// Levels drawn as a board of characters: where each copy lands, how cells
// take ids and fields, and the complaint for each kind of bad board.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content_loader.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace {

using eng::ContentError;
using eng::Object;
using eng::Vec3;
using eng::World;

// Builds small levels drawn as text and checks the objects that come out: their order, positions,
// fields and references. The fixture registers the Crate component and adds three templates, then
// its build helper passes a text through eng::build_objects and gives the roots to the fixture's
// world. Crate carries a number and a reference, enough to tell a copy with changed fields from a
// plain one and to see ids resolve across the board. Faulty boards come from a table, and the
// ContentError each one throws is compared by file, line and message.
class Crate : public eng::Behaviour<Crate> {
 public:
  int weight = 1;
  eng::Ref<Object> partner;
  static void reflect(eng::Reflector<Crate>& r) {
    r.field("weight", &Crate::weight).field("partner", &Crate::partner);
  }
};

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
    // Has to come before add_templates: the crate template names this component type, and an
    // unknown type is an error. The template's weight of 5 differs from the member's default of 1,
    // so a test can see that the template's value was applied.
    world.types().add<Crate>("crate");
    eng::add_templates(R"({"format": 1, "templates": [
      {"name": "wall"},
      {"name": "floor"},
      {"name": "crate", "components": [{"type": "crate", "fields": {"weight": 5}}],
       "children": [{"name": "mesh"}]}]})",
                       "templates.json", world);
  }

  // The world takes ownership of the roots, adopted with no parent in the order build_objects
  // returns them; the pointers handed back are borrowed and good only while the world keeps the
  // objects.
  std::vector<Object*> build(const std::string& text) {
    std::vector<Object*> out;
    for (auto& root : eng::build_objects(text, "lvl.json", world))
      out.push_back(world.adopt(std::move(root), nullptr));
    return out;
  }

  World world;
};

// The names and positions of a parent's children, in order.
std::vector<std::pair<std::string, Vec3>> layout(const Object& parent) {
  std::vector<std::pair<std::string, Vec3>> out;
  // Local positions leave out the parent's own offset, so they show the bare cell coordinates.
  for (size_t i = 0; i < parent.child_count(); ++i)
    out.emplace_back(parent.child(i)->name(), parent.child(i)->local_position());
  return out;
}

TEST_F(BoardTest, PutsEachCharacterAtItsCellUnderTheParent) {
  // Columns give x, and z counts up from the last row: in three rows the top one is z 2 and the
  // bottom one z 0. Both '.' and a space leave a cell empty.
  auto roots = build(R"({"format": 1,
    "objects": [{"name": "lvl", "id": "root", "position": [10, 0, 0],
                 "children": [{"name": "script"}]}],
    "board_parent": "root",
    "legend": {"#": "wall", "B": "crate"},
    "board": ["#.#",
              " B ",
              "#.."]})");
  ASSERT_EQ(roots.size(), 1u);
  using L = std::vector<std::pair<std::string, Vec3>>;
  // The parent's own child stays first; the copies follow from the top row down, left to right.
  EXPECT_EQ(layout(*roots[0]), (L{{"script", {0, 0, 0}},
                                  {"wall", {0, 0, 2}},
                                  {"wall", {2, 0, 2}},
                                  {"crate", {1, 0, 1}},
                                  {"wall", {0, 0, 0}}}));
  // A copy of the template, children and fields included, moving with the parent.
  Object* crate = roots[0]->child(3);
  EXPECT_EQ(crate->get_component<Crate>()->weight, 5);
  EXPECT_NE(crate->find_child("mesh"), nullptr);
  // The parent stands at x 10 and the crate in column 1, hence 11.
  EXPECT_EQ(crate->position(), Vec3(11, 0, 1));
}

TEST_F(BoardTest, WithoutAParentTheCopiesAreRootsAfterTheObjects) {
  auto roots = build(R"({"format": 1, "objects": [{"name": "first"}],
    "legend": {"#": "wall"}, "board": ["##"]})");
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0]->name(), "first");
  EXPECT_EQ(roots[2]->local_position(), Vec3(1, 0, 0));
}

TEST_F(BoardTest, StacksGoBottomFirstAndCellEntriesPickTheirCopy) {
  // The id "heavy" is given by a cell but used by an object outside the board, and the other crate
  // points back at that object, so references can be resolved only once both objects and copies
  // exist.
  auto roots = build(R"({"format": 1,
    "objects": [{"name": "lvl", "id": "root",
                 "components": [{"type": "crate", "fields": {"partner": {"ref": "heavy"}}}]}],
    "board_parent": "root",
    "legend": {"c": ["floor", "crate"], "x": "crate"},
    "board": ["cx"],
    "cells": {"0,0": {"template": "crate", "id": "heavy", "name": "heavy_crate",
                      "components": [{"type": "crate", "fields": {"weight": 9}}]},
              "1,0": [{"components": [{"type": "crate", "fields": {"partner": {"ref": "root"}}}]}]}})");
  Object& root = *roots[0];
  using L = std::vector<std::pair<std::string, Vec3>>;
  EXPECT_EQ(layout(root), (L{{"floor", {0, 0, 0}}, {"heavy_crate", {0, 0, 0}}, {"crate", {1, 0, 0}}}));
  // The cell's 9 replaces the template's 5; "template" in the entry chose the crate over the floor
  // in the same stack.
  EXPECT_EQ(root.child(1)->get_component<Crate>()->weight, 9);
  EXPECT_EQ(root.child(2)->get_component<Crate>()->weight, 5);  // only its own cell changed
  EXPECT_EQ(root.get_component<Crate>()->partner.get(), root.child(1));
  EXPECT_EQ(root.child(2)->get_component<Crate>()->partner.get(), &root);
}

TEST_F(BoardTest, ALegendObjectEntryIsCopiedToEveryCell) {
  auto roots = build(R"({"format": 1,
    "legend": {"h": {"template": "crate", "name": "heavy",
                     "components": [{"type": "crate", "fields": {"weight": 7}}]},
               "m": {"name": "marker", "children": [{"name": "flag"}]}},
    "board": ["hmh"]})");
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0]->name(), "heavy");
  EXPECT_EQ(roots[2]->get_component<Crate>()->weight, 7);
  // The two copies of one legend entry must not share a component, or a change to one would show
  // in the other.
  EXPECT_NE(roots[0]->get_component<Crate>(), roots[2]->get_component<Crate>());
  EXPECT_NE(roots[1]->find_child("flag"), nullptr);
}

struct BadBoard {
  const char* name;
  const char* text;
  int line;
  const char* message;
};

// Googletest finds this by argument-dependent lookup and prints the case name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const BadBoard& c, std::ostream* os) { *os << c.name; }

// BoardTest is already a Test, so the parameter comes in through WithParamInterface rather than
// TestWithParam, which would bring in a second Test base.
class BadBoardContent : public BoardTest, public ::testing::WithParamInterface<BadBoard> {};

TEST_P(BadBoardContent, NamesFileLineAndFault) {
  const BadBoard& c = GetParam();
  try {
    eng::build_objects(c.text, "lvl.json", world);
    // Reached only when the build accepts a faulty board; FAIL ends the test there.
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "lvl.json");
    EXPECT_EQ(e.line(), c.line);
    EXPECT_EQ(e.message(), c.message);
  }
}

// Each text starts on line 1 right after R"(.
const BadBoard kBadBoards[] = {
    {"unknown_character", R"({"format": 1, "legend": {"#": "wall"},
  "board": ["##",
            "#?"]})",
     3, "board character '?' at 1,0 is not in the legend"},
    {"ragged_rows", R"({"format": 1, "legend": {"#": "wall"},
  "board": ["###",
            "##",
            "###"]})",
     3, "board row 2 is 2 characters wide, the first row 3"},
    {"unknown_template", R"({"format": 1, "legend": {
  "#": "wal"}, "board": ["#"]})",
     2, "unknown template 'wal'"},
    {"unknown_template_unused", R"({"format": 1, "legend": {"#": "wall",
  "c": ["floor", {"template": "coin"}]}, "board": ["#"]})",
     2, "unknown template 'coin'"},
    {"legend_key_too_long", R"({"format": 1, "legend": {
  "##": "wall"}, "board": ["#"]})",
     2, "a legend key is one character, got '##'"},
    {"legend_empty_cell", R"({"format": 1, "legend": {
  ".": "floor"}, "board": ["."]})",
     2, "'.' is an empty cell and cannot be in the legend"},
    {"legend_list_empty", R"({"format": 1, "legend": {
  "#": []}, "board": ["#"]})",
     2, "legend entry '#' lists nothing"},
    {"legend_wrong_kind", R"({"format": 1, "legend": {
  "#": 3}, "board": ["#"]})",
     2, "expected a template name, an object or a list of them, got an integer"},
    {"legend_id", R"({"format": 1, "legend": {"#": {"template": "crate",
  "components": [{"type": "crate", "id": "c"}]}}, "board": ["#"]})",
     2,
     "a legend entry is copied to every cell it stands on, so it cannot carry an \"id\"; give the "
     "cell one under \"cells\""},
    {"legend_position", R"({"format": 1, "legend": {"#": {"template": "wall",
  "position": [1, 0, 1]}}, "board": ["#"]})",
     2, "the board places its objects, so a legend entry has no \"position\""},
    {"row_not_a_string", R"({"format": 1, "legend": {"#": "wall"},
  "board": [["#"]]})",
     2, "expected a row of board characters, got a list"},
    {"cell_off_board", R"({"format": 1, "legend": {"#": "wall"}, "board": ["##"],
  "cells": {"2,0": {}}})",
     2, "cell 2,0 is off the board (2 by 1)"},
    {"cell_empty", R"({"format": 1, "legend": {"#": "wall"}, "board": ["#."],
  "cells": {"1,0": {}}})",
     2, "cell 1,0 is empty on the board; put the object under \"objects\""},
    {"cell_key", R"({"format": 1, "legend": {"#": "wall"}, "board": ["#"],
  "cells": {"0;0": {}}})",
     2, "a cell is written \"x,z\", got '0;0'"},
    {"cell_stack_ambiguous", R"({"format": 1, "legend": {"c": ["floor", "crate"]}, "board": ["c"],
  "cells": {"0,0": {"id": "x"}}})",
     2, "cell 0,0 holds 2 objects: name the one meant with \"template\""},
    {"cell_no_such_copy", R"({"format": 1, "legend": {"c": ["floor", "crate"]}, "board": ["c"],
  "cells": {"0,0": [{"template": "crate"},
                    {"template": "crate"}]}})",
     3, "cell 0,0 holds no further copy of 'crate'"},
    {"cell_position", R"({"format": 1, "legend": {"#": "wall"}, "board": ["#"],
  "cells": {"0,0": {
    "position": [0, 0, 0]}}})",
     3, "the board places its objects, so a cell entry has no \"position\""},
    {"cell_field_unknown", R"({"format": 1, "legend": {"c": "crate"}, "board": ["c"],
  "cells": {"0,0": {"components": [{"type": "crate", "fields": {
    "wieght": 2}}]}}})",
     3, "unknown field 'wieght' of 'crate'"},
    {"legend_without_board", R"({"format": 1,
  "legend": {"#": "wall"}})",
     2, "\"legend\" belongs to a \"board\", and there is none"},
    {"parent_unknown", R"({"format": 1, "legend": {"#": "wall"}, "board": ["#"],
  "board_parent": "root"})",
     2, "board_parent: unknown id 'root'"},
    {"parent_is_component", R"({"format": 1,
  "objects": [{"name": "lvl", "components": [{"type": "crate", "id": "root"}]}],
  "legend": {"#": "wall"}, "board": ["#"], "board_parent": "root"})",
     3, "board_parent: 'root' is a component, not an object"},
    {"duplicate_cell_id", R"({"format": 1, "objects": [{"name": "a", "id": "x"}],
  "legend": {"#": "wall"}, "board": ["#"],
  "cells": {"0,0": {"id": "x"}}})",
     3, "duplicate id 'x' (first on line 1)"},
};

// The case name becomes the end of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Board, BadBoardContent, ::testing::ValuesIn(kBadBoards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, TemplateFilesHaveNoBoard) {
  try {
    // The same key is valid in a scene file, so the check depends on which reader is called.
    eng::add_templates(R"({"format": 1, "templates": [],
      "board": ["#"]})",
                       "t.json", world);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(e.message(), "unknown top-level key 'board'");
  }
}

}  // namespace

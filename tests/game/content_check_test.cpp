// The content check: bad files fail with their file and line, and every name
// the code reaches is looked for where the game looks for it.

#include "game/content_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/content_loader.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/content_names.h"
#include "game/core/G.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/progress/color_theme.h"
#include "game/game_types.h"
#include "game/progress/color_theme.h"
#include "tests/engine/scratch_dir.h"

namespace {

using grimstep::check_content;
using grimstep::ContentKind;
using grimstep::ContentName;
using grimstep::G;

// A main scene whose game manager provides one name of each kind.
constexpr const char* kMainScene = R"({ "format": 1, "objects": [
  { "name": "GAME", "components": [
      { "type": "G", "id": "g", "fields": {
          "effects_pool": { "ref": "pool" },
          "audio": { "Asource": [ { "ref": "channel" } ] },
          "curves": { "phase_go": [ [0, 0], [1, 1] ] },
          "shares": { "GAME": { "ref": "g" }, "ed": { "ref": "ed" } } } },
      { "type": "_editor", "id": "ed", "fields": { "objects": [ { "template": "box" } ] } },
      { "type": "sound_clips", "fields": { "clips": [ { "name": "click", "length": 0.2 } ] } } ],
    "children": [
      { "name": "effects_pool", "id": "pool", "children": [
          { "name": "bang", "components": [ { "type": "ParticleEmitter" } ] } ] },
      { "name": "channel", "id": "channel", "components": [ { "type": "AudioSource" } ] } ] },
  { "name": "nui_groups", "children": [
      { "name": "main_menu", "active": false,
        "components": [ { "type": "nui_group", "fields": { "nui_elements": [ { "ref": "menu_panel" } ] } } ],
        "children": [ { "name": "menu_panel", "id": "menu_panel" } ] } ] },
  { "name": "LOC", "components": [ { "type": "localization", "fields": { "all": ["one.txt"] } } ] } ] })";

// The main scene with another list of language tables.
std::string with_tables(const std::string& list) {
  // The list to replace must stand in kMainScene letter for letter. If the scene's spelling
  // changes, find returns npos and replace throws std::out_of_range, so the two have to be edited
  // together.
  std::string text = kMainScene;
  const std::string tables = R"(["one.txt"])";
  return text.replace(text.find(tables), tables.size(), list);
}

// A level whose root holds the hero and then `more` (JSON objects, each
// with a leading comma).
std::string level_with(const std::string& more, const std::string& script_fields = "{}") {
  return R"({ "format": 1, "objects": [ { "name": "lvl", "components": [ { "type": "level", "fields": )" +
         script_fields + R"( } ], "children": [
    { "name": "hero", "components": [ { "type": "obj" }, { "type": "hero" } ] })" +
         more + " ] } ] }";
}

// The three templates differ on purpose. "box" has an obj and is in the main scene's editor list,
// "wall" has neither, and "exit" carries its kind on a child's Fobj. So "wall" can be asked for
// both as a template and as a kind, and lacks something different each time.
constexpr const char* kTemplates = R"({ "format": 1, "templates": [
  { "name": "box", "components": [ { "type": "obj", "fields": { "name": "box" } } ] },
  { "name": "wall" },
  { "name": "exit", "children": [
      { "name": "marker", "components": [ { "type": "Fobj", "fields": { "name": "evacuation_point" } } ] } ] } ] })";

// Sets up a small content folder that passes the check, which a test then damages in one place
// before running the check again. The members are public because the damage functions of the
// Refused table work on the fixture from outside the class.
class ContentCheckTest : public ::testing::Test {
 public:
  // The folders come first, since an ofstream creates none and write would leave no file behind
  // without saying so.
  void SetUp() override {
    std::filesystem::create_directories(dir.path("scenes"));
    std::filesystem::create_directories(dir.path("levels"));
    std::filesystem::create_directories(dir.path("templates"));
    write("scenes/main.json", kMainScene);
    write("templates/objects.json", kTemplates);
    write("levels/lvl_1.json", level_with(""));
    std::filesystem::create_directories(dir.path("lang"));
    write("lang/one.txt", "systemLanguage;English\nhi;Hello\n");
  }
  // Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
  // the text is on disk before a following check reads it.
  void write(const std::string& file, const std::string& text) { std::ofstream(dir.path(file)) << text; }
  // Looks for the given names instead of the game's own list. An empty list leaves just the faults
  // of the files themselves to be reported.
  int check(const std::vector<ContentName>& names) {
    // The old report is emptied first, so the lines belong to the latest check alone.
    report.str("");
    return check_content(dir.root().string(), names, report);
  }
  // getline drops the line feeds and yields no extra empty line after the last one, so the size of
  // the result is the number of lines reported and tests can compare the whole list.
  std::vector<std::string> report_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(report.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  eng::test_support::ScratchDir dir;
  std::ostringstream report;
};

// "box" passes both as a template and as a kind, and "hole" passes as a kind to come precisely
// because no template here has it yet. All eight entries count towards the total in the closing
// line.
TEST_F(ContentCheckTest, ProvidedNamesOfEveryKindPass) {
  const std::vector<ContentName> names = {
      {ContentKind::sound, "click"},
      {ContentKind::effect, "bang"},
      {ContentKind::template_object, "box"},
      {ContentKind::curve, "phase_go"},
      {ContentKind::ui_group, "main_menu"},
      {ContentKind::object_kind, "box"},
      {ContentKind::object_kind, "evacuation_point"},  // a child's Fobj
      {ContentKind::kind_to_come, "hole"}};
  EXPECT_EQ(check(names), 0) << report.str();
  EXPECT_EQ(report_lines(),
            (std::vector<std::string>{"content check passed: 8 content names found"}));
}

// Pairs of names tell apart the ways to be missing: "wall" is a template outside the editor's list
// while "crate" is no template at all, and "phase_veloc" is a curve the game manager knows but
// this scene leaves unset while "no_such_curve" is unknown to it.
TEST_F(ContentCheckTest, ListsEveryMissingNameWithWhatItLacks) {
  const std::vector<ContentName> names = {
      {ContentKind::sound, "click"},           {ContentKind::sound, "bang"},
      {ContentKind::effect, "dust"},           {ContentKind::template_object, "wall"},
      {ContentKind::template_object, "crate"}, {ContentKind::curve, "phase_veloc"},
      {ContentKind::curve, "no_such_curve"},   {ContentKind::ui_group, "pause"},
      {ContentKind::object_kind, "wall"},      {ContentKind::kind_to_come, "box"},
  };
  // The result is a status and not a count: nine names are missing and it is still 1. Of the ten
  // names just the sound "click" is found, which gives the "9 of 10" of the last line.
  EXPECT_EQ(check(names), 1);
  EXPECT_EQ(report_lines(),
            (std::vector<std::string>{
                "missing sound \"bang\": no clip",
                "missing effect \"dust\": no emitter under the effect pool",
                "missing template \"wall\": not in the editor's object list",
                "missing template \"crate\": no template",
                "missing curve \"phase_veloc\": no curve of the game manager",
                "missing curve \"no_such_curve\": no curve of the game manager",
                "missing ui_group \"pause\": no screen group",
                "missing kind \"wall\": no template's obj or Fobj has it",
                "missing kind_to_come \"box\": template \"box\" has it now: list it as a kind",
                "9 of 10 content names missing",
            }));
}

// A screen group that code names, or that a button of the content shows,
// must have elements; an empty one that nothing can show is let be.
TEST_F(ContentCheckTest, AnEmptyScreenGroupThatCanBeShownFails) {
  // Four groups are added beside main_menu. "pause" is empty and named by the code's list, "later"
  // is empty and shown by a button, "unused" is empty and shown by nothing, and "opener" holds
  // that button.
  std::string scene = kMainScene;
  const std::string groups = R"({ "name": "nui_groups", "children": [)";
  // The matched opening text is put back in front of the new groups, so they become the first
  // children of nui_groups and main_menu still follows them.
  scene.replace(scene.find(groups), groups.size(), groups + R"(
      { "name": "pause", "components": [ { "type": "nui_group" } ] },
      { "name": "later", "components": [ { "type": "nui_group" } ] },
      { "name": "unused", "components": [ { "type": "nui_group" } ] },
      { "name": "opener", "components": [ { "type": "nui_group", "fields": {
          "nui_elements": [ { "ref": "opener_button" } ] } } ],
        "children": [ { "name": "opener_button", "id": "opener_button", "components": [ { "type": "Button",
          "fields": { "on_click": [ { "target": { "ref": "nui" }, "method": "delay_show_group", "arg": "later" } ] } } ] } ] },)");
  // Replacing zero characters inserts the text in front of LOC. The nui component has to be there
  // because the button's on_click refers to it by the id "nui".
  scene.replace(scene.find(R"({ "name": "LOC")"), 0, R"({ "name": "UI", "components": [ { "type": "nui", "id": "nui" } ] },
  )");
  write("scenes/main.json", scene);
  // Both names exist as groups, so no line about missing names is expected, just the two about
  // empty groups. main_menu has an element and "unused" cannot be reached, so neither may appear.
  EXPECT_EQ(check({{ContentKind::ui_group, "main_menu"}, {ContentKind::ui_group, "pause"}}), 1);
  EXPECT_EQ(report_lines(), (std::vector<std::string>{
                                "screen group \"pause\" has no elements: showing it leaves a blank screen",
                                "screen group \"later\" has no elements: showing it leaves a blank screen"}));
}

TEST_F(ContentCheckTest, MainSceneWithoutGameManagerProvidesNoSounds) {
  // The group here is a root object and not a child of nui_groups, yet it must still be found: of
  // the two names just the sound is missing. The check has to go on to the names after reporting
  // that the manager is absent.
  write("scenes/main.json", R"({ "format": 1, "objects": [ { "name": "main_menu", "components": [ { "type": "nui_group" } ] } ] })");
  EXPECT_EQ(check({{ContentKind::sound, "click"}, {ContentKind::ui_group, "main_menu"}}), 1);
  EXPECT_EQ(report_lines(), (std::vector<std::string>{"the main scene has no game manager (G)",
                                                      "missing sound \"click\": no clip",
                                                      "1 of 2 content names missing"}));
}

TEST_F(ContentCheckTest, BadFilesFailWithTheirFileAndLine) {
  write("levels/lvl_1.json", "{ \"format\": 1, \"objects\": [\n  { \"name\": \"a\",\n    \"components\": [ { \"type\": \"no_such_type\" } ] } ] }");
  write("levels/lvl_2.json", "{ \"format\": 1, \"objects\": [ { \"name\": \"b\", \"template\": \"no_such_template\" } ] }");
  EXPECT_EQ(check({}), 1);
  const auto lines = report_lines();
  // An ASSERT, because both lines are indexed below and a shorter report would be read past its
  // end.
  ASSERT_EQ(lines.size(), 2u) << report.str();  // every bad file is named, not just the first
  EXPECT_NE(lines[0].find("bad content: " + dir.path("levels/lvl_1.json") + ":3:"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(dir.path("levels/lvl_2.json") + ":1:"), std::string::npos) << lines[1];
}

TEST_F(ContentCheckTest, BadTemplateFileStopsTheCheck) {
  // "box" is already in objects.json, and the expected message blames props.json, so objects.json
  // has to be loaded before it.
  write("templates/props.json", "{ \"format\": 1, \"templates\": [ { \"name\": \"box\" } ] }");
  EXPECT_EQ(check({}), 1);
  EXPECT_NE(report.str().find(dir.path("templates/props.json") + ":1: template 'box' already exists"),
            std::string::npos)
      << report.str();
}

TEST_F(ContentCheckTest, MissingMainSceneFails) {
  // The folder itself stays, so it is the absent file that must be reported, as a line of the
  // report and a result of 1.
  std::filesystem::remove(dir.path("scenes/main.json"));
  EXPECT_EQ(check({}), 1);
  EXPECT_NE(report.str().find("missing scene \"main\""), std::string::npos);
}

// Content the game could not play, or that would take it down, is refused
// by the check with the file (and the line where there is one).
struct Refused {
  // Becomes part of the test's name, so it may hold letters, digits and underscores and must
  // differ from the other rows' names.
  const char* name;
  // Runs after SetUp, on a folder that would pass, so the row's own change is what brings about
  // the report.
  std::function<void(ContentCheckTest&)> damage;
  const char* report;  // a line of the report; "{dir}" stands for the content folder
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refused.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

// Inherits the good folder from ContentCheckTest and adds the parameter, which keeps the table's
// cases in a suite apart from the plain tests.
class RefusedContent : public ContentCheckTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedContent, FailsTheCheckWithTheFault) {
  const Refused& c = GetParam();
  c.damage(*this);
  EXPECT_EQ(check({}), 1);
  std::string want = c.report;
  // Just the first "{dir}" is filled in, so a row may use it once; 5 is its length. The folder is
  // known only at run time, which is why the table cannot hold the path itself.
  if (const size_t at = want.find("{dir}"); at != std::string::npos)
    want.replace(at, 5, dir.root().string());
  const auto lines = report_lines();
  // The wanted text must equal a whole line, but other lines may stand beside it, since one
  // damaged file can give rise to more than one complaint.
  EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << report.str();
}

std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// An object with the grid component at (x, 0, z), as a child entry.
std::string grid_object(const std::string& x, const std::string& z) {
  // The coordinates are taken as text so that a number reaches the file exactly as spelled: "1e39"
  // could not be held by a float on the way. The entry begins with a comma because level_with puts
  // it after the hero.
  return R"(, { "name": "wall", "position": [)" + x + ", 0, " + z +
         R"(], "components": [ { "type": "obj" } ] })";
}

const Refused kRefused[] = {
    {"far_object",
     [](auto& t) { t.write("levels/lvl_2.json", level_with(grid_object("100000", "100000"))); },
     "bad content: {dir}/levels/lvl_2.json:2: position 100000 is farther than 4096 from its "
     "parent"},
    {"spread_objects",
     [](auto& t) {
       // Both objects are within 4096 of their parent, so the distance rule lets them through and
       // the spread has to catch them: from -3000 to 3000 is 6001 cells, and from 0 to 2 is 3.
       t.write("levels/lvl_2.json",
               level_with(grid_object("3000", "0") + grid_object("-3000", "2")));
     },
     "bad content: {dir}/levels/lvl_2.json:0: the level spreads its objects over 6001 by 3 cells, "
     "more than 256 by "
     "256"},
    {"huge_board",
     [](auto& t) {
       const std::string row = "\"" + std::string(300, '#') + "\"";
       t.write("levels/lvl_2.json", R"({"format": 1, "legend": {"#": "wall"}, "board": [)" +
                                        repeated(row + ",", 299) + row + "]}");
     },
     "bad content: {dir}/levels/lvl_2.json:1: the board has 300 rows, more than 256"},
    {"huge_number",
     [](auto& t) { t.write("levels/lvl_2.json", level_with(grid_object("1e39", "1e39"))); },
     "bad content: {dir}/levels/lvl_2.json:2: the number 1e39 is out of range (at most 1000000000 "
     "either way)"},
    {"deep_children",
     [](auto& t) {
       // Each piece opens an object and an array, so 13000 of them nest about 26000 deep against a
       // limit of 64. The brackets balance, which leaves the depth as the fault, and the reader
       // must refuse it before such nesting can use up the stack.
       t.write("levels/lvl_2.json",
               level_with(", " + repeated(R"({"name": "a", "children": [)", 13000) +
                          repeated("]}", 13000)));
     },
     "bad content: {dir}/levels/lvl_2.json:2: arrays and objects are nested deeper than 64 levels"},
    {"deep_arrays",
     [](auto& t) {
       // One bracket and 370000 more are opened and 370001 closed, so the arrays balance and it is
       // the depth that must be refused.
       t.write("levels/lvl_2.json", "[" + repeated("[", 370000) + repeated("]", 370001));
     },
     "bad content: {dir}/levels/lvl_2.json:1: arrays and objects are nested deeper than 64 levels"},
    {"no_level_component",
     [](auto& t) {
       t.write("levels/lvl_2.json", R"({ "format": 1, "objects": [ { "name": "lvl" } ] })");
     },
     "bad content: {dir}/levels/lvl_2.json:0: no object has the level component"},
    {"no_hero",
     [](auto& t) {
       // The same level without the hero, and without the is_daily field that would excuse it.
       t.write(
           "levels/lvl_2.json",
           R"({ "format": 1, "objects": [ { "name": "lvl", "components": [ { "type": "level" } ] } ] })");
     },
     "bad content: {dir}/levels/lvl_2.json:0: the level has no hero"},
    {"missing_first_level",
     [](auto& t) { std::filesystem::remove(t.dir.path("levels/lvl_1.json")); },
     "missing level \"lvl_1\" in {dir}/levels: a first start goes there"},
    {"missing_table", [](auto& t) { std::filesystem::remove(t.dir.path("lang/one.txt")); },
     "missing language table {dir}/lang/one.txt"},
    {"empty_table", [](auto& t) { t.write("lang/one.txt", "\n\n"); },
     "bad content: {dir}/lang/one.txt:0: the language table is empty"},
    {"garbage_table",
     [](auto& t) { t.write("lang/one.txt", std::string("hi;Hello\n\x8f\xff;\x01\x02", 14)); },
     "bad content: {dir}/lang/one.txt:2: the text is not UTF-8"},
    {"control_character", [](auto& t) { t.write("lang/one.txt", std::string("hi;Hel\0lo\n", 10)); },
     "bad content: {dir}/lang/one.txt:1: a control character 0 is in the line"},
    {"carriage_return", [](auto& t) { t.write("lang/one.txt", "hi;Hello\r\n"); },
     "bad content: {dir}/lang/one.txt:1: a carriage return is in the line (save the table with "
     "line feeds only)"},
    {"line_without_semicolon", [](auto& t) { t.write("lang/one.txt", "hi;Hello\nbye Goodbye\n"); },
     "bad content: {dir}/lang/one.txt:2: a line is \"ID;text\", and this one has no ';'"},
    {"line_without_id", [](auto& t) { t.write("lang/one.txt", "hi;Hello\n;Goodbye\n"); },
     "bad content: {dir}/lang/one.txt:2: a line is \"ID;text\", and this one has no ID"},
    {"path_out_of_the_folder",
     [](auto& t) {
       // The good table stays in the list, so the second name is the one at fault. It must be
       // refused for its form, as a path instead of a plain file name, and not reported as a table
       // that cannot be found.
       t.write("scenes/main.json", with_tables(R"(["one.txt", "../../../../etc/passwd"])"));
     },
     "bad language table name \"../../../../etc/passwd\": a table is named by its file name in "
     "{dir}/lang"},
    {"path_inside_the_folder",
     [](auto& t) { t.write("scenes/main.json", with_tables(R"(["lang/one.txt"])")); },
     "bad language table name \"lang/one.txt\": a table is named by its file name in {dir}/lang"},
    {"no_tables", [](auto& t) { t.write("scenes/main.json", with_tables("[]")); },
     "the language manager lists no language tables"},
};

// Each case is named after its row, so a failure shows which damage went unreported instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Content, RefusedContent, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentCheckTest, ADailyLevelMayGoWithoutAHeroAndAFullGridPasses) {
  // is_daily is what excuses the absent hero; without it this is the same file as the "no_hero"
  // row.
  write(
      "levels/daily.json",
      R"({ "format": 1, "objects": [ { "name": "lvl", "components": [ { "type": "level", "fields": { "is_daily": true } } ] } ] })");
  // Cells 0 to 255 make 256 each way, exactly the largest spread allowed. An off-by-one in the
  // limit would refuse this level.
  write("levels/lvl_2.json", level_with(grid_object("255", "0") + grid_object("0", "255")));
  EXPECT_EQ(check({}), 0) << report.str();
}

// Runs on the game's real content folder and passes no list, so the names looked for are the
// check's own. A failure prints the full report.
TEST(GameContent, ProvidesEveryNameTheCodeUses) {
  std::ostringstream report;
  EXPECT_EQ(check_content(GRIMSTEP_DATA_DIR, report), 0) << report.str();
}

// The moves sample their curve at 1 - phase: an object must leave its old
// cell (curve 1 at 1) and land on the new one (curve 0 at 0) without
// overshooting either.
// The game's main scene, loaded and created.
class GameContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the component types must be known before templates that use them are
    // read, and the templates must be loaded before the scene that names them is built.
    grimstep::register_game_types(world.types());
    eng::ContentLibrary content(GRIMSTEP_DATA_DIR);
    content.load_templates(world);
    // Each root is moved into the world with no parent, so it becomes a root object there and
    // find_first and find_all can reach it.
    for (auto& root : content.build_scene("main", world)) world.adopt(std::move(root), nullptr);
  }
  eng::World world;
};

TEST_F(GameContentTest, MoveCurvesRunFromOneAtOneToZeroAtZero) {
  const G* game = world.find_first<G>();
  ASSERT_NE(game, nullptr);
  // The names are kept beside pointers to the curves so that SCOPED_TRACE can tell which of the
  // three failed.
  const std::pair<const char*, const eng::Curve*> moves[] = {{"phase_go", &game->curves.phase_go},
                                                             {"phase_go_ene", &game->curves.phase_go_ene},
                                                             {"phase_veloc", &game->curves.phase_veloc}};
  for (const auto& [name, curve] : moves) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(curve->evaluate(0), 0, 1e-6f);
    EXPECT_NEAR(curve->evaluate(1), 1, 1e-6f);
    // Starting at 0 makes the first sample check the lower bound too. The curve may stay level but
    // not fall: 0.40 followed by 0.39 fails, as the object would be seen to step back during its
    // move.
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
      const float v = curve->evaluate(static_cast<float>(i) / 100);
      EXPECT_GE(v, last - 1e-6f) << "at " << i / 100.0;
      EXPECT_LE(v, 1 + 1e-6f) << "at " << i / 100.0;
      last = v;
    }
  }
}

TEST_F(GameContentTest, ThemesNameWeatherEffectsAndClipsThatExist) {
  const G* game = world.find_first<G>();
  ASSERT_NE(game, nullptr);
  // An ASSERT, because the loop below looks for the effects through this reference.
  ASSERT_TRUE(game->weatherFX);
  const auto themes = world.find_all<grimstep::color_theme>(true);
  // Guards the loop: with no themes found it would check nothing and the test would pass.
  EXPECT_GE(themes.size(), 2u);
  for (const auto* theme : themes) {
    SCOPED_TRACE(theme->name());
    // An effect is named by text and looked up among the children of weatherFX, so renaming a
    // child there breaks the themes that use it.
    for (const std::string& effect : theme->weatherFXstring)
      EXPECT_NE(game->weatherFX->find_child(effect), nullptr) << effect;
    // An empty name means the theme has no ambient sound, so there is no clip to look for.
    if (!theme->ambient.empty()) {
      EXPECT_NE(world.audio().find(theme->ambient), nullptr) << theme->ambient;
    }
  }
}

// A hider's room is closed by walls and doors and entered through doors and
// breakable walls: their templates say so.
TEST_F(GameContentTest, WallsAndDoorsCarryTheirPartInAHidersRoom) {
  // One row holds a template's name and the values expected in its three room flags.
  struct RoomPart {
    const char* templ;
    bool bound, opening, opening_if_breakable;
  };
  // A wall bounds a room but is an opening only when breakable, a door is both at once, and the
  // box takes no part, which shows that the flags are not simply set everywhere.
  for (const RoomPart& want :
       {RoomPart{"wall", true, false, true}, RoomPart{"door", true, true, false},
        RoomPart{"box", false, false, false}}) {
    SCOPED_TRACE(want.templ);
    // The flags are read from the template itself, with no object made from it. An absent template
    // and one without an obj both end as null, so the ASSERT reports either before the flags are
    // read.
    const eng::Object* t = world.templates().find(want.templ);
    const grimstep::obj* o = t ? t->get_component<grimstep::obj>() : nullptr;
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->room_bound, want.bound);
    EXPECT_EQ(o->room_opening, want.opening);
    EXPECT_EQ(o->room_opening_if_breakable, want.opening_if_breakable);
  }
}

// The code addresses the hero's items by hero_item and finds them by their
// content names: the hero's slots and every pick-up must use those names.
TEST_F(GameContentTest, TheHeroAndThePickupsNameItemsAsTheCodeDoes) {
  const eng::Object* hero_template = world.templates().find("hero");
  const auto* h = hero_template ? hero_template->get_component<grimstep::hero>() : nullptr;
  ASSERT_NE(h, nullptr);
  // The slots are compared as optionals, so a slot without a known kind would differ from the
  // expected list instead of being skipped. Order and length count as well.
  std::vector<std::optional<grimstep::hero_item>> slots;
  for (const auto& it : h->items) slots.push_back(it.kind());
  EXPECT_EQ(slots, (std::vector<std::optional<grimstep::hero_item>>{grimstep::hero_item::shotgun,
                                                                    grimstep::hero_item::grenade,
                                                                    grimstep::hero_item::jetpack}))
      << "the HUD's slots in order";

  int pickups = 0;
  for (const std::string& name : world.templates().names()) {
    const auto* o = world.templates().find(name)->get_component<grimstep::obj>();
    // Templates that are not grid objects or give nothing when picked up are passed over, and so
    // do not add to the count.
    if (!o || o->pickup.item.empty()) continue;
    SCOPED_TRACE(name);
    ++pickups;
    const std::string& gift = o->pickup.item;
    // Health and coin are gifts without being hero items, so they are accepted by name; any other
    // gift must be an item the code knows.
    const auto which = grimstep::item_named(gift);
    EXPECT_TRUE(which || gift == grimstep::kind::health || gift == grimstep::kind::coin) << gift;
    if (!o->pickup.power_up.empty()) {
      // Must stop the test here, since the next line dereferences `which`. A coin with a power-up
      // would fail at this point.
      ASSERT_TRUE(which) << "a power-up belongs to an item";
      EXPECT_EQ(o->pickup.power_up, grimstep::power_up_name(*which));
    }
  }
  // One coin, one health, three items and three power-ups make 8. The count also catches a loop
  // that skipped everything, and it has to be raised when a pick-up template is added.
  EXPECT_EQ(pickups, 8) << "coin, health, three items and their power-ups";
}

}  // namespace

// The content check: bad files fail with their file and line, and every name
// the code reaches is looked for where the game looks for it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/content_loader.h"
#include "engine/world.h"
#include "game/content_check.h"
#include "game/content_names.h"
#include "game/core/G.h"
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
  { "name": "nui_groups", "children": [ { "name": "main_menu", "active": false, "components": [ { "type": "nui_group" } ] } ] } ] })";

constexpr const char* kTemplates = R"({ "format": 1, "templates": [ { "name": "box" }, { "name": "wall" } ] })";

class ContentCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path("scenes"));
    std::filesystem::create_directories(dir.path("levels"));
    std::filesystem::create_directories(dir.path("templates"));
    write("scenes/main.json", kMainScene);
    write("templates/objects.json", kTemplates);
  }
  void write(const std::string& file, const std::string& text) { std::ofstream(dir.path(file)) << text; }
  int check(const std::vector<ContentName>& names) {
    report.str("");
    return check_content(dir.root().string(), names, report);
  }
  std::vector<std::string> report_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(report.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  eng::test_support::ScratchDir dir;
  std::ostringstream report;
};

TEST_F(ContentCheckTest, ProvidedNamesOfEveryKindPass) {
  const std::vector<ContentName> names = {{ContentKind::sound, "click"},
                                          {ContentKind::effect, "bang"},
                                          {ContentKind::template_object, "box"},
                                          {ContentKind::curve, "phase_go"},
                                          {ContentKind::ui_group, "main_menu"}};
  EXPECT_EQ(check(names), 0) << report.str();
  EXPECT_EQ(report_lines(), (std::vector<std::string>{"content check passed: 5 content names found"}));
}

TEST_F(ContentCheckTest, ListsEveryMissingNameWithWhatItLacks) {
  const std::vector<ContentName> names = {
      {ContentKind::sound, "click"},           {ContentKind::sound, "bang"},
      {ContentKind::effect, "dust"},           {ContentKind::template_object, "wall"},
      {ContentKind::template_object, "crate"}, {ContentKind::curve, "phase_veloc"},
      {ContentKind::curve, "no_such_curve"},   {ContentKind::ui_group, "pause"},
  };
  EXPECT_EQ(check(names), 1);
  EXPECT_EQ(report_lines(), (std::vector<std::string>{
                                "missing sound \"bang\": no clip",
                                "missing effect \"dust\": no emitter under the effect pool",
                                "missing template \"wall\": not in the editor's object list",
                                "missing template \"crate\": no template",
                                "missing curve \"phase_veloc\": no curve of the game manager",
                                "missing curve \"no_such_curve\": no curve of the game manager",
                                "missing ui_group \"pause\": no screen group",
                                "7 of 8 content names missing",
                            }));
}

TEST_F(ContentCheckTest, MainSceneWithoutGameManagerProvidesNoSounds) {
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
  ASSERT_EQ(lines.size(), 2u) << report.str();  // every bad file is named, not just the first
  EXPECT_NE(lines[0].find("bad content: " + dir.path("levels/lvl_1.json") + ":3:"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(dir.path("levels/lvl_2.json") + ":1:"), std::string::npos) << lines[1];
}

TEST_F(ContentCheckTest, BadTemplateFileStopsTheCheck) {
  write("templates/props.json", "{ \"format\": 1, \"templates\": [ { \"name\": \"box\" } ] }");
  EXPECT_EQ(check({}), 1);
  EXPECT_NE(report.str().find(dir.path("templates/props.json") + ":1: template 'box' already exists"),
            std::string::npos)
      << report.str();
}

TEST_F(ContentCheckTest, MissingMainSceneFails) {
  std::filesystem::remove(dir.path("scenes/main.json"));
  EXPECT_EQ(check({}), 1);
  EXPECT_NE(report.str().find("missing scene \"main\""), std::string::npos);
}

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
    grimstep::register_game_types(world.types());
    eng::ContentLibrary content(GRIMSTEP_DATA_DIR);
    content.load_templates(world);
    for (auto& root : content.build_scene("main", world)) world.adopt(std::move(root), nullptr);
  }
  eng::World world;
};

TEST_F(GameContentTest, MoveCurvesRunFromOneAtOneToZeroAtZero) {
  const G* game = world.find_first<G>();
  ASSERT_NE(game, nullptr);
  const std::pair<const char*, const eng::Curve*> moves[] = {{"phase_go", &game->curves.phase_go},
                                                             {"phase_go_ene", &game->curves.phase_go_ene},
                                                             {"phase_veloc", &game->curves.phase_veloc}};
  for (const auto& [name, curve] : moves) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(curve->evaluate(0), 0, 1e-6f);
    EXPECT_NEAR(curve->evaluate(1), 1, 1e-6f);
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
  ASSERT_TRUE(game->weatherFX);
  const auto themes = world.find_all<grimstep::color_theme>(true);
  EXPECT_GE(themes.size(), 2u);
  for (const auto* theme : themes) {
    SCOPED_TRACE(theme->name());
    for (const std::string& effect : theme->weatherFXstring)
      EXPECT_NE(game->weatherFX->find_child(effect), nullptr) << effect;
    if (!theme->ambient.empty()) {
      EXPECT_NE(world.audio().find(theme->ambient), nullptr) << theme->ambient;
    }
  }
}

}  // namespace

// Language tables and the text widgets that show them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../engine/scratch_dir.h"
#include "engine/files.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/ui_widgets.h"
#include "game/core/G.h"
#include "game/progress/save_load.h"
#include "game/ui/get_string.h"
#include "game/ui/localization.h"
#include "game/ui/text_table.h"
#include "game_world.h"

namespace grimstep {
namespace {

using testing::GameWorld;

// Checks how texts are looked up and how they reach the widgets. The first tests call the table
// functions alone, on strings. The fixture then writes two small languages into a scratch folder,
// keeps the player's choice in an in-memory store, and runs the manager with labels for a few
// frames, comparing label texts, selected index and stored choice. The last test reads the game's
// real tables and holds every language against the English one.
struct LookupCase {
  const char* what;
  std::string table;
  std::string ID;
  std::string expected;
};

// A failed lookup gives the ID behind a dollar sign, so a missing text shows on screen instead of
// leaving a gap. An ID whose text is empty counts as missing too.
TEST(TextTable, LookupFollowsTheLineRules) {
  const std::vector<LookupCase> cases = {
      {"plain entry", "a;A\nb;B", "b", "B"},
      {"absent ID", "a;A", "c", "$c"},
      {"empty text", "a;\nb;B", "a", "$a"},
      {"no separator", "a\nb;B", "a", "$a"},
      {"third field ignored", "a;A;rest;more", "a", "A"},
      {"carriage return kept", "a;A\r\nb;B", "a", "A\r"},
      {"first line wins", "a;one\na;two", "a", "one"},
      {"first empty line wins too", "a;\na;two", "a", "$a"},
      {"case-sensitive", "Next;N", "next", "$next"},
      {"no prefix match", "next_day;N", "next", "$next"},
      {"last line without line feed", "a;A\nz;Z", "z", "Z"},
      {"spaces are part of the text", "a; A ", "a", " A "},
      {"empty table", "", "a", "$a"},
  };
  for (const LookupCase& c : cases)
    EXPECT_EQ(find_in_table(split_table_lines(c.table), c.ID), c.expected) << c.what;
}

TEST(TextTable, SplitsAtLineFeedsOnly) {
  EXPECT_EQ(split_table_lines("a\r\nb\n\nc"), (std::vector<std::string>{"a\r", "b", "", "c"}));
}

// A world with the game manager, the persistence component and a manager of
// two small languages, "one" (English) and "two" (German).
class LocalizationTest : public GameWorld {
 protected:
  // The files and the content folder have to be in place before make_loc creates the manager that
  // reads them.
  LocalizationTest() {
    write("one.txt", "systemLanguage;English\nhi;Hello\nnext;Next\nonly_one;Alone\n");
    // The spaces around the name are deliberate, for the trimming test, and `only_one` is left out
    // so that this language has a missing text.
    write("two.txt", "systemLanguage; German \nhi;Hallo\nnext;Weiter\n");
    world.app().content_dir = tables.root().string();
    world.set_store(eng::KvStore::open(":memory:"));
  }

  // Returns void because ASSERT_TRUE leaves the function with a plain return, which a constructor
  // calling it directly could not use.
  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(tables.path("lang"));
    ASSERT_TRUE(eng::write_file_atomic(tables.path("lang/" + name), text));
  }

  // Makes the game manager, save_load and the manager in the main scene's
  // order: the manager finds the persistence component when it is created.
  localization& make_loc(int selected = 0,
                         std::vector<std::string> tables = {"one.txt", "two.txt"}) {
    G& game = make_game();
    game.shares.SL = &make<save_load>("SL", {});
    game.set_all();
    localization& loc = make<localization>("LOC", {}, [&](localization& l) {
      // `tables` is the parameter here, the list of file names, and not the scratch folder member
      // it hides.
      l.all = std::move(tables);
      l.selected_lang = selected;
    });
    game.shares.LOC = &loc;
    // The second call passes on LOC, which did not exist yet at the first.
    game.set_all();
    return loc;
  }

  eng::Text& make_label(const std::vector<std::string>& tokens) {
    eng::Object* o = world.create_object("label");
    eng::Text* label = o->add_component<eng::Text>();
    o->add_component<get_string>()->ID = tokens;
    return *label;
  }

  std::optional<int> stored() const { return G::SL->load_language(); }

  eng::test_support::ScratchDir tables;
};

TEST_F(LocalizationTest, LooksUpTheSelectedLanguageAndFallsBackToTheID) {
  // No table carries this name, so the language given to make_loc stays selected.
  world.app().system_language = "Klingon";
  localization& loc = make_loc(1);
  step();
  EXPECT_EQ(loc.find_string("hi"), "Hallo");
  // A text missing in the selected language is not borrowed from another one, although "one" has
  // it.
  EXPECT_EQ(loc.find_string("only_one"), "$only_one");
  EXPECT_EQ(loc.find_string_in_lang("only_one", 0), "Alone");
  // Index 2 is one past the last table and is answered like a missing text.
  EXPECT_EQ(loc.find_string_in_lang("hi", 2), "$hi");
  EXPECT_EQ(stored(), std::nullopt) << "an unknown device language stores nothing";
}

TEST_F(LocalizationTest, ATableNameThatIsAPathIsNeverReadAndADamagedTableIsLogged) {
  // The file really exists where "lang/../secret.txt" leads, so the failed lookup below shows that
  // the name was refused and not that the file was absent.
  ASSERT_TRUE(eng::write_file_atomic(tables.path("secret.txt"), "hi;Secret\n"));
  write("bad.txt", "hi;Hello\nno semicolon\n");
  localization& loc = make_loc(0, {"../secret.txt", "bad.txt"});
  step();
  EXPECT_EQ(loc.find_string_in_lang("hi", 0), "$hi");
  // The refused table keeps its place in the list, so bad.txt is still language 1.
  EXPECT_EQ(loc.find_string_in_lang("hi", 1), "Hello") << "a damaged table still gives what it can";
  const auto& log = world.log().lines();
  EXPECT_NE(
      std::find(log.begin(), log.end(), "language table name is not a file name: ../secret.txt"),
      log.end());
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "bad language table: " + tables.path("lang/bad.txt") +
                          ":2: a line is \"ID;text\", and this one has no ';'"),
            log.end());
}

TEST_F(LocalizationTest, ComposesTokensIntoTheWidgets) {
  localization& loc = make_loc();
  // A leading dollar sign marks literal text, "s>" gives a space, "n>" a line feed and an empty
  // token nothing. The pieces are ">> ", "Next", " ", "Hello", a line feed and "$missing".
  eng::Text& label = make_label({"$>> ", "next", "s>", "hi", "n>", "", "missing"});
  eng::Object* mesh_object = world.create_object("mesh");
  eng::TextMesh* mesh = mesh_object->add_component<eng::TextMesh>();
  mesh_object->add_component<get_string>()->ID = {"hi"};
  step();
  EXPECT_EQ(label.text, ">> Next Hello\n$missing");
  EXPECT_EQ(mesh->text, "Hello");
  EXPECT_EQ(loc.texts.size(), 2u);
}

TEST_F(LocalizationTest, SwitchingLanguageRetextsLiveWidgetsAndStoresTheChoice) {
  localization& loc = make_loc();
  eng::Text& label = make_label({"hi"});
  eng::Object* gone = world.create_object("gone");
  gone->add_component<eng::Text>();
  gone->add_component<get_string>()->ID = {"next"};
  step();
  // Destroyed after it has registered with the manager, so the switch below meets a widget that is
  // gone.
  world.destroy(gone);
  step();

  loc.set_lang_N(1);
  EXPECT_EQ(label.text, "Hallo") << "same frame";
  EXPECT_EQ(loc.texts.size(), 1u) << "destroyed widgets are dropped";
  EXPECT_EQ(stored(), 1);

  // From language 1 of two the next index would be 2, so it goes back to 0.
  loc.next_lang();
  EXPECT_EQ(loc.selected_lang, 0) << "wraps past the last language";
  EXPECT_EQ(label.text, "Hello");
  EXPECT_EQ(stored(), 0);

  // With the store emptied, anything found afterwards must have been written by the call below,
  // which selects the language already loaded.
  world.store()->delete_all();
  loc.set_lang_N(0);
  EXPECT_EQ(stored(), std::nullopt) << "the loaded language is not stored again";
}

TEST_F(LocalizationTest, DirectWritesApplyNextFrameAndBadIndicesAreUndone) {
  localization& loc = make_loc();
  eng::Text& label = make_label({"hi"});
  step();
  // Writes the field past set_lang_N, so the change is noticed by the manager's check on the next
  // frame.
  loc.selected_lang = 1;
  step();
  EXPECT_EQ(label.text, "Hallo");
  EXPECT_EQ(stored(), std::nullopt) << "the per-frame check stores nothing";

  // One past the end and one below the start; both times the last valid language, 1, comes back.
  for (int bad : {2, -1}) {
    loc.selected_lang = bad;
    step();
    EXPECT_EQ(loc.selected_lang, 1);
    EXPECT_EQ(loc.find_string("hi"), "Hallo");
  }
}

TEST_F(LocalizationTest, WithoutAStoredLanguageStartsInTheDeviceLanguage) {
  world.app().system_language = "German";
  localization& loc = make_loc();
  eng::Text& label = make_label({"hi"});
  step();
  EXPECT_EQ(loc.selected_lang, 1) << "the table's name is trimmed before comparing";
  EXPECT_EQ(label.text, "Hallo");
  EXPECT_EQ(stored(), 1);
}

TEST_F(LocalizationTest, AStoredLanguageWinsOverTheDevice) {
  world.app().system_language = "German";
  world.store()->set_int("selected_lang", 0);
  // The stored 0 has to beat both the device's German and the index 1 given here.
  localization& loc = make_loc(1);
  eng::Text& label = make_label({"hi"});
  step(2);
  EXPECT_EQ(loc.selected_lang, 0);
  EXPECT_EQ(label.text, "Hello");
}

// The game's own tables: every language has every English text, and the
// texts the code names itself are there.
TEST(LanguageTables, EveryLanguageHasEveryEnglishText) {
  const std::string folder = GRIMSTEP_DATA_DIR "/lang/";
  std::string english;
  ASSERT_TRUE(eng::read_file(folder + "English.txt", english));
  const std::vector<std::string> english_lines = split_table_lines(english);
  std::vector<std::string> ids;
  for (const std::string& line : english_lines) {
    if (line.empty()) continue;
    // A carriage return would be kept as part of the text, so the English table must use plain
    // line feeds.
    ASSERT_EQ(line.find('\r'), std::string::npos) << line;
    // On a line without a semicolon, find gives npos and the whole line becomes the ID; its lookup
    // then fails in the loop below.
    ids.push_back(line.substr(0, line.find(';')));
  }
  for (const char* named : {"systemLanguage", "lang_short", "blocked", "complete", "daily_complete",
                            "next", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEPT",
                            "OCT", "NOV", "DEC", "episode_1"})
    EXPECT_NE(find_in_table(english_lines, named), missing_text(named)) << named;

  const std::vector<std::string> files = eng::list_files(folder, "txt");
  // With a single table the loop would compare English with itself and prove nothing.
  ASSERT_GE(files.size(), 2u);
  std::set<std::string> system_names;
  for (const std::string& file : files) {
    std::string table;
    ASSERT_TRUE(eng::read_file(file, table));
    const std::vector<std::string> lines = split_table_lines(table);
    for (const std::string& id : ids)
      EXPECT_NE(find_in_table(lines, id), missing_text(id)) << file << ": " << id;
    // insert reports false for a name already seen. Two tables with the same name would leave the
    // choice by device language ambiguous.
    EXPECT_TRUE(system_names.insert(find_in_table(lines, "systemLanguage")).second) << file;
  }
}

}  // namespace
}  // namespace grimstep

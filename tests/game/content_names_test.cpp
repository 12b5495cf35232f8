// The list of content names must hold every name that the game's code passes
// to a call that reaches content by name; this scans the sources for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect.h"
#include "game/content_names.h"
#include "game/core/G.h"

namespace {

using grimstep::ContentKind;

// Calls whose first argument is a content name, by the kind of that name.
struct NamedCall {
  ContentKind kind;
  // Must hold no capturing group, only (?:...), because named_uses reads the name from group 1 of
  // the joined expression. The leading \b keeps replay_sound from counting as play_sound.
  const char* pattern;  // regular expression for what comes before the "("
};
// The scan knows only the calls in this table, so a new function that takes a content name needs a
// row here, or the names passed to it go unchecked.
const std::vector<NamedCall> kNamedCalls = {
    {ContentKind::sound, R"(\bplay_sound(?:_volume|_pitch)?)"},
    {ContentKind::effect, R"(\badd_effect)"},
    {ContentKind::effect, R"(\badd_EV_show_sign)"},
    {ContentKind::template_object, R"(\badd_obj)"},
    {ContentKind::template_object, R"(\binstantiate)"},
    {ContentKind::template_object, R"(\btemplates\(\)\s*\.\s*find)"},
    {ContentKind::ui_group, R"(\b(?:delay_)?show_group)"},
};

// One find of either scanner. named_uses takes the kind from the matching table row, while
// literal_kind_comparisons files everything under object_kind.
struct Use {
  ContentKind kind;
  std::string name;
  std::string where;  // file:line
};

// The text with comments blanked out (line breaks kept, so lines still count).
std::string without_comments(const std::string& text) {
  // Characters are overwritten in place and none is removed, so an offset in the result is the
  // same offset in the source text.
  std::string out = text;
  enum { code, string, character, line_comment, block_comment } state = code;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case code:
        // Literals are tracked as well as comments, so that the // in "// not a comment" does not
        // blank the rest of its line.
        if (c == '"') state = string;
        else if (c == '\'') state = character;
        else if (c == '/' && next == '/') state = line_comment;
        else if (c == '/' && next == '*') state = block_comment;
        break;
      case string:
      case character:
        if (c == '\\') ++i;
        else if ((state == string && c == '"') || (state == character && c == '\'')) state = code;
        break;
      case line_comment:
        if (c == '\n') state = code;
        break;
      case block_comment:
        if (c == '*' && next == '/') {
          // Both closing characters are blanked here because the state is already back to code
          // when the blanking below the switch is reached.
          out[i] = out[i + 1] = ' ';
          ++i;
          state = code;
        }
        break;
    }
    // Runs after the switch, so the slash that has just opened a comment is blanked in the same
    // pass.
    if ((state == line_comment || state == block_comment) && out[i] != '\n') out[i] = ' ';
  }
  return out;
}

// Every string literal passed first to a named call in the text.
std::vector<Use> named_uses(const std::string& text, const std::string& file) {
  // The matches below point into this string, so it has to stay alive and unchanged while they are
  // read.
  const std::string code = without_comments(text);
  std::vector<Use> uses;
  for (const NamedCall& call : kNamedCalls) {
    // The table's pattern is wrapped in (?:...) so that a suffix or alternative in it stays in one
    // piece. Then come the bracket and a literal, whose inside is group 1; a variable as first
    // argument does not match. The backslash before the last quote is there for C++: a bare )"
    // would end the raw string early.
    const std::regex re(std::string("(?:") + call.pattern + R"()\s*\(\s*"((?:[^"\\]|\\.)*)\")");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), re); it != std::sregex_iterator();
         ++it) {
      const auto line = 1 + std::count(code.begin(), code.begin() + it->position(0), '\n');
      uses.push_back({call.kind, (*it)[1].str(), file + ":" + std::to_string(line)});
    }
  }
  return uses;
}

std::string read_file(const std::filesystem::path& path) {
  // A file that can't be opened yields an empty text and no error, so callers that depend on
  // finding something have to check for it themselves.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ContentNames, ScannerFindsNamedCallsAndSkipsComments) {
  const std::string text =
      "G::GAME->play_sound(\"step_1\");\n"
      "GAME->play_sound_pitch( \"dynamite_timer\", 1.2f);\n"
      "add_effect(\n    \"bang\", pos, 5);\n"
      "// play_sound(\"in_a_comment\");\n"
      "/* add_effect(\"in_a_block\", p, 1); */ NUI->show_group(\"main_menu\");\n"
      "log(\"// not a comment\"); add_obj(\"box\", pos);\n"
      "world().templates().find(\"wall\"); play_sound(name); replay_sound(\"x\");\n";
  // A set, since named_uses returns its finds row by row of the table and not in source order.
  std::set<std::pair<ContentKind, std::string>> found;
  for (const Use& u : named_uses(text, "t.cpp")) found.insert({u.kind, u.name});
  const std::set<std::pair<ContentKind, std::string>> expected = {
      {ContentKind::sound, "step_1"},
      {ContentKind::sound, "dynamite_timer"},
      {ContentKind::effect, "bang"},
      {ContentKind::ui_group, "main_menu"},
      {ContentKind::template_object, "box"},
      {ContentKind::template_object, "wall"},
  };
  EXPECT_EQ(found, expected);
  EXPECT_EQ(named_uses("\n\nadd_effect(\"bang\", p, 1);", "t.cpp").at(0).where, "t.cpp:3");
}

TEST(ContentNames, EveryNameTheGameCodeUsesIsListed) {
  // The content folder sits at the top of the source tree, beside game/.
  const std::filesystem::path source_dir = std::filesystem::path(GRIMSTEP_DATA_DIR).parent_path();
  const std::filesystem::path game_dir = source_dir / "game";
  // Stops the test here, as the directory iterator below would throw on a missing folder.
  ASSERT_TRUE(std::filesystem::is_directory(game_dir)) << game_dir;
  // Names are gathered over the whole walk, so one failure shows everything that has to be added.
  std::vector<std::string> unlisted;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game_dir)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string file = std::filesystem::relative(entry.path(), source_dir).string();
    for (const Use& u : named_uses(read_file(entry.path()), file))
      if (!grimstep::is_content_name(u.kind, u.name))
        unlisted.push_back(u.where + ": " + std::string(grimstep::content_kind_name(u.kind)) + " \"" +
                           u.name + "\"");
  }
  EXPECT_TRUE(unlisted.empty()) << "add these to game/content_names.cpp:\n"
                                << testing::PrintToString(unlisted);
}

TEST(ContentNames, ListHoldsEachNameOnce) {
  std::set<std::pair<ContentKind, std::string_view>> seen;
  for (const auto& n : grimstep::content_names()) {
    EXPECT_FALSE(n.name.empty());
    // The pair is what must be unique: the same name may stand under two different kinds.
    EXPECT_TRUE(seen.insert({n.kind, n.name}).second) << n.name;
    EXPECT_TRUE(grimstep::is_content_name(n.kind, n.name));
  }
  EXPECT_FALSE(grimstep::is_content_name(ContentKind::effect, "step_1"));  // kinds are apart
}

TEST(ContentNames, CurvesAreTheGameManagersCurves) {
  std::set<std::string> fields, listed;
  // The field names come from reflection, so a curve added to the struct but not to the list fails
  // the comparison, and so does the reverse.
  for (const auto& f : eng::record_info<grimstep::G::_curves>().fields) fields.insert(f.name);
  for (const auto& n : grimstep::content_names())
    if (n.kind == ContentKind::curve) listed.insert(std::string(n.name));
  EXPECT_EQ(listed, fields);
}

// ---- kinds

// The string literals of the code (comments blanked), each with where it
// starts and ends in the text.
struct Literal {
  // For "ab" with its opening quote at offset 5, begin is 5, end is 9 and text is ab. Escapes in
  // text stay as written.
  size_t begin, end;  // the opening quote, one past the closing one
  std::string text;
};
// Needs text that went through without_comments, since an apostrophe in a comment would be taken
// for the start of a character literal.
std::vector<Literal> string_literals(const std::string& code) {
  std::vector<Literal> out;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\'') {  // a character literal, which may be a quote
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
    } else if (code[i] == '"') {
      const size_t begin = i;
      // Ends on the closing quote, which the outer loop then steps past, so it isn't taken for the
      // opening of another literal.
      for (++i; i < code.size() && code[i] != '"'; ++i)
        if (code[i] == '\\') ++i;
      out.push_back({begin, i + 1, code.substr(begin + 1, i - begin - 1)});
    }
  }
  return out;
}

// Comparisons of an object's or item's name (or power-up) with a string
// literal: kinds are compared through the constants of game/core/kinds.h.
// Event names ("EV_...") are the queue's, not kinds.
std::vector<Use> literal_kind_comparisons(const std::string& text, const std::string& file) {
  const std::string code = without_comments(text);
  // The few characters before and after a literal say whether it is compared with a name.
  static const std::regex name_before(R"((?:\bname|\bmodifer)\s*[!=]=\s*$)");
  // Allows a path such as behind-> before the name. The lookahead rejects name(), a method call;
  // on the other side, name_before rejects it because brackets stand between the name and the
  // operator.
  static const std::regex name_after(R"(^\s*[!=]=\s*[\w.>-]*\b(?:name|modifer)\b(?!\s*\())");
  constexpr size_t kWindow = 60;
  std::vector<Use> uses;
  for (const Literal& l : string_literals(code)) {
    if (l.text.rfind("EV_", 0) == 0) continue;
    // The offsets are unsigned, so the start is held at 0: a literal at 20 gets 20 characters
    // before it, one at 100 gets those from 40 on.
    const size_t from = l.begin > kWindow ? l.begin - kWindow : 0;
    const std::string before = code.substr(from, l.begin - from);
    const std::string after = code.substr(l.end, kWindow);
    if (!std::regex_search(before, name_before) && !std::regex_search(after, name_after)) continue;
    const auto line =
        1 + std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(l.begin), '\n');
    uses.push_back({ContentKind::object_kind, l.text, file + ":" + std::to_string(line)});
  }
  return uses;
}

TEST(ContentNames, KindComparisonScannerFindsLiteralsOnEitherSide) {
  const std::string text =
      "if (o->name == \"wall\") return;\n"
      "if (\"hole\" != behind->name) return;\n"
      "if (it.modifer == \"shotgun_powerUP\") return;\n"
      "if (o->name == kind::wall) return;  // o->name == \"in_a_comment\"\n"
      "if (EV->name == \"EV_move\") return;\n"
      "if (g->object()->name() == \"GAME\") return;\n"
      "if (group == \"cinematic\") return;\n"
      "log(\"a\" + name); f('\"'); if (x == \"b\") return;\n";
  std::vector<std::string> found;
  for (const Use& u : literal_kind_comparisons(text, "t.cpp"))
    found.push_back(u.name + "@" + u.where);
  // Sorted by name, so hole comes first although wall stands on an earlier line of the sample.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found,
            (std::vector<std::string>{"hole@t.cpp:2", "shotgun_powerUP@t.cpp:3", "wall@t.cpp:1"}));
}

TEST(ContentNames, TheGameComparesKindsOnlyThroughTheKindsHeader) {
  const std::filesystem::path source_dir = std::filesystem::path(GRIMSTEP_DATA_DIR).parent_path();
  std::vector<std::string> literal;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source_dir / "game")) {
    const auto ext = entry.path().extension();
    // The header is left out because it is the one place where kinds are meant to be spelled as
    // literals.
    if ((ext != ".cpp" && ext != ".h") || entry.path().filename() == "kinds.h") continue;
    const std::string file = std::filesystem::relative(entry.path(), source_dir).string();
    for (const Use& u : literal_kind_comparisons(read_file(entry.path()), file))
      literal.push_back(u.where + ": \"" + u.name + "\"");
  }
  EXPECT_TRUE(literal.empty()) << "compare with a constant of game/core/kinds.h:\n"
                               << testing::PrintToString(literal);
}

// Every kind constant is spelled as the content spells it and is listed for
// the content check, and the list holds no kind the header lacks.
TEST(ContentNames, KindsOfTheHeaderAreTheListedKinds) {
  const std::filesystem::path header =
      std::filesystem::path(GRIMSTEP_DATA_DIR).parent_path() / "game" / "core" / "kinds.h";
  const std::string code = without_comments(read_file(header));
  // Group 1 is the constant's identifier and group 2 its text. A constant declared in another form
  // is not seen by this scan.
  const std::regex constant(R"(inline\s+constexpr\s+std::string_view\s+(\w+)\s*=\s*"([^"]*)\")");
  std::set<std::string> in_header;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), constant);
       it != std::sregex_iterator(); ++it) {
    const std::string id = (*it)[1].str(), value = (*it)[2].str();
    EXPECT_EQ(id, value) << "a kind's constant is named as its content name";
    // Either list will do: object_kind or kind_to_come.
    EXPECT_TRUE(grimstep::is_content_name(ContentKind::object_kind, value) ||
                grimstep::is_content_name(ContentKind::kind_to_come, value))
        << "list \"" << value << "\" in game/content_names.cpp";
    in_header.insert(value);
  }
  // Without this, an unread header or a changed declaration style would leave the loop above with
  // nothing to check.
  EXPECT_GE(in_header.size(), 10u) << "the scan found the constants";
  // The reverse direction: a listed kind without a constant in the header fails here.
  for (const auto& n : grimstep::content_names()) {
    if (n.kind == ContentKind::object_kind || n.kind == ContentKind::kind_to_come) {
      EXPECT_TRUE(in_header.count(std::string(n.name))) << n.name;
    }
  }
}

}  // namespace

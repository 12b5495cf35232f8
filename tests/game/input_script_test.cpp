// The input script of headless play and the command-line flags that start
// one: what each line reads as, and the complaint for each bad line.

#include "app/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

using app::InputCommand;
using Kind = InputCommand::Kind;

TEST(InputScript, ReadsEveryCommandAndSkipsComments) {
  const auto commands = app::parse_input_script(
      "# a whole-line comment\n"
      "\n"
      "wait 12\n"
      "  down move_up   # held from here\n"
      "up move_up\n"
      "press move_left\n"
      "tap 3 -1\n"
      "key escape\n"
      "click evac_leave\n",
      "s.txt");
  // A hard stop, because the checks below index up to 6 and would read past the end of a shorter
  // result.
  ASSERT_EQ(commands.size(), 7u);
  EXPECT_EQ(commands[0].kind, Kind::wait);
  EXPECT_EQ(commands[0].count, 12);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[1].kind, Kind::down);
  // The name must come out bare: the indentation before the command and the spaces and comment
  // after the name are all cut off.
  EXPECT_EQ(commands[1].name, "move_up");
  EXPECT_EQ(commands[2].kind, Kind::up);
  EXPECT_EQ(commands[3].kind, Kind::press);
  EXPECT_EQ(commands[3].name, "move_left");
  EXPECT_EQ(commands[4].kind, Kind::tap);
  EXPECT_EQ(commands[4].x, 3);
  EXPECT_EQ(commands[4].z, -1);
  EXPECT_EQ(commands[5].kind, Kind::key);
  EXPECT_EQ(commands[5].name, "escape");
  EXPECT_EQ(commands[5].line, 8);
  EXPECT_EQ(commands[6].kind, Kind::click);
  EXPECT_EQ(commands[6].name, "evac_leave");
}

// `idle` and `until` stop at a bound: the one the line gives, or ten seconds.
TEST(InputScript, ReadsTheWaitsForAStateAndTheirBounds) {
  // Both commands appear once without a bound and once with one, so the default and the given
  // value are each seen for each command.
  const auto commands = app::parse_input_script("idle\nidle 90\nuntil dead_screen\nuntil main_menu 30\n", "s.txt");
  ASSERT_EQ(commands.size(), 4u);
  const struct {
    Kind kind;
    const char* name;
    long limit;
  } expected[] = {{Kind::idle, "", InputCommand::kDefaultLimit},
                  {Kind::idle, "", 90},
                  {Kind::until, "dead_screen", InputCommand::kDefaultLimit},
                  {Kind::until, "main_menu", 30}};
  // The commands and the table are walked in step by index, which the size check above keeps
  // within the table's four rows.
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i].kind, expected[i].kind) << i;
    EXPECT_EQ(commands[i].name, expected[i].name) << i;
    // The bound lands in count, the same field that holds the frames of a wait.
    EXPECT_EQ(commands[i].count, expected[i].limit) << i;
  }
}

// Every name the game can be fed is one a script may use, and the longest
// wait the parser allows is taken.
TEST(InputScript, TakesEveryKnownNameAndTheLongestWait) {
  // The number is spelt out here and compared with kMaxFrames below, so changing the constant
  // alone fails the test. The drag runs from cell (-1, 2) to cell (3, -4) over 30 frames.
  std::string text = "wait 216000\ndrag -1 2 3 -4 30\n";
  // The names come from the program's own lists, so a newly added name is covered without touching
  // the test. A listed name the parser refuses throws and fails the whole test.
  for (std::string_view action : app::input_action_names())
    text += "press " + std::string(action) + "\n";
  for (std::string_view key : app::input_key_names()) text += "key " + std::string(key) + "\n";
  const auto commands = app::parse_input_script(text, "s.txt");
  // Two fixed lines plus one per name; a line dropped without an error would show up as a lower
  // count.
  ASSERT_EQ(commands.size(), 2 + app::input_action_names().size() + app::input_key_names().size());
  EXPECT_EQ(commands[0].count, InputCommand::kMaxFrames);
  EXPECT_EQ(commands[1].kind, Kind::drag);
  EXPECT_EQ(commands[1].x, -1);
  EXPECT_EQ(commands[1].z, 2);
  EXPECT_EQ(commands[1].x2, 3);
  EXPECT_EQ(commands[1].z2, -4);
  EXPECT_EQ(commands[1].count, 30);
}

// A script written from commands reads back as the same commands: the
// random-input driver writes down what it played that way.
TEST(InputScript, WritesACommandAsTheLineThatReadsBackAsIt) {
  // The lines must be spelt exactly as the writer spells them, with single spaces and no comments,
  // because the comparison below is on text and not on parsed fields.
  const char* lines[] = {"wait 7",        "down move_up",      "up move_up",  "press move_left",
                         "tap -3 4",      "key escape",        "click hud_pause", "idle 600",
                         "until main_menu 30", "drag 1 2 -3 4 20"};
  for (const char* line : lines) {
    const auto commands = app::parse_input_script(line, "s.txt");
    // Printing the line tells which entry failed, and stopping here keeps commands[0] from being
    // read out of an empty result.
    ASSERT_EQ(commands.size(), 1u) << line;
    EXPECT_EQ(app::input_command_text(commands[0]), line);
  }
}

TEST(InputScript, NamesFileLineAndFault) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"wait 1\njump up\n", "s.txt:2: unknown command 'jump'"},
      {"wait\n", "s.txt:1: 'wait' takes a frame count"},
      {"wait 1 2\n", "s.txt:1: 'wait' takes a frame count"},
      {"wait -3\n", "s.txt:1: 'wait' takes a whole number of frames, got '-3'"},
      {"wait 2.5\n", "s.txt:1: 'wait' takes a whole number of frames, got '2.5'"},
      {"press\n", "s.txt:1: 'press' takes an action name"},
      {"\n\ntap 1\n", "s.txt:3: 'tap' takes a cell: X Z"},
      {"tap a 2\n", "s.txt:1: 'tap' takes a cell as two whole numbers, got 'a 2'"},
      {"key # no key\n", "s.txt:1: 'key' takes a key name"},
      {"click\n", "s.txt:1: 'click' takes a button's object name"},
      {"idle 1 2\n", "s.txt:1: 'idle' takes nothing or a frame limit"},
      {"idle soon\n", "s.txt:1: 'idle' takes a whole number of frames, got 'soon'"},
      {"until\n", "s.txt:1: 'until' takes a screen group and maybe a frame limit"},
      {"until main_menu -1\n", "s.txt:1: 'until' takes a whole number of frames, got '-1'"},
      // Names the game is never fed, so the line could never do anything.
      {"press jump\n", "s.txt:1: unknown action 'jump'"},
      {"down Move_Up\n", "s.txt:1: unknown action 'Move_Up'"},
      {"up move_forward\n", "s.txt:1: unknown action 'move_forward'"},
      {"key esc\n", "s.txt:1: unknown key 'esc'"},
      {"key Escape\n", "s.txt:1: unknown key 'Escape'"},
      // A count that would run until killed, or overflows.
      {"wait 9223372036854775807\n",
       "s.txt:1: 'wait' runs at most 216000 frames (an hour), got 9223372036854775807"},
      {"wait 99999999999999999999\n",
       "s.txt:1: 'wait' takes a whole number of frames, got '99999999999999999999'"},
      {"idle 216001\n", "s.txt:1: 'idle' runs at most 216000 frames (an hour), got 216001"},
      {"until main_menu 1000000\n",
       "s.txt:1: 'until' runs at most 216000 frames (an hour), got 1000000"},
      {"tap 4097 0\n", "s.txt:1: 'tap' takes a cell within 4096 of the board, got '4097 0'"},
      {"tap 0 -2147483648\n",
       "s.txt:1: 'tap' takes a cell within 4096 of the board, got '0 -2147483648'"},
      {"drag 0 0 1\n", "s.txt:1: 'drag' takes two cells and a frame count: X Z X2 Z2 N"},
      {"drag 0 0 1 x 5\n", "s.txt:1: 'drag' takes a cell as two whole numbers, got '1 x'"},
      {"drag 0 0 1 1 0\n", "s.txt:1: 'drag' takes at least one frame"},
      {"drag 0 0 1 1 216001\n", "s.txt:1: 'drag' runs at most 216000 frames (an hour), got 216001"},
  };
  for (const auto& c : cases) {
    try {
      app::parse_input_script(c.text, "s.txt");
      // Reached only when the parser accepted the text. The failure is recorded without leaving
      // the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const app::PlayError& e) {
      // Wrapping what() in a string makes this compare characters; two plain char pointers would
      // be compared by address.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// A flag takes the next argument as its value even when that starts with a dash, so "-42" is read
// as the seed and not as another flag.
TEST(PlayOptions, ReadThePlayFlags) {
  std::string error;
  auto o = app::parse_options({"--headless", "--level", "lvl_2", "--input", "in.txt", "--dump-state",
                               "out.json", "--seed", "-42", "--frames", "90", "--test-content", "boards",
                               "--trace", "trace.txt"},
                              error);
  // The result must be checked before it is dereferenced below; on failure the parser's own
  // complaint is printed.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->plays_level());
  EXPECT_EQ(o->level, "lvl_2");
  EXPECT_EQ(o->input, "in.txt");
  EXPECT_EQ(o->dump_state, "out.json");
  EXPECT_EQ(o->seed, -42);
  EXPECT_EQ(o->frames, 90);
  EXPECT_EQ(o->test_content, "boards");
  EXPECT_EQ(o->trace, "trace.txt");
}

// Each case pins one complaint. Where a seed is unreadable, the complaint is about the number,
// although --headless is absent there too.
TEST(PlayOptions, PlayFlagsNeedALevelOrAScript) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--headless", "--dump-state", "d.json"}, "--dump-state belongs to a headless play and needs --level or --input"},
      {{"--seed", "3"}, "--seed belongs to a headless play and needs --level or --input"},
      {{"--input", "in.txt"}, "--input plays a script headless and needs --headless (or --screenshot)"},
      {{"--level", "lvl_1", "--seed", "x"}, "--seed needs a whole number, got 'x'"},
      {{"--level"}, "--level needs a value"},
      {{"--headless", "--trace", "t.txt"}, "--trace belongs to a headless play and needs --level or --input"},
      {{"--level", "lvl_1", "--trace", "t.txt"}, "--trace records a headless play and needs --headless (or --screenshot)"},
      {{"--level", "lvl_1", "--input", "in.txt"}, "--input plays a script headless and needs --headless (or --screenshot)"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by an earlier one cannot satisfy a later
    // one.
    std::string error;
    // Bad options give an empty result and fill in the error text, where a bad script line throws.
    EXPECT_FALSE(app::parse_options(c.args, error));
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace

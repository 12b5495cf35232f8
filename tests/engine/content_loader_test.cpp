// Building scenes and templates from content files: what a good file
// builds, and the exact complaint for each kind of bad file.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/content_json.h"
#include "engine/content_loader.h"
#include "engine/files.h"
#include "engine/reflect.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "tests/engine/scratch_dir.h"

namespace {

using eng::ContentError;
using eng::ContentValue;
using eng::Object;
using eng::Ref;
using eng::World;

// Turns JSON text and files into live objects through build_objects, add_templates and
// ContentLibrary, then checks what was built. Door and Guard are the components this content
// configures: their reflect functions list the names that "fields" and action "method" entries may
// use, and register_types must make them known to a world before content that names them is read.
// The yard, crypt and template tests read the folder named here; others carry their JSON inline or
// write it to a scratch folder. Faulty input is expected to end in a ContentError, whose file,
// line and message are compared exactly.
const std::string kGameData = std::string(GRIMSTEP_TEST_DATA) + "/content/game";

// Not a component: it is read as a nested object under Guard's "stats", and a fault inside it is
// reported with a dotted path such as 'stats.life'.
struct Stats {
  int life = 0;
  float speed = 0;
  std::array<int, 3> slots{};
  static void reflect(eng::Reflector<Stats>& r) {
    r.field("life", &Stats::life).field("speed", &Stats::speed).field("slots", &Stats::slots);
  }
};

// A target for actions: each method leaves a trace in a member, so a test can tell which calls ran
// and with what argument.
class Door : public eng::Behaviour<Door> {
 public:
  bool open = false;
  int knocks = 0;
  std::string last_word;
  void set_open(bool on) { open = on; }
  void knock() { ++knocks; }
  void say(const std::string& word) { last_word = word; }
  static void reflect(eng::Reflector<Door>& r) {
    // The strings are the names content files use. Methods also bring their argument kind with
    // them: "set_open" takes a bool, "knock" nothing and "say" a string, and a mismatch is an
    // error when the file is built, not when the action runs.
    r.field("open", &Door::open)
        .method("set_open", &Door::set_open)
        .method("knock", &Door::knock)
        .method("say", &Door::say);
  }
};

// Holds the kinds of value the loader has to read beyond plain numbers: a nested struct,
// references to objects and components, an action list, a colour, a vector and a curve. What the
// methods follow and set_speed change is not among the reflected fields, so content can alter it
// only through a call.
class Guard : public eng::Behaviour<Guard> {
 public:
  std::string title;
  Stats stats;
  std::vector<Ref<Object>> patrol;
  // Content may name a door or an object that holds one; in the second case the object's Door is
  // taken. A component of another type is an error.
  Ref<Door> door;
  Ref<Object> spawn;
  eng::ActionList on_alarm;
  eng::Color tint;
  eng::Vec3 home;
  eng::Curve fade;
  Ref<Object> following;
  float speed = 1;
  void follow(Object* o) { following = o; }
  void set_speed(float s) { speed = s; }
  // Adds a copy of the last call to the very list that is being invoked.
  void recruit() {
    // Copied by value first: add may move the list's storage, and a reference into it would then
    // dangle. The list must not be empty, which holds when recruit is called from the list itself.
    eng::ActionCall call = on_alarm.calls().back();
    on_alarm.add(call);
  }
  static void reflect(eng::Reflector<Guard>& r) {
    r.field("title", &Guard::title)
        .field("stats", &Guard::stats)
        .field("patrol", &Guard::patrol)
        .field("door", &Guard::door)
        .field("spawn", &Guard::spawn)
        .field("on_alarm", &Guard::on_alarm)
        .field("tint", &Guard::tint)
        .field("home", &Guard::home)
        .field("fade", &Guard::fade)
        .method("follow", &Guard::follow)
        .method("set_speed", &Guard::set_speed)
        .method("recruit", &Guard::recruit);
  }
};

// Must run before content that uses these types is read. The names given here are the "type"
// values of the files and appear in messages on fields and methods, while messages on references
// use the class names, as in "'g' is a Guard, not a Door".
void register_types(World& world) {
  world.types().add<Door>("door");
  world.types().add<Guard>("guard");
}

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() { register_types(world); }
  // The text must hold exactly one top-level object, because just the first root is kept. The
  // world takes it over, so the pointer is good while the world keeps the object. EXPECT is used
  // since a fatal ASSERT returns no value and would not compile in a function that has to return
  // one.
  Object* build_one(const std::string& text) {
    auto roots = eng::build_objects(text, "test.json", world);
    EXPECT_EQ(roots.size(), 1u);
    return world.adopt(std::move(roots.front()), nullptr);
  }
  // The guard of a one-object file, with the given "fields" object.
  Guard* guard_with(const std::string& fields) {
    // `fields` is pasted in as it stands, so it must be a JSON object itself. The helper can be
    // called again in one test: each call adds another object to the same world.
    return build_one(R"({"format": 1, "objects": [{"name": "a", "components": [{"type": "guard", "fields": )" +
                     fields + "}]}]}")
        ->get_component<Guard>();
  }
  World world;
};

TEST(ParseContent, EveryValueKnowsTheLineItStartsOn) {
  // A number right before a newline and a comment over two lines are the
  // places where counting goes wrong.
  const std::string text =
      "{\n"
      "  \"a\": 12\n"
      "  ,\"b\": [true,\n"
      "     null], \"c\": /* one\n"
      "  two */ {}\n"
      "}";
  ContentValue v = eng::parse_content(text, "t.json");
  ASSERT_EQ(v.kind, ContentValue::Kind::Object);
  EXPECT_EQ(v.line, 1);
  EXPECT_EQ(v.find("a")->line, 2);
  EXPECT_EQ(v.find("a")->i, 12);
  const ContentValue& b = *v.find("b");
  EXPECT_EQ(b.line, 3);
  EXPECT_EQ(b.items[0].line, 3);
  EXPECT_EQ(b.items[1].line, 4);
  EXPECT_EQ(v.find("c")->line, 5);
  EXPECT_EQ(v.members[2].first, "c");  // members keep the file order
}

TEST(ParseContent, KeepsNumberKinds) {
  // The spelling decides the kind, not the value: 1e2 is whole but counts as a Float because of
  // its exponent.
  ContentValue v = eng::parse_content("[1, -2, 2.5, 1e2, 1000000000]", "t.json");
  using K = ContentValue::Kind;
  EXPECT_EQ(v.items[0].kind, K::Int);
  EXPECT_EQ(v.items[1].i, -2);
  EXPECT_EQ(v.items[2].kind, K::Float);
  EXPECT_EQ(v.items[3].kind, K::Float);
  EXPECT_EQ(v.items[4].i, 1000000000);  // the largest content may hold; beyond it is an error
}

TEST(ContentLibrary, FindsScenesAndLevelsButNoPathsOutOfTheFolder) {
  eng::ContentLibrary lib(kGameData);
  EXPECT_TRUE(lib.has_scene("yard"));
  EXPECT_TRUE(lib.has_scene("crypt"));
  EXPECT_FALSE(lib.has_scene("moon"));
  // Joined to the scenes folder as a path this would lead back to a scene that exists, so it is
  // the check of the name that has to refuse it.
  EXPECT_FALSE(lib.has_scene("../scenes/yard"));
  EXPECT_FALSE(lib.has_scene(""));
}

TEST(ContentLibrary, LoadsTemplatesInFileOrder) {
  World world;
  register_types(world);
  eng::ContentLibrary(kGameData).load_templates(world);
  // The order matters to the files themselves: post is a copy of gate with changes, so gate has to
  // be in the world first.
  EXPECT_EQ(world.templates().names(), (std::vector<std::string>{"gate", "post", "watchtower"}));
  Object* post = world.templates().find("post");
  ASSERT_NE(post, nullptr);
  // A template reference points at the stored template itself, not at a copy made of it.
  EXPECT_EQ(world.templates().find("watchtower")->get_component<Guard>()->spawn.get(), post);
  ASSERT_EQ(post->component_count(), 2u);  // the gate's door, overridden, and a guard
  EXPECT_TRUE(post->get_component<Door>()->open);
  // A reference inside a template leads to that template's own component, not to the gate it was
  // copied from.
  EXPECT_EQ(post->get_component<Guard>()->door.get(), post->get_component<Door>());
  EXPECT_NE(post->find_child("hinge"), nullptr);
}

TEST(ContentLibrary, WorldLoadsALevelThroughIt) {
  World world;
  register_types(world);
  // The templates are loaded through this pointer before it is moved into the world, since lib is
  // null afterwards, and they have to be there before the level that copies the gate is built.
  auto lib = std::make_unique<eng::ContentLibrary>(kGameData);
  lib->load_templates(world);
  world.set_scene_source(std::move(lib));
  ASSERT_TRUE(world.load_scene_additive("crypt"));
  // The load is carried out by this step; until then the call above has only asked for it.
  world.step(0.02f);
  eng::Scene* crypt = world.find_scene("crypt");
  ASSERT_NE(crypt, nullptr);
  ASSERT_EQ(crypt->root_count(), 2u);
  EXPECT_EQ(crypt->root(0)->name(), "gate");  // named after its template
  EXPECT_NE(crypt->root(0)->get_component<Door>(), nullptr);
  EXPECT_EQ(crypt->root(1)->name(), "altar");
}

// Builds the yard scene anew for each test and keeps pointers to its parts, which the world owns.
// The work is in SetUp rather than a constructor because ASSERT needs a function returning void,
// and a fatal failure there keeps the test body from running on null pointers.
class YardTest : public ContentTest {
 protected:
  void SetUp() override {
    eng::ContentLibrary lib(kGameData);
    // Comes before build_scene, because front is a copy of the post template.
    lib.load_templates(world);
    auto roots = lib.build_scene("yard", world);
    ASSERT_EQ(roots.size(), 1u);
    yard = world.adopt(std::move(roots.front()), nullptr);
    ASSERT_EQ(yard->child_count(), 4u);
    hero = yard->child(0)->get_component<Guard>();
    north = yard->child(1);
    south = yard->child(2);
    front = yard->child(3);
    ASSERT_NE(hero, nullptr);
  }
  Object* yard = nullptr;
  Guard* hero = nullptr;
  Object* north = nullptr;
  Object* south = nullptr;
  Object* front = nullptr;
};

TEST_F(YardTest, BuildsTheTreeAndItsFields) {
  EXPECT_EQ(yard->child(0)->local_position(), eng::Vec3(1, 2, 3));
  EXPECT_TRUE(north->active_in_hierarchy());
  EXPECT_FALSE(south->active_self());
  EXPECT_EQ(hero->title, "Captain");
  EXPECT_EQ(hero->stats.life, 3);
  EXPECT_FLOAT_EQ(hero->stats.speed, 1.5f);
  EXPECT_EQ(hero->stats.slots, (std::array<int, 3>{4, 5, 0}));
  EXPECT_EQ(hero->tint, eng::Color(1, 128 / 255.0f, 0, 128 / 255.0f));
  EXPECT_EQ(hero->home, eng::Vec3(0, 0, 1));
  EXPECT_FLOAT_EQ(hero->fade.evaluate(1), 0.5f);
}

TEST_F(YardTest, ResolvesReferences) {
  ASSERT_EQ(hero->patrol.size(), 3u);
  EXPECT_EQ(hero->patrol[0].get(), north);
  EXPECT_EQ(hero->patrol[1].get(), south);  // inactive objects are found too
  EXPECT_EQ(hero->patrol[2].get(), nullptr);
  EXPECT_EQ(hero->door.get(), front->get_component<Door>());
  EXPECT_EQ(hero->spawn.get(), world.templates().find("post"));
}

TEST_F(YardTest, TemplateCopyTakesOverridesAndPointsAtItself) {
  EXPECT_EQ(front->name(), "front");
  EXPECT_EQ(front->local_position(), eng::Vec3(0, 0, 5));
  ASSERT_EQ(front->component_count(), 2u);  // the override matched the copied door
  ASSERT_EQ(front->child_count(), 2u);
  Object* hinge = front->find_child("hinge");
  EXPECT_EQ(hinge->local_position(), eng::Vec3(1, 0, 0));  // from the template
  EXPECT_EQ(hinge->local_scale(), eng::Vec3(2, 2, 2));     // from the scene
  EXPECT_NE(front->find_child("lamp"), nullptr);

  Door* door = front->get_component<Door>();
  Guard* guard = front->get_component<Guard>();
  EXPECT_TRUE(door->open);
  EXPECT_EQ(guard->door.get(), door);
  // The list was copied with the template, and its target must now be the copy's door: that one
  // closes while the template's stays open.
  guard->on_alarm.invoke();
  EXPECT_FALSE(door->open);
  EXPECT_TRUE(world.templates().find("post")->get_component<Door>()->open);
}

TEST_F(YardTest, ActionListCallsMethodsWithTheirArguments) {
  Door* door = front->get_component<Door>();
  hero->on_alarm.invoke();
  EXPECT_EQ(door->last_word, "halt");
  EXPECT_FALSE(north->active_self());
  EXPECT_EQ(hero->following.get(), south);
  EXPECT_FLOAT_EQ(hero->speed, 2.0f);  // an integer passes as a float
  EXPECT_EQ(door->knocks, 1);
}

TEST_F(YardTest, ActionListSkipsTargetsThatAreGone) {
  // The door that two of the calls act on goes with this object. The step gives the world a frame
  // to finish the destruction; the list must then pass over those calls and still run the others.
  world.destroy(front);
  world.step(0.02f);
  hero->on_alarm.invoke();
  EXPECT_FALSE(north->active_self());
  EXPECT_EQ(hero->following.get(), south);
}

TEST_F(ContentTest, ActionListRunsTheCallsItHadWhenInvoked) {
  Object* o = build_one(R"({"format": 1, "objects": [
    {"name": "a", "components": [
      {"type": "door", "id": "d"},
      {"type": "guard", "id": "g", "fields": {"on_alarm": [
        {"target": {"ref": "g"}, "method": "recruit"},
        {"target": {"ref": "d"}, "method": "knock"}]}}]}]})");
  Door* door = o->get_component<Door>();
  Guard* guard = o->get_component<Guard>();
  // recruit adds a second knock while the list runs, but the added call waits: one knock, three
  // calls.
  guard->on_alarm.invoke();
  EXPECT_EQ(door->knocks, 1);
  EXPECT_EQ(guard->on_alarm.size(), 3u);
  // Now three calls run: recruit adds a fourth, and the two knocks take the count from 1 to 3.
  guard->on_alarm.invoke();
  EXPECT_EQ(door->knocks, 3);
}

TEST_F(ContentTest, ComponentRefToAnObjectTakesItsComponentOfThatType) {
  // Object "b" is declared after the reference to it, and its Door is disabled and not its first
  // component; none of that may keep the reference from finding it.
  Object* o = build_one(R"({"format": 1, "objects": [
    {"name": "a", "components": [{"type": "guard", "fields": {"door": {"ref": "b"}}}],
     "children": [{"name": "b", "id": "b",
                   "components": [{"type": "guard"}, {"type": "door", "enabled": false}]}]}]})");
  Door* door = o->child(0)->get_component<Door>();
  EXPECT_EQ(o->get_component<Guard>()->door.get(), door);
  EXPECT_FALSE(door->enabled());
}

TEST_F(ContentTest, ReadsEveryColourForm) {
  // Three channels leave alpha at 1. Hex pairs are divided by 255, so 33 is 51 / 255 = 0.2.
  const struct {
    const char* text;
    eng::Color expected;
  } cases[] = {
      {"[0.5, 0.25, 0]", {0.5f, 0.25f, 0, 1}},
      {"[0, 0, 1, 0.5]", {0, 0, 1, 0.5f}},
      {"\"#FF0033\"", {1, 0, 0.2f, 1}},
      {"\"#00000000\"", {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    eng::Color got = guard_with(std::string(R"({"tint": )") + c.text + "}")->tint;
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST_F(ContentTest, CurveKeysWithTangentsKeepThem) {
  // Each key is time, value, in tangent, out tangent, and the later key is listed first, so the
  // file need not be sorted. The slope is 1 at both ends between (0, 0) and (4, 4), a straight
  // line that gives 2 at time 2.
  Guard* g = guard_with(R"({"fade": [[4, 4, 1, 0], [0, 0, 0, 1]]})");
  EXPECT_FLOAT_EQ(g->fade.evaluate(2), 2.0f);
  EXPECT_TRUE(guard_with(R"({"fade": []})")->fade.empty());
}

struct BadCase {
  const char* name;
  const char* text;
  int line;
  const char* message;
  // Defaults to false so that rows for scene files can leave it out. Template files have a rule of
  // their own: a base must come from an earlier add_templates call, so "wall" from the same file
  // is unknown.
  bool templates = false;  // read as a template file
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadContent : public ::testing::TestWithParam<BadCase> {
 protected:
  // Provides what the rows need to fail for the reason they name: known component types and one
  // template. "gate" is the taken name in template_name_taken, and dangling_ref shows that a
  // template's name does not serve as an id.
  BadContent() {
    register_types(world);
    eng::add_templates(R"({"format": 1, "templates": [{"name": "gate"}]})", "gate.json", world);
  }
  World world;
};

TEST_P(BadContent, NamesFileLineAndFault) {
  const BadCase& c = GetParam();
  try {
    if (c.templates)
      eng::add_templates(c.text, "bad.json", world);
    else
      eng::build_objects(c.text, "bad.json", world);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    EXPECT_EQ(e.line(), c.line);
    EXPECT_EQ(e.message(), c.message);
  }
}

// Each text starts on line 1 right after R"(.
const BadCase kBadCases[] = {
    {"trailing_comma", R"({"format": 1,
 "objects": [
   {"name": "a",}]})",
     3, "syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"missing_comma_after_number", R"({"format": 1, "objects": [
   {"name": "a", "active": 12
    "id": "b"}]})",
     3, "syntax error while parsing object - unexpected string literal; expected '}'"},
    {"unterminated", R"({"format": 1, "objects": [
)",
     1, "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"duplicate_key", R"({"format": 1, "objects": [
   {"name": "a",
    "name": "b"}]})",
     3, "duplicate key 'name'"},
    {"not_an_object", R"([])", 1, "expected an object with \"format\", got a list"},
    {"format_missing", R"({"objects": []})", 1, "missing \"format\""},
    {"format_unsupported", R"({
  "format": 2, "objects": []})",
     2, "unsupported format version 2"},
    {"top_level_key", R"({"format": 1,
 "object": []})",
     2, "unknown top-level key 'object'"},
    {"templates_in_scene", R"({"format": 1, "templates": []})", 1,
     "unknown top-level key 'templates'"},
    {"object_key", R"({"format": 1, "objects": [
   {"name": "a",
    "positon": [0, 0, 0]}]})",
     3, "unknown object key 'positon'"},
    {"name_missing", R"({"format": 1, "objects": [
   {"id": "a"}]})",
     2, "object is missing \"name\""},
    {"name_not_string", R"({"format": 1, "objects": [{"name": 4}]})", 1,
     "expected a string, got an integer"},
    {"position_too_short", R"({"format": 1, "objects": [
   {"name": "a", "position": [1, 2]}]})",
     2, "expected a list of 3 numbers, got a list of 2"},
    {"component_type", R"({"format": 1, "objects": [
   {"name": "a", "components": [
     {"type": "dor"}]}]})",
     3, "unknown component type 'dor'"},
    {"component_type_missing", R"({"format": 1, "objects": [
   {"name": "a", "components": [
     {"fields": {}}]}]})",
     3, "component is missing \"type\""},
    {"component_key", R"({"format": 1, "objects": [
   {"name": "a", "components": [
     {"type": "door", "feilds": {}}]}]})",
     3, "unknown component key 'feilds'"},
    {"field_unknown", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "door", "fields": {
     "opn": true}}]}]})",
     3, "unknown field 'opn' of 'door'"},
    {"field_type", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "title": 5}}]}]})",
     3, "field 'title': expected a string, got an integer"},
    {"nested_field_type", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "stats": {
       "life": "many"}}}]}]})",
     4, "field 'stats.life': expected an integer, got a string"},
    {"nested_field_unknown", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "stats": {"lives": 3}}}]}]})",
     3, "field 'stats': unknown field 'lives'"},
    {"array_too_long", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "stats": {"slots": [1, 2, 3, 4]}}}]}]})",
     3, "field 'stats.slots': expected a list of at most 3 entries, got 4"},
    {"list_entry_type", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "patrol": [null,
       3]}}]}]})",
     4, "field 'patrol': expected {\"ref\": id}, {\"template\": name} or null, got an integer"},
    {"colour_range", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "tint": [255, 0, 0]}}]}]})",
     3, "field 'tint': colour channels go from 0 to 1, got 255"},
    {"colour_hex", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "tint": "#ff00"}}]}]})",
     3, "field 'tint': expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#ff00\""},
    {"curve_mixed_keys", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "fade": [[0, 1],
              [1, 0, 0, 0]]}}]}]})",
     4, "field 'fade': curve keys are all [time, value] or all [time, value, in_tangent, out_tangent]"},
    {"dangling_ref", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "door": {"ref": "gate"}}}]}]})",
     3, "field 'door': unknown id 'gate'"},
    {"dangling_ref_in_list", R"({"format": 1, "objects": [
   {"name": "a", "id": "a", "components": [{"type": "guard", "fields": {
     "patrol": [{"ref": "a"},
                {"ref": "b"}]}}]}]})",
     4, "field 'patrol': unknown id 'b'"},
    {"object_ref_to_component", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "door", "id": "d"}, {"type": "guard", "fields": {
     "patrol": [{"ref": "d"}]}}]}]})",
     3, "field 'patrol': 'd' is a component, not an object"},
    {"component_ref_wrong_type", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "id": "g", "fields": {
     "door": {"ref": "g"}}}]}]})",
     3, "field 'door': 'g' is a Guard, not a Door"},
    {"component_ref_object_without_it", R"({"format": 1, "objects": [
   {"name": "a", "id": "a", "components": [{"type": "guard", "fields": {
     "door": {"ref": "a"}}}]}]})",
     3, "field 'door': 'a' has no Door component"},
    {"template_ref_unknown", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {
     "spawn": {"template": "gat"}}}]}]})",
     3, "field 'spawn': unknown template 'gat'"},
    {"duplicate_id", R"({"format": 1, "objects": [
   {"name": "a", "id": "x"},
   {"name": "b", "components": [{"type": "door", "id": "x"}]}]})",
     3, "duplicate id 'x' (first on line 2)"},
    {"unknown_template", R"({"format": 1, "objects": [
   {"name": "a",
    "template": "gat"}]})",
     3, "unknown template 'gat'"},
    {"action_target_missing", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {"on_alarm": [
     {"method": "knock"}]}}]}]})",
     3, "field 'on_alarm': action is missing \"target\""},
    {"action_target_null", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {"on_alarm": [
     {"target": null, "method": "knock"}]}}]}]})",
     3, "field 'on_alarm': expected {\"ref\": id}, got null"},
    {"action_target_dangling", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "fields": {"on_alarm": [
     {"target": {"ref": "nobody"}, "method": "knock"}]}}]}]})",
     3, "field 'on_alarm': unknown id 'nobody'"},
    {"action_key", R"({"format": 1, "objects": [
   {"name": "a", "id": "a", "components": [{"type": "guard", "fields": {"on_alarm": [
     {"target": {"ref": "a"}, "method": "set_active", "args": true}]}}]}]})",
     3, "field 'on_alarm': unknown action key 'args'"},
    {"action_method_unknown", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "door", "id": "d"}, {"type": "guard", "fields": {"on_alarm": [
     {"target": {"ref": "d"},
      "method": "slam"}]}}]}]})",
     4, "field 'on_alarm': unknown method 'slam' of 'door'"},
    {"action_object_method_unknown", R"({"format": 1, "objects": [
   {"name": "a", "id": "a", "components": [{"type": "guard", "fields": {"on_alarm": [
     {"target": {"ref": "a"}, "method": "knock"}]}}]}]})",
     3, "field 'on_alarm': unknown method 'knock' of 'object'"},
    {"action_arg_kind", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "door", "id": "d"}, {"type": "guard", "fields": {"on_alarm": [
     {"target": {"ref": "d"}, "method": "set_open",
      "arg": "yes"}]}}]}]})",
     4, "field 'on_alarm': method 'set_open' takes a bool, got a string"},
    {"action_arg_missing", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "door", "id": "d"}, {"type": "guard", "fields": {"on_alarm": [
     {"target": {"ref": "d"}, "method": "say"}]}}]}]})",
     3, "field 'on_alarm': method 'say' needs a string argument"},
    {"action_arg_unwanted", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "door", "id": "d"}, {"type": "guard", "fields": {"on_alarm": [
     {"target": {"ref": "d"}, "method": "knock", "arg": 1}]}}]}]})",
     3, "field 'on_alarm': method 'knock' takes no argument"},
    {"action_arg_dangling_object", R"({"format": 1, "objects": [
   {"name": "a", "components": [{"type": "guard", "id": "g", "fields": {"on_alarm": [
     {"target": {"ref": "g"}, "method": "follow", "arg": {"ref": "b"}}]}}]}]})",
     3, "field 'on_alarm': unknown id 'b'"},
    {"action_type_not_on_object", R"({"format": 1, "objects": [
   {"name": "a", "id": "a", "components": [{"type": "guard", "fields": {"on_alarm": [
     {"target": {"ref": "a"}, "type": "door", "method": "knock"}]}}]}]})",
     3, "field 'on_alarm': object 'a' has no 'door' component"},
    {"template_name_taken", R"({"format": 1, "templates": [
   {"name": "wall"},
   {"name": "gate"}]})",
     3, "template 'gate' already exists", true},
    {"template_base_in_same_file", R"({"format": 1, "templates": [
   {"name": "wall"},
   {"name": "tall_wall", "template": "wall"}]})",
     3, "unknown template 'wall'", true},
};

INSTANTIATE_TEST_SUITE_P(Content, BadContent, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });


// Screens live in files of their own under ui/, spliced into the scene that
// includes them; ids are shared, so references cross in both directions.
class IncludeTest : public ContentTest {
 protected:
  IncludeTest() {
    std::filesystem::create_directories(dir.path("scenes"));
    std::filesystem::create_directories(dir.path("ui"));
  }
  void write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(eng::write_file_atomic(dir.path(name), text));
  }
  // The roots stay with the caller and are not adopted by the world, so the tests read them
  // through the unique_ptrs. The library is gone by then, and the objects have to stand without
  // it.
  std::vector<std::unique_ptr<Object>> build_main() {
    eng::ContentLibrary lib(dir.root().string());
    return lib.build_scene("main", world);
  }
  eng::test_support::ScratchDir dir;
};

TEST_F(IncludeTest, SplicesTheFilesObjectsAndSharesIds) {
  write("scenes/main.json", R"({"format": 1, "objects": [
    {"name": "ui", "children": [{"include": "pause"}, {"name": "hud"}]},
    {"include": "cover"},
    {"name": "boss", "components": [{"type": "guard", "fields": {"door": {"ref": "pause_door"}}}]}]})");
  write("ui/pause.json", R"({"format": 1, "objects": [
    {"name": "pause", "components": [{"type": "door", "id": "pause_door"},
      {"type": "guard", "fields": {"spawn": {"ref": "boss_cover"}}}]},
    {"include": "cover_inner"}]})");
  write("ui/cover.json", R"({"format": 1, "objects": [{"name": "cover", "id": "boss_cover"}]})");
  write("ui/cover_inner.json", R"({"format": 1, "objects": [{"name": "inner"}]})");
  auto roots = build_main();
  ASSERT_EQ(roots.size(), 3u);
  Object* ui = roots[0].get();
  // One include entry can bring several objects: pause.json yields "pause" and, through its own
  // include, "inner", and both take the place of the entry, before "hud".
  ASSERT_EQ(ui->child_count(), 3u);
  EXPECT_EQ(ui->child(0)->name(), "pause");
  EXPECT_EQ(ui->child(1)->name(), "inner");
  EXPECT_EQ(ui->child(2)->name(), "hud");
  EXPECT_EQ(roots[1]->name(), "cover");
  EXPECT_EQ(roots[2]->get_component<Guard>()->door.get(), ui->child(0)->get_component<Door>());
  // pause.json names an id from cover.json, which is included after it, so the ids of the whole
  // set have to be known before references are resolved.
  EXPECT_EQ(ui->child(0)->get_component<Guard>()->spawn.get(), roots[1].get());
}

TEST_F(IncludeTest, FaultsNameTheIncludedFileAndLine) {
  // The included files are written once, each with one fault; main.json alone changes from case to
  // case.
  write("ui/dangling.json", R"({"format": 1, "objects": [
    {"name": "a", "components": [{"type": "guard", "fields": {
      "door": {"ref": "nowhere"}}}]}]})");
  write("ui/field.json", R"({"format": 1, "objects": [
    {"name": "a", "components": [{"type": "door", "fields": {
      "opn": true}}]}]})");
  write("ui/loop.json", R"({"format": 1, "objects": [
    {"include": "loop"}]})");
  write("ui/board.json", R"({"format": 1, "objects": [],
    "board": ["."]})");
  write("ui/twin.json", R"({"format": 1, "objects": [
    {"name": "b", "id": "a"}]})");
  struct Case {
    std::string include;
    // The included file for a fault inside it, but main.json when the include entry itself is at
    // fault, as with a file that does not exist or a name that is a path.
    std::string file;
    int line;
    std::string message;
  };
  const std::string ui = dir.path("ui") + "/";
  const std::string main = dir.path("scenes/main.json");
  const Case cases[] = {
      {"dangling", ui + "dangling.json", 3, "field 'door': unknown id 'nowhere'"},
      {"field", ui + "field.json", 3, "unknown field 'opn' of 'door'"},
      {"loop", ui + "loop.json", 2, "include: " + ui + "loop.json includes itself"},
      {"board", ui + "board.json", 2, "unknown top-level key 'board' in an included file"},
      {"twin", ui + "twin.json", 2, "duplicate id 'a' (first on line " + main + ":1)"},
      {"missing", main, 1, "include: no file " + ui + "missing.json"},
      {"../scenes/main", main, 1, "include: '../scenes/main' is not a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.include);
    write("scenes/main.json",
          R"({"format": 1, "objects": [{"name": "a", "id": "a"}, {"include": ")" + c.include + R"("}]})");
    try {
      build_main();
      // ADD_FAILURE does not return, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

}  // namespace

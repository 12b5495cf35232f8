// A field renamed in code keeps its old content name as an alias: files that
// still use the old name load into the renamed field.

#include <gtest/gtest.h>

#include <string>

#include "engine/content_loader.h"
#include "engine/content_value.h"
#include "engine/files.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace {

// A plain record held by value inside LampPost, so its alias is looked up one level below the
// component's own fields.
struct Bulb {
  int watts = 0;
  static void reflect(eng::Reflector<Bulb>& r) { r.field("watts", &Bulb::watts).alias("watt"); }
};

// Never registered under a name of its own. Its field and alias reach content files through
// r.base<Light>() in LampPost.
class Light : public eng::Component {
 public:
  std::string tint;
  static void reflect(eng::Reflector<Light>& r) {
    r.field("tint", &Light::tint).alias("colour_name");
  }
};

class LampPost : public eng::Behaviour<LampPost, Light> {
 public:
  float brightness = 0;
  Bulb bulb;
  static void reflect(eng::Reflector<LampPost>& r) {
    // Each alias belongs to the field named just before it in the chain, so both misspellings lead
    // to brightness. Moving the bulb field above them would rebind them to bulb.
    r.base<Light>()
        .field("brightness", &LampPost::brightness)
        .alias("brightnes")
        .alias("brightnesss")
        .field("bulb", &LampPost::bulb);
  }
};

class FieldAlias : public ::testing::Test {
 protected:
  FieldAlias() { world.types().add<LampPost>("lamp_post"); }
  // Builds the objects, hands the first one to the world and returns its component. The reference
  // points into an object the world holds, so it is good only while the fixture lives. The text
  // must give at least one object with a lamp_post, as the pointer is dereferenced unchecked.
  LampPost& load(const std::string& text, const std::string& file) {
    auto roots = eng::build_objects(text, file, world);
    return *world.adopt(std::move(roots.at(0)), nullptr)->get_component<LampPost>();
  }
  static std::string post_with(const std::string& fields) {
    return R"({"format": 1, "objects": [{"name": "post", "components": [{"type": "lamp_post", "fields": )" +
           fields + "}]}]}";
  }
  eng::World world;
};

TEST_F(FieldAlias, AFileOfOldNamesLoadsIntoTheRenamedFields) {
  const std::string file =
      std::string(GRIMSTEP_TEST_DATA) + "/content/renamed/lamp_post_old_names.json";
  std::string text;
  ASSERT_TRUE(eng::read_file(file, text)) << file;
  const LampPost& post = load(text, file);
  EXPECT_FLOAT_EQ(post.brightness, 0.75f);
  EXPECT_EQ(post.tint, "amber");   // an alias of a base's field
  EXPECT_EQ(post.bulb.watts, 40);  // an alias inside a nested record
}

TEST_F(FieldAlias, TheNewNameAndEveryOldOneReachTheSameField) {
  for (const char* name : {"brightness", "brightnes", "brightnesss"})
    EXPECT_FLOAT_EQ(
        load(post_with(std::string(R"({")") + name + R"(": 2})"), "post.json").brightness, 2)
        << name;
  const eng::TypeInfo* info = world.types().find("lamp_post");
  // Compares pointers: both names must find the one field entry, not two equal ones.
  EXPECT_EQ(info->field("brightnes"), info->field("brightness"));
  EXPECT_EQ(info->field("brightnes")->name, "brightness");  // reports and checks use the new name
}

TEST_F(FieldAlias, AFieldGivenUnderTwoOfItsNamesIsAnError) {
  try {
    load(post_with("{\"brightness\": 1,\n \"brightnes\": 2}"), "twice.json");
    FAIL() << "no error";
  } catch (const eng::ContentError& e) {
    EXPECT_EQ(e.file(), "twice.json");
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(e.message(), "field 'brightness' given twice (as 'brightnes')");
  }
}

}  // namespace

// Photo names come from content and become file names in the player's
// photos folder, so a name that is not a plain file name fails the load at
// its own line; and the folder is the data folder's, or none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content_loader.h"
#include "engine/content_value.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/game_types.h"
#include "game/ui/selfie_cam.h"

namespace {

// The album's photos, the bad one on line 4 of the file.
std::string album_with(const std::string& bad_name) {
  return "{ \"format\": 1, \"objects\": [ { \"name\": \"album\", \"components\": [\n"
         "  { \"type\": \"selfie_cam\", \"fields\": { \"photos\": [\n"
         "    \"selfie_harbour\",\n"
         "    \"" + bad_name + "\"\n"
         "  ] } } ] } ] }";
}

TEST(SelfieNames, APhotoNameThatIsNoPlainFileNameFailsTheLoadAtItsLine) {
  for (const std::string& bad : std::vector<std::string>{"../selfie_harbour", "..", "photos/selfie", "/etc/passwd", "a\\\\b", "",
                                "two words", "selfie.png", std::string(49, 'x')}) {
    SCOPED_TRACE(bad);
    eng::World world;
    grimstep::register_game_types(world.types());
    try {
      eng::build_objects(album_with(bad), "album.json", world);
      ADD_FAILURE() << "loaded";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "album.json");
      EXPECT_EQ(e.line(), 4);
      EXPECT_NE(std::string(e.what()).find("is not a plain file name"), std::string::npos) << e.what();
    }
  }
}

TEST(SelfieNames, PlainNamesLoad) {
  eng::World world;
  grimstep::register_game_types(world.types());
  auto roots = eng::build_objects(album_with("rooftops-2_at_night"), "album.json", world);
  ASSERT_EQ(roots.size(), 1u);
  const auto* cam = roots[0]->get_component<grimstep::selfie_cam>();
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(cam->photos.size(), 2u);
  EXPECT_EQ(cam->photos[1].value, "rooftops-2_at_night");
}

TEST(SelfieNames, PhotosLiveInThePhotosFolderAndNowhereWithoutADataFolder) {
  eng::World world;
  const grimstep::photo_name name{"selfie_harbour"};
  EXPECT_EQ(grimstep::photo_file(world, name), "");  // a headless play without a data folder keeps none
  world.app().data_dir = "/home/ada/.local/share/grimstep";
  EXPECT_EQ(grimstep::photo_folder(world), "/home/ada/.local/share/grimstep/photos");
  EXPECT_EQ(grimstep::photo_file(world, name), "/home/ada/.local/share/grimstep/photos/Grimstep selfie_harbour.png");
}

}  // namespace

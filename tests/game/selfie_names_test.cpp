// Photo names come from content and become file names in the player's
// photos folder, so a name that is not a plain file name fails the load at
// its own line; and the folder is the data folder's, or none.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content_loader.h"
#include "engine/files.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/content_value.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/game_types.h"
#include "game/ui/selfie_cam.h"
#include "game/ui/selfie_frame.h"
#include "game/ui/selfie_place.h"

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

// The background of every selfie spot under `o`.
void collect_spots(const eng::Object& o, std::vector<std::string>& backgrounds) {
  if (const auto* spot = o.get_component<grimstep::selfie_place>())
    backgrounds.push_back(spot->SELFIE_BACK ? spot->SELFIE_BACK->name() : "");
  for (size_t i = 0; i < o.child_count(); ++i) collect_spots(*o.child(i), backgrounds);
}

// The album lists what the levels hold: each photo has its layered
// background and a spot on the level the album names, and no spot opens a
// background the album does not know.
TEST(SelfieContent, EveryPhotoHasItsBackgroundAndASpotOnItsLevel) {
  eng::World world;
  grimstep::register_game_types(world.types());
  eng::ContentLibrary content(GRIMSTEP_DATA_DIR);
  content.load_templates(world);
  const auto main = content.build_scene("main", world);
  const grimstep::selfie_cam* cam = nullptr;
  for (const auto& root : main)
    if (const eng::Object* group = root->find_child("selfie_place")) cam = group->get_component<grimstep::selfie_cam>();
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(cam->photos.size(), cam->photos_lvls.size());
  ASSERT_GE(cam->photos.size(), 2u);

  std::map<std::string, std::vector<int>> spots;  // background -> levels
  for (const std::string& path : eng::list_files(std::string(GRIMSTEP_DATA_DIR) + "/levels", "json")) {
    const std::string name = std::filesystem::path(path).stem().string();
    std::vector<std::string> backgrounds;
    for (const auto& root : content.build_scene(name, world)) collect_spots(*root, backgrounds);
    for (const std::string& b : backgrounds) {
      EXPECT_NE(cam->find_photo(b), nullptr) << name << " has a spot with the background \"" << b << "\"";
      spots[b].push_back(std::stoi(name.substr(name.find('_') + 1)));
    }
  }
  for (size_t i = 0; i < cam->photos.size(); ++i) {
    const std::string& photo = cam->photos[i].value;
    SCOPED_TRACE(photo);
    const eng::Object* back = world.templates().find(photo);
    ASSERT_NE(back, nullptr);
    const auto* frame = back->get_component<grimstep::selfie_frame>();
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(frame->deep.size(), 2u);
    EXPECT_EQ(spots[photo], std::vector<int>{cam->photos_lvls[i]});
  }
}

}  // namespace

#pragma once
// The selfie screens: the photo screen "selfie_place" (the current
// character in front of the spot's layered background), the shot that draws
// it with the watermark into a PNG in the player's photos folder,
// "selfie_result" with the photo just taken, and the album that pages
// through every photo of the game. A photo counts as taken when its file
// exists; the files are the album's only memory.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "game/ui/photo_name.h"
#include "game/ui/screen_component.h"

namespace eng {
class Image;
class Object;
class Text;
struct Picture;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class selfie_place;

class selfie_cam : public eng::Behaviour<selfie_cam, screen_component<selfie_cam>> {
 public:
  // The material whose picture the result screen shows.
  static constexpr const char* kResultMaterial = "selfie_photo";
  // The longest side a photo may have, in pixels: far beyond any screen.
  static constexpr float kLargestPhotoSide = 8192;

  eng::Vec2 RTphoto{480, 360};           // the photo's size in pixels
  eng::Ref<eng::Object> photo_frame;     // the rectangle a shot draws
  eng::Ref<eng::Object> selfie_root;     // parent of the background copy
  eng::Ref<eng::Object> hero_selfie;     // the hero figure, layer 0
  eng::Ref<eng::Object> ft_lable;        // the watermark, shown in photos only
  std::vector<photo_name> photos;        // every photo of the game: the names of their backgrounds
  std::vector<int> photos_lvls;          // for each, the level where it is taken
  std::string album_MAT = "album_photo";  // the material the album's picture shows
  eng::Ref<eng::Text> photo_count;
  eng::Ref<eng::Text> photo_need_lvl;
  eng::Ref<eng::Text> menu_photo_count;
  eng::Ref<eng::Text> share_note;        // what the last share did
  int cur_photo = 0;
  eng::Ref<eng::Object> album_photo_GO;  // hidden while the page's photo is not taken
  int opened_photo = 0;
  std::string cur_name;
  eng::Ref<selfie_place> cur_selfie_place;

  static void reflect(eng::Reflector<selfie_cam>& r);

  // The spot's photo screen: its background behind the current character.
  void open_place(selfie_place& place);
  // Draws and saves the photo and shows it on "selfie_result".
  void shot();
  void switch_hero_position();
  // The photo screen's close button: back to the board, then the spot's callback.
  void check_frame_action();
  // Opens the photo's folder in the file manager and copies its path.
  void share();
  void share_album();

  // The album.
  void start_album();
  void change_photo(int to);
  void update_album();
  void update_menu_photo_count();
  void check_opened_photo();

  // The photo named so, or nullptr when the game has none of that name.
  const photo_name* find_photo(const std::string& name) const;

 protected:
  void on_create() override;
  void on_start() override;

 private:
  bool save_photo(const eng::Picture& picture);
  // Shares the photo of that name: its folder opens and its path is copied.
  void share_photo(const photo_name& name);
};

}  // namespace grimstep

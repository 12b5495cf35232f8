/*
 * Takes a photo from its spot to a file and on to sharing. open_place copies the spot's background
 * onto the screen and keeps its name in cur_name; shot draws the frame, shows the result and hands
 * it to save_photo. cur_name ties the steps together: save_photo and share look it up with
 * find_photo and go no further when `photos` lacks it. Nothing tracks the number of photos taken;
 * check_opened_photo counts the files.
 */
#include "game/ui/selfie_cam.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/desktop.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/png.h"
#include "engine/ui_picture.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/progress/player.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"
#include "game/ui/selfie_frame.h"
#include "game/ui/selfie_place.h"

namespace grimstep {

void selfie_cam::reflect(eng::Reflector<selfie_cam>& r) {
  r.field("RTphoto", &selfie_cam::RTphoto)
      .field("photo_frame", &selfie_cam::photo_frame)
      .field("selfie_root", &selfie_cam::selfie_root)
      .field("hero_selfie", &selfie_cam::hero_selfie)
      .field("ft_lable", &selfie_cam::ft_lable)
      .field("photos", &selfie_cam::photos)
      .field("photos_lvls", &selfie_cam::photos_lvls)
      .field("album_MAT", &selfie_cam::album_MAT)
      .field("photo_count", &selfie_cam::photo_count)
      .field("photo_need_lvl", &selfie_cam::photo_need_lvl)
      .field("menu_photo_count", &selfie_cam::menu_photo_count)
      .field("share_note", &selfie_cam::share_note)
      .field("cur_photo", &selfie_cam::cur_photo)
      .field("album_photo_GO", &selfie_cam::album_photo_GO)
      .field("opened_photo", &selfie_cam::opened_photo)
      .field("cur_name", &selfie_cam::cur_name)
      .method("shot", &selfie_cam::shot)
      .method("switch_hero_position", &selfie_cam::switch_hero_position)
      .method("check_frame_action", &selfie_cam::check_frame_action)
      .method("share", &selfie_cam::share)
      .method("share_album", &selfie_cam::share_album)
      .method("start_album", &selfie_cam::start_album)
      .method("change_photo", &selfie_cam::change_photo)
      .method("update_album", &selfie_cam::update_album)
      .method("update_menu_photo_count", &selfie_cam::update_menu_photo_count);
}

// The base call comes first and makes instance() available; the count is then right before an
// album page or menu asks for it.
void selfie_cam::on_create() {
  screen_component::on_create();
  check_opened_photo();
}

void selfie_cam::on_start() { set_shown(ft_lable, false); }

// The result points into `photos`, so it holds only until that list changes.
const photo_name* selfie_cam::find_photo(const std::string& name) const {
  for (const photo_name& p : photos)
    if (p.value == name) return &p;
  return nullptr;
}

void selfie_cam::check_opened_photo() {
  opened_photo = 0;
  for (const photo_name& p : photos) opened_photo += eng::file_exists(photo_file(world(), p)) ? 1 : 0;
}

// ---- the photo screen

void selfie_cam::open_place(selfie_place& place) {
  eng::Object* root = selfie_root.get();
  eng::Object* hero = hero_selfie.get();
  // Checked before anything is touched, so a missing piece leaves the previous place as it was.
  if (!root || !hero || !place.SELFIE_BACK) return;
  // Runs from the last child to the first, so the indexes still to come hold even if destroy takes
  // a child out at once.
  for (size_t i = root->child_count(); i-- > 0;) world().destroy(root->child(i));
  // Taken from the spot's own background object, whose name therefore has to match an entry of
  // `photos` for the shot to be kept.
  cur_name = place.SELFIE_BACK->name();
  eng::Object* back = world().instantiate(*place.SELFIE_BACK, root->position(), root);
  cur_selfie_place = eng::Ref<selfie_place>(&place);
  if (auto* figure = hero->get_component<eng::Image>(); figure && G::PL)
    if (const G::_chars* c = G::GAME ? G::GAME->character(G::PL->cur_hero) : nullptr) figure->set_sprite(c->skin);
  // A background without a selfie_frame is still shown, but the hero is not turned and the
  // watermark not coloured for it.
  if (auto* frame = back ? back->get_component<selfie_frame>() : nullptr)
    frame->prepare(*hero, *root, ft_lable ? ft_lable->get_component<eng::Text>() : nullptr);
  if (G::NUI) G::NUI->show_group("selfie_place");
}

void selfie_cam::switch_hero_position() {
  // Negating x mirrors the figure, so a second call turns it back.
  if (eng::Object* hero = hero_selfie.get()) hero->set_local_scale({-hero->local_scale().x, 1, 1});
}

void selfie_cam::shot() {
  eng::Object* frame = photo_frame.get();
  if (!frame) return;
  // The size comes from content: one no memory could hold, or no int,
  // would end the game instead of the shot. (A side of 0 or less leaves
  // the picture empty, which draws the frame at its size on screen.)
  const auto drawable = [](float side) { return std::fabs(side) <= kLargestPhotoSide; };
  // Tested before the sides are rounded to int. A NaN fails the comparison and is refused too, as
  // is -9000, while -10 passes.
  if (!drawable(RTphoto.x) || !drawable(RTphoto.y)) {
    world().log().line("selfie: the photo size " + std::to_string(RTphoto.x) + " x " +
                       std::to_string(RTphoto.y) + " is no size a photo can have");
    return;
  }
  eng::Picture picture = eng::Picture::filled(static_cast<int>(std::lround(RTphoto.x)),
                                              static_cast<int>(std::lround(RTphoto.y)));
  set_shown(ft_lable, true);
  const bool drawn = eng::render_ui_picture(*frame, picture);
  // Taken down before the outcome is looked at, so a failed drawing does not leave the watermark
  // on the screen.
  set_shown(ft_lable, false);
  // The result screen opens even when nothing was drawn; its material then keeps the picture it
  // had.
  if (G::NUI) G::NUI->show_group("selfie_result");
  if (!drawn) {
    world().log().line("selfie: no picture can be drawn here");
    return;
  }
  // The material gets a copy of its own, which outlives this call and is shown even if saving
  // fails.
  world().materials().get_or_create(kResultMaterial).picture = std::make_shared<const eng::Picture>(picture);
  save_photo(picture);
}

bool selfie_cam::save_photo(const eng::Picture& picture) {
  const photo_name* name = find_photo(cur_name);
  if (!name) {
    world().log().line("selfie: the background " + cur_name + " is no photo of the album");
    return false;
  }
  const std::string file = photo_file(world(), *name);
  if (file.empty()) {
    world().log().line("selfie: this run keeps no data folder, so the photo is not kept");
    return false;
  }
  // The folder may not exist before the first photo; if it cannot be made, no write is tried.
  const bool saved = eng::ensure_dir(photo_folder(world())) && eng::save_png(file, picture);
  if (!saved) world().log().line("selfie: cannot write " + file);
  check_opened_photo();
  return saved;
}

void selfie_cam::check_frame_action() {
  if (G::NUI) G::NUI->show_group("game_level");
  // The place may have gone since open_place, and then only the board comes back.
  if (selfie_place* place = cur_selfie_place.get()) place->close_selfie_event.invoke();
}

// ---- sharing on the desktop

void selfie_cam::share_photo(const photo_name& name) {
  const std::string path = photo_file(world(), name);
  if (!eng::file_exists(path)) {
    set_text(share_note, localized("selfie_not_taken"));
    return;
  }
  // Both are tried whatever the other gives, since either one alone already helps the player.
  const bool opened = eng::open_folder(photo_folder(world()));
  const bool copied = eng::copy_to_clipboard(path);
  // The note prefers the copied path, then the opened folder; if both failed it shows the bare
  // path, which can still be read. The signal goes out when at least one worked.
  if (copied)
    set_text(share_note, localized("selfie_path_copied") + "\n" + path);
  else
    set_text(share_note, opened ? localized("selfie_folder_opened") : path);
  if (opened || copied) signals().photo_shared.emit(name.value);
}

void selfie_cam::share() {
  if (const photo_name* name = find_photo(cur_name)) share_photo(*name);
}

}  // namespace grimstep

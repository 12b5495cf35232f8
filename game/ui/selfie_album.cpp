// The album half of the selfie screens: one page per photo of the game,
// the picture when its file exists, and where the photo is taken.

#include <memory>
#include <string>

#include "engine/files.h"
#include "engine/material.h"
#include "engine/png.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/selfie_cam.h"

namespace grimstep {

void selfie_cam::start_album() {
  cur_photo = 0;
  set_text(share_note, "");
  update_album();
}

void selfie_cam::change_photo(int to) {
  const int count = static_cast<int>(photos.size());
  if (count == 0) return;
  cur_photo += to;
  // Goes round at the ends: of 5 photos, a step of -1 from page 0 gives 4, and +1 from 4 gives 0.
  // A longer step past an end also lands on the opposite end page.
  if (cur_photo < 0) cur_photo = count - 1;
  if (cur_photo > count - 1) cur_photo = 0;
  set_text(share_note, "");
  update_album();
}

void selfie_cam::update_album() {
  check_opened_photo();
  // Hidden until a picture loads: the pages share one material, which would otherwise still show
  // the photo of another page.
  set_shown(album_photo_GO, false);
  const int count = static_cast<int>(photos.size());
  if (cur_photo < 0 || cur_photo >= count) return;
  const auto page = static_cast<size_t>(cur_photo);
  auto picture = std::make_shared<eng::Picture>();
  if (eng::load_png(photo_file(world(), photos[page]), *picture)) {
    world().materials().get_or_create(album_MAT).picture = std::move(picture);
    set_shown(album_photo_GO, true);
  }
  // A photo without an entry in photos_lvls shows level 0.
  const int level = page < photos_lvls.size() ? photos_lvls[page] : 0;
  set_text(photo_need_lvl, "- lvl " + std::to_string(level));
  set_text(photo_count, std::to_string(cur_photo + 1) + "/" + std::to_string(count));
}

void selfie_cam::update_menu_photo_count() {
  // Counted anew from the files, as photos may have been added or removed since.
  check_opened_photo();
  set_text(menu_photo_count, std::to_string(opened_photo) + "/" + std::to_string(photos.size()));
}

void selfie_cam::share_album() {
  if (cur_photo >= 0 && static_cast<size_t>(cur_photo) < photos.size())
    share_photo(photos[static_cast<size_t>(cur_photo)]);
}

}  // namespace grimstep

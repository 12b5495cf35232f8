#pragma once
// Facts about the device the game runs on, set by the front end.

#include <optional>
#include <string>

namespace eng {

enum class Orientation { Landscape, Portrait };

struct Screen {
  int width = 1280;
  int height = 720;
  float dpi_scale = 1;
  bool auto_rotate = true;
  int target_frame_rate = 60;
  // The longest time step a frame gives the world: a longer stall (a
  // dragged window, a debugger) counts as this much, so the game does not
  // jump ahead.
  float max_frame_step = 0.25f;
  // The player's orientation lock. A desktop window keeps the shape it is
  // given, so these only record the wish.
  bool rotate_to_landscape = true;  // auto-rotation may turn to either landscape orientation
  bool rotate_to_portrait = true;   // auto-rotation may turn to either portrait orientation
  std::optional<Orientation> requested;  // the orientation last switched to, if any
  // The player's wish for the window; the front end follows it, and a
  // switch in the window itself (F11) is written back here.
  bool full_screen = false;
  Orientation orientation() const {
    return width >= height ? Orientation::Landscape : Orientation::Portrait;
  }
  // Screen pixels per unit of UI layout: every RectTransform without a
  // parent lays out on a canvas of the screen's size divided by it.
  float ui_scale = 1;
};

struct AppInfo {
  std::string version;
  std::string system_language = "English";
  std::string data_dir;     // the user's data folder
  std::string content_dir;  // the game's content folder (scenes, levels, language tables)
  bool quit_requested = false;
  std::string last_opened_url;
  // Something about the player's store that the player is told once on
  // screen: the id of its text in the language tables and what the text
  // names (a file, a folder, a reason); empty when there is nothing to tell.
  std::string store_notice;
  std::string store_notice_detail;
};

// The version the build was made with.
const char* build_version();

}  // namespace eng

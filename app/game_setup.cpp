/*
 * Prepares a world for play: it chooses the content folder, attaches the player's store and the
 * analytics log, and builds the main scene. Trouble with the store does not stop the start. It
 * goes to the log in full, while a text id and a short detail are left in the world's app state as
 * a notice.
 */
#include "app/game_setup.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/install_layout.h"
#include "app/scene_overlay.h"
#include "engine/analytics_log.h"
#include "engine/content_loader.h"
#include "engine/files.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/player_store.h"
#include "engine/world.h"
#include "game/game_events.h"
#include "game/game_types.h"

namespace app {

// A folder given in the options wins, then the installed share folder's data, then the path fixed
// at build time.
std::string content_dir_of(const Options& options) {
  if (!options.content_dir.empty()) return options.content_dir;
  if (const std::string& installed = installed_share_dir(); !installed.empty())
    return installed + "/data";
  return GRIMSTEP_DATA_DIR;
}

namespace {

// Into the log, and onto standard error also when the log is not echoed there.
void tell(eng::World& world, const std::string& text) {
  world.log().line("grimstep: " + text);
  if (!world.log().echo()) std::fprintf(stderr, "grimstep: %s\n", text.c_str());
}

// There is room for one notice, so a later one replaces the earlier: a failed write overwrites
// what was said at opening.
void give_notice(eng::World& world, const std::string& text_id, const std::string& detail) {
  world.app().store_notice = text_id;
  world.app().store_notice_detail = detail;
}

// What the player is told about a store that could not be used as it was.
void tell_opening(eng::World& world, const eng::PlayerStoreOpening& opening,
                  const std::string& data_dir) {
  using Outcome = eng::PlayerStoreOpening::Outcome;
  switch (opening.outcome) {
    case Outcome::opened:
      return;
    case Outcome::replaced_damaged:
      tell(world, "the player's data was damaged (" + opening.reason + "); it is kept as " +
                      opening.moved_to + " and a new store is started");
      // The notice carries the bare file name, so a/b.sqlite becomes b.sqlite; the log line above
      // has the whole path.
      give_notice(world, "store_damaged",
                  std::filesystem::path(opening.moved_to).filename().string());
      return;
    case Outcome::read_only:
      tell(world, "the player's data in " + data_dir + " cannot be written (" + opening.reason +
                      "); the game runs without saving");
      give_notice(world, "store_read_only", data_dir);
      return;
    case Outcome::unavailable:
      tell(world, "cannot open the player's data in " + data_dir + ": " + opening.reason +
                      "; the game runs without saving");
      give_notice(world, "store_unavailable", data_dir);
      return;
  }
}

}  // namespace

void open_store(eng::World& world, const std::string& data_dir) {
  eng::ensure_dir(data_dir);
  eng::PlayerStoreOpening opening =
      eng::open_player_store(data_dir + "/progress.sqlite", world.clock().now());
  // Told before the check for a store, so that an opening that yields none is still reported.
  tell_opening(world, opening, data_dir);
  if (!opening.store) return;
  // Every failure goes into the log; the screen tells the first one only.
  opening.store->set_failure_handler([&world, told = false](const std::string& why) mutable {
    tell(world, "a read or write of the player's data failed: " + why);
    if (told) return;
    told = true;
    give_notice(world, "store_write_failed", why);
  });
  // The handler is set before the store is handed over. It holds the world by reference, so the
  // world must outlive the store.
  world.set_store(std::move(opening.store));
}

std::string analytics_path(const std::string& data_dir) { return data_dir + "/analytics.jsonl"; }

void open_analytics(eng::World& world, const std::string& data_dir) {
  world.set_analytics(std::make_unique<eng::AnalyticsLog>(analytics_path(data_dir)));
}

void load_game(eng::World& world, const std::string& content_dir, const std::string& test_content) {
  // Types and events are registered first, so that the templates and the scene can be built from
  // them.
  grimstep::register_game_types(world.types());
  grimstep::register_game_events();
  world.app().content_dir = content_dir;
  auto content = std::make_unique<eng::ContentLibrary>(content_dir);
  content->load_templates(world);
  for (auto& root : content->build_scene("main", world)) world.adopt(std::move(root), nullptr);
  // Both branches give the library away, so the main scene is built before this, from content_dir
  // even when there is test content.
  if (test_content.empty())
    world.set_scene_source(std::move(content));
  else
    world.set_scene_source(
        std::make_unique<SceneOverlay>(std::move(content), std::make_unique<eng::ContentLibrary>(test_content)));
}

}  // namespace app

// Grimstep: starts the world, loads the content and plays in a window, runs
// headless, plays a level from an input script and dumps the state, or
// renders a screenshot offscreen.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/dated_clock.h"
#include "app/front/board.h"
#include "app/front/desktop.h"
#include "app/front/preferred_locales.h"
#include "app/front/screenshot.h"
#include "app/front/window.h"
#include "app/daily_board.h"
#include "app/game_setup.h"
#include "app/headless_play.h"
#include "app/options.h"
#include "app/state_dump.h"
#include "app/system_language.h"
#include "engine/content_value.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/content_check.h"
#include "game/core/G.h"
#include "game/features/analytics_summary.h"

namespace {

constexpr float kFixedFrameTime = 1.0f / 60.0f;
// Without a window there is nothing to close the game, so a headless run
// without --frames stops after this many frames (one minute of play).
constexpr long kDefaultHeadlessFrames = 3600;

// The front end draws the floor, grid lines and borders where the game's
// grid lies: from cell (0, 0), as wide and deep as the grid.
void show_board_to_front_end() {
  front::set_board_finder([](eng::World&) -> std::optional<front::BoardArea> {
    const grimstep::G* game = grimstep::G::GAME;
    if (!game || !game->cur_level.lvl || game->cur_level.grid.empty()) return std::nullopt;
    return front::BoardArea{{0, 0, 0}, game->grid_width(), game->grid_depth()};
  });
}

// The device's language: the locales the system prefers in a window, the
// environment's locale in a headless run or a screenshot.
std::string device_language(const app::Options& options) {
  if (!options.headless && options.screenshot.empty()) return app::system_language(front::preferred_locales());
  return app::system_language({app::locale_from_environment()});
}

std::string data_dir_of(const app::Options& options) {
  return options.data_dir.empty() ? eng::default_data_dir("grimstep") : options.data_dir;
}

// The summary of the player's analytics events.
int print_stats(const app::Options& options) {
  const std::string path = app::analytics_path(data_dir_of(options));
  std::string text;
  if (!eng::read_file(path, text)) {
    // No file is no event yet; one that is there but cannot be read is a failure.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      std::fprintf(stderr, "grimstep: cannot read the analytics file %s\n", path.c_str());
      return 1;
    }
    std::printf("no analytics events recorded: %s is not there\n", path.c_str());
    return 0;
  }
  std::printf("%s\n%s", path.c_str(), grimstep::analytics_summary(text).c_str());
  return 0;
}

bool write_screenshot(eng::World& world, const app::Options& options) {
  const std::string& path = options.screenshot;
  if (front::save_screenshot(world, path, options.screen_width, options.screen_height)) return true;
  std::fprintf(stderr, "grimstep: cannot write the screenshot %s\n", path.c_str());
  return false;
}

bool write_dump(eng::World& world, const std::string& path) {
  if (eng::write_file_atomic(path, app::state_dump_json(world))) return true;
  std::fprintf(stderr, "grimstep: cannot write %s\n", path.c_str());
  return false;
}

// The game in a window; with --level the level is started first, and with
// --dump-state the state is written when the window closes.
int run_in_window(eng::World& world, const app::Options& options) {
  if (options.plays_level()) app::start_level(world, options);
  front::install_desktop();
  front::WindowOptions window;
  window.max_frames = options.frames.value_or(0);
  const int status = front::run_window(world, window);
  if (status == 0 && !options.dump_state.empty() && !write_dump(world, options.dump_state)) return 1;
  return status;
}

int run(const app::Options& options) {
  eng::World world;
  world.log().set_echo(true);
  world.app().data_dir = data_dir_of(options);
  app::open_store(world, world.app().data_dir);
  app::open_analytics(world, world.app().data_dir);
  world.screen().width = options.screen_width;
  world.screen().height = options.screen_height;
  world.app().system_language = device_language(options);
  if (options.date) world.set_clock(std::make_unique<app::DatedClock>(*options.date));
  app::load_game(world, app::content_dir_of(options), options.test_content);

  if (!options.headless && options.screenshot.empty()) return run_in_window(world, options);
  const long frames = options.frames.value_or(kDefaultHeadlessFrames);
  for (long f = 0; f < frames && !world.app().quit_requested; ++f) world.step(kFixedFrameTime);
  if (!options.screenshot.empty() && !write_screenshot(world, options)) return 1;
  return 0;
}

// Plays the level and writes the dump to its file, or to standard output.
int play(const app::Options& options) {
  bool shot_ok = true;
  const std::string dump = app::run_headless_play(options, [&](eng::World& world) {
    if (!options.screenshot.empty()) shot_ok = write_screenshot(world, options);
  });
  if (!shot_ok) return 1;
  if (options.dump_state.empty()) {
    if (options.screenshot.empty()) std::cout << dump;
    return 0;
  }
  if (eng::write_file_atomic(options.dump_state, dump)) return 0;
  std::fprintf(stderr, "grimstep: cannot write %s\n", options.dump_state.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "grimstep: %s\n%s", error.c_str(), app::usage());
    return 2;
  }
  if (options->help) {
    std::fputs(app::help_text(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("grimstep %s\n", eng::build_version());
    return 0;
  }
  try {
    if (options->check_content) return grimstep::check_content(app::content_dir_of(*options), std::cout);
    if (options->stats) return print_stats(*options);
    if (!options->daily_board.empty())
      return app::print_daily_boards(options->daily_board, options->daily_board_to, app::content_dir_of(*options));
    show_board_to_front_end();
    // Photos taken in the game are drawn by the front end, headless too.
    front::install_ui_picture_hook();
    if (options->plays_script() && (options->headless || !options->screenshot.empty())) return play(*options);
    return run(*options);
  } catch (const eng::ContentError& e) {
    std::fprintf(stderr, "grimstep: bad content: %s\n", e.what());
    return 1;
  } catch (const app::PlayError& e) {
    std::fprintf(stderr, "grimstep: %s\n", e.what());
    return 1;
  }
}

#include "app/headless_play.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/dated_clock.h"
#include "app/game_setup.h"
#include "app/input_script.h"
#include "app/play_trace.h"
#include "app/state_dump.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"

namespace app {

namespace {

using grimstep::G;

constexpr float kFrameTime = 1.0f / 60.0f;
// Starting the game, and then the level, each take a handful of frames; one
// that has not happened within ten seconds of play never will.
constexpr long kStartFrames = 600;
// How long a turn still playing after the script is waited for.
constexpr long kSettleFrames = 3600;
// Every play runs on this date, so that dated content replays the same.
constexpr eng::DateTime kPlayDate{2024, 1, 1, 12, 0, 0};

std::vector<InputCommand> read_script(const std::string& path) {
  if (path.empty()) return {};
  std::string text;
  if (!eng::read_file(path, text)) throw PlayError("cannot read the input script " + path);
  return parse_input_script(text, path);
}

class Play {
 public:
  Play(const Options& options, eng::World& world, PlayDriver driver = {})
      : options_(options), world_(world), driver_(std::move(driver)) {}

  std::string run(const std::function<void(eng::World&)>& at_end) {
    const std::vector<InputCommand> script = read_script(options_.input);
    const eng::DateTime date = options_.date ? noon_of(*options_.date) : kPlayDate;
    world_.set_clock(std::make_unique<eng::FixedClock>(date));
    world_.random().seed(options_.seed.value_or(0));
    // Its own sequence: a seed names one play, looks included.
    world_.cosmetic_random().seed(~options_.seed.value_or(0));
    world_.screen().width = options_.screen_width;
    world_.screen().height = options_.screen_height;
    if (!options_.data_dir.empty()) {
      world_.app().data_dir = options_.data_dir;
      open_store(world_, options_.data_dir);
      open_analytics(world_, options_.data_dir);
    }
    load_game(world_, content_dir_of(options_), options_.test_content);
    if (!G::GAME) throw PlayError("the main scene has no game manager");
    if (!world_.store()) skip_first_start_screens();
    if (options_.plays_level())
      start_level();
    else
      settle_game_start();
    for (const InputCommand& command : script) {
      if (capped_) break;
      play(command);
    }
    while (driver_.next && !capped_) {
      const std::optional<InputCommand> command = driver_.next(world_);
      if (!command) break;
      play(*command);
    }
    step_until([&] { return idle(); }, kSettleFrames);
    if (at_end) at_end(world_);
    return state_dump_json(world_);
  }

 private:
  // One frame; false once the run has used up its --frames.
  bool step() {
    if (options_.frames && static_cast<long>(world_.time().frame) >= *options_.frames) {
      capped_ = true;
      return false;
    }
    world_.step(kFrameTime);
    if (driver_.on_frame) driver_.on_frame(world_);
    return true;
  }

  // Steps at least once, until `done` holds; false when `limit` frames or
  // the run's frames ran out first.
  bool step_until(const std::function<bool()>& done, long limit) {
    for (long n = 0; n < limit; ++n) {
      if (!step()) return false;
      if (done()) return true;
    }
    return false;
  }

  // Between turns, with no level load on its way.
  bool idle() const {
    const G* game = G::GAME;
    return game && G::EV && G::EV->EVS.empty() && game->prepare_level_request == 0 &&
           game->first_end_phase == 0;
  }

  bool level_started() const {
    const G* game = G::GAME;
    return idle() && game->cur_level.lvl && game->cur_level.name == options_.level;
  }

  std::string queue_text() const {
    std::string text;
    if (G::EV)
      for (const auto& ev : G::EV->EVS) text += (text.empty() ? "" : " ") + ev->name;
    return text.empty() ? "nothing" : text;
  }

  // Without a store the player would be a new one; a script plays a level,
  // so its player is one who has started the game before: no first level
  // forced on it, no controls screen and no daily button opening in the way.
  static void skip_first_start_screens() {
    if (!G::PL) return;
    G::PL->start_from_first_lvl = false;
    G::PL->first_ask_control = true;
    G::PL->daily_open = true;
    G::PL->daily_ability_info_open = true;
  }

  // The game's own start: the menu, or the first level on a first start.
  // False when the run's frames ran out first.
  bool settle_game_start() {
    if (step_until([&] { return idle(); }, kStartFrames)) return true;
    if (capped_) return false;
    throw PlayError("the game did not settle within " + std::to_string(kStartFrames) +
                    " frames; the queue holds " + queue_text());
  }

  // The game's own start settles before the level is loaded, so that it
  // cannot replace the level.
 public:
  void start_level() {
    if (!world_.can_load_scene(options_.level)) throw PlayError("no level named '" + options_.level + "'");
    if (!settle_game_start()) return;
    G::GAME->load_level(options_.level);
    if (!step_until([&] { return level_started(); }, kStartFrames) && !capped_)
      throw PlayError("level '" + options_.level + "' did not start within " + std::to_string(kStartFrames) +
                      " frames; the queue holds " + queue_text());
  }

 private:
  void play(const InputCommand& c) {
    eng::InputState& in = world_.input();
    using Kind = InputCommand::Kind;
    switch (c.kind) {
      case Kind::wait:
        for (long n = 0; n < c.count; ++n)
          if (!step()) return;
        return;
      case Kind::down:
        in.set_action(c.name, true);
        return;
      case Kind::up:
        in.set_action(c.name, false);
        return;
      case Kind::press:
        in.set_action(c.name, true);
        step();
        in.set_action(c.name, false);
        return;
      case Kind::key:
        in.key_event(c.name, true);
        step();
        in.key_event(c.name, false);
        return;
      case Kind::tap:
        tap_at(screen_point(c));
        return;
      case Kind::click:
        tap_at(button_centre(c));
        return;
      case Kind::drag:
        drag(c);
        return;
      case Kind::idle:
        if (!wait_for([&] { return idle(); }, c.count))
          throw PlayError(where(c) + "the game was not idle within " + std::to_string(c.count) +
                          " frames; the queue holds " + queue_text());
        return;
      case Kind::until:
        if (!wait_for([&] { return shown_group() == c.name; }, c.count))
          throw PlayError(where(c) + "the screen group '" + c.name + "' did not show within " +
                          std::to_string(c.count) + " frames; '" + shown_group() + "' shows");
        return;
    }
  }

  // Steps until `done` holds; false when `limit` frames ran out first. The
  // game takes the input of the command before in the next frame, so this
  // runs at least one. A run whose --frames ran out simply ends.
  bool wait_for(const std::function<bool()>& done, long limit) { return step_until(done, limit) || capped_; }

  static std::string shown_group() { return G::NUI ? G::NUI->cur_group : ""; }

  std::string where(const InputCommand& c) const { return options_.input + ":" + std::to_string(c.line) + ": "; }

  void tap_at(eng::Vec2 at) {
    eng::InputState& in = world_.input();
    in.pointer_event(at, true);
    step();
    in.pointer_event(at, false);
  }

  // The pointer goes down on the first cell and moves in a straight line,
  // one step a frame, to the second, where it is let go of.
  void drag(const InputCommand& c) {
    eng::InputState& in = world_.input();
    const eng::Vec2 from = screen_point(c);
    const eng::Vec2 to = screen_point_of(c, c.x2, c.z2);
    in.pointer_event(from, true);
    for (long n = 1; n <= c.count; ++n) {
      if (!step()) break;
      const float t = static_cast<float>(n) / static_cast<float>(c.count);
      in.set_pointer_position(from + (to - from) * t);
    }
    in.pointer_event(to, false);
  }

  // The middle of the shown button the command names; a script that clicks
  // a button nobody can see is wrong, so that stops the run.
  eng::Vec2 button_centre(const InputCommand& c) {
    for (const eng::Button* b : world_.find_all<eng::Button>())
      if (b->object()->name() == c.name && b->active_and_enabled())
        if (const auto* rect = b->object()->get_component<eng::RectTransform>())
          return rect->screen_rect().center();
    throw PlayError(where(c) + "no button '" + c.name + "' on the screen");
  }

  // Where the main camera shows the centre of the command's cell.
  eng::Vec2 screen_point(const InputCommand& c) { return screen_point_of(c, c.x, c.z); }

  eng::Vec2 screen_point_of(const InputCommand& c, int x, int z) {
    const eng::Camera* camera = eng::Camera::main(world_);
    if (!camera)
      throw PlayError(where(c) + "no main camera to tap through");
    return camera->world_to_screen({static_cast<float>(x), 0, static_cast<float>(z)});
  }

  const Options& options_;
  eng::World& world_;
  const PlayDriver driver_;
  bool capped_ = false;
};

}  // namespace

std::string run_headless_play(const Options& options, const std::function<void(eng::World&)>& at_end,
                              const PlayDriver& driver) {
  eng::World world;
  if (options.trace.empty()) return Play(options, world, driver).run(at_end);
  // The trace is written however the play ends: it tells why it stopped.
  const PlayTrace trace(world);
  std::string dump;
  try {
    dump = Play(options, world, driver).run(at_end);
  } catch (...) {
    // The play's own fault is the one to report.
    eng::write_file_atomic(options.trace, trace.text());
    throw;
  }
  if (!eng::write_file_atomic(options.trace, trace.text()))
    throw PlayError("cannot write the trace " + options.trace);
  return dump;
}

void start_level(eng::World& world, const Options& options) { Play(options, world).start_level(); }

}  // namespace app

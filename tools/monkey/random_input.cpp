#include "tools/monkey/random_input.h"

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/obj.h"
#include "game/ui/nui.h"

namespace monkey {

namespace {

using app::InputCommand;
using Kind = InputCommand::Kind;

// The keys the game answers to, tried far more often than the others.
constexpr std::string_view kGameKeys[] = {"1", "2", "3", "r", "q", "escape", "return",
                                          "left", "right", "up", "down", "space"};

// The hero's cell, or the middle of a small board without a hero.
void hero_cell(int& x, int& z) {
  x = 4;
  z = 3;
  const grimstep::G* game = grimstep::G::GAME;
  if (!game) return;
  if (const grimstep::obj* hero = game->cur_level.heroO.get()) {
    const eng::Vec3 p = grimstep::G::grid_pos(hero->object()->position());
    x = static_cast<int>(p.x);
    z = static_cast<int>(p.z);
  }
}

}  // namespace

RandomInput::RandomInput(int64_t seed, long frames, std::FILE* log) : frames_(frames), log_(log) {
  random_.seed(seed);
}

std::optional<InputCommand> RandomInput::next(eng::World& world) {
  const auto frame = static_cast<long>(world.time().frame);
  if (!first_frame_) first_frame_ = frame;
  if (frame - *first_frame_ >= frames_) return std::nullopt;
  const InputCommand c = pick(world);
  std::fprintf(log_, "%s\n", app::input_command_text(c).c_str());
  std::fflush(log_);
  return c;
}

void RandomInput::saw_frame() {
  if (const grimstep::nui* ui = grimstep::G::NUI; ui && !ui->cur_group.empty())
    groups_.insert(ui->cur_group);
}

InputCommand RandomInput::pick(eng::World& world) {
  const int roll = random_.range(0, 100);
  if (roll < 35) return move();
  if (roll < 45) return key();
  if (roll < 60) return tap(false);
  if (roll < 65) return tap(true);
  if (roll < 80)
    if (std::optional<InputCommand> c = click(world)) return *c;
  InputCommand c;
  c.kind = Kind::wait;
  // Mostly a few frames; now and then long enough for a turn to play out.
  c.count = random_.range(0, 4) == 0 ? random_.range(30, 120) : random_.range(1, 12);
  return c;
}

InputCommand RandomInput::move() {
  const auto actions = app::input_action_names();
  InputCommand c;
  c.name = actions[random_.range(0, static_cast<int>(actions.size()))];
  // A held move keeps walking until a later line lets go of it.
  const int hold = random_.range(0, 10);
  c.kind = hold == 0 ? Kind::down : hold == 1 ? Kind::up : Kind::press;
  return c;
}

InputCommand RandomInput::key() {
  InputCommand c;
  c.kind = Kind::key;
  if (random_.range(0, 5) == 0) {
    const auto keys = app::input_key_names();
    c.name = keys[random_.range(0, static_cast<int>(keys.size()))];
  } else {
    c.name = kGameKeys[random_.range(0, static_cast<int>(std::size(kGameKeys)))];
  }
  return c;
}

InputCommand RandomInput::tap(bool drag) {
  int x = 0;
  int z = 0;
  hero_cell(x, z);
  InputCommand c;
  c.kind = drag ? Kind::drag : Kind::tap;
  // Aim markers reach four cells from the hero; a wider tap finds the rest
  // of the board, and the screen around it.
  const int reach = random_.range(0, 3) == 0 ? 12 : 4;
  c.x = x + random_.range(-reach, reach + 1);
  c.z = z + random_.range(-reach, reach + 1);
  if (drag) {
    c.x2 = c.x + random_.range(-3, 4);
    c.z2 = c.z + random_.range(-3, 4);
    c.count = random_.range(1, 40);
  }
  return c;
}

std::optional<InputCommand> RandomInput::click(eng::World& world) {
  std::vector<std::string> shown;
  for (const eng::Button* b : world.find_all<eng::Button>())
    if (b->active_and_enabled() && b->object()->get_component<eng::RectTransform>())
      shown.push_back(b->object()->name());
  if (shown.empty()) return std::nullopt;
  InputCommand c;
  c.kind = Kind::click;
  c.name = shown[random_.range(0, static_cast<int>(shown.size()))];
  return c;
}

}  // namespace monkey

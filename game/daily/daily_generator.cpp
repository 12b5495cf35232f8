/*
 * Builds a date's board when its level's scene is found: the theme, then the start strip, the
 * drawn recipe's blocks and the final block, all through one builder and one random stream. Draws
 * between the two seedings form a fixed sequence, so adding, dropping or reordering one changes
 * the boards of existing dates.
 */
#include "game/daily/daily_generator.h"

#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/daily/daily_blocks.h"
#include "game/daily/daily_recipe.h"
#include "game/progress/player.h"

namespace grimstep {

namespace {

constexpr int kFirstRow = 3;  // where the first block starts
// The jelly wave starts this far behind the start, in the corridor's middle column.
constexpr eng::Vec3 kWaveStart{4, 0, -7};

int day_of_year(const eng::DateTime& d) {
  int day = d.day;
  for (int m = 1; m < d.month; ++m) day += eng::DateTime::days_in_month(d.year, m);
  return day;
}

void apply_theme(level& lvl, int seed, daily_board& board) {
  if (!G::GAME || G::GAME->color_themes.empty()) return;
  const int count = static_cast<int>(G::GAME->color_themes.size());
  // The second modulo keeps the index in range for a negative seed too: -1 with 5 themes gives 4.
  board.theme = ((seed % count) + count) % count;
  lvl.ColorTheme = G::GAME->color_themes[board.theme];
}

void raise_jelly_wave() {
  if (!G::GAME) return;
  G::_share_objs& shared = G::GAME->share_objs;
  if (eng::Object* wave = shared.jelly_wave.get()) {
    wave->set_active(true);
    wave->set_position(kWaveStart);
  }
  shared.jelly_wave_z = kWaveStart.z;
}

}  // namespace

// 1 January 2017 gives 1 + 2017 * 365 = 736206.
int daily_seed(const eng::DateTime& date) { return day_of_year(date) + date.year * 365; }

daily_board build_daily(level& lvl, const eng::DateTime& date) {
  eng::World& world = lvl.world();
  daily_board board;
  board.seed = daily_seed(date);
  apply_theme(lvl, board.seed, board);
  // Without this flag the stream runs on from its current state, so the date still fixes the theme
  // but not the blocks.
  if (lvl.use_daily_random) world.random().seed(board.seed);
  daily_builder b(lvl, world.random());
  b.draw(3, 5);  // nothing uses its value, but every date's board depends on its being drawn
  b.z() = kFirstRow;
  build_start_strip(b);
  board.blocks = draw_daily_recipe(b);
  for (const std::string& name : board.blocks) build_daily_block(b, name);
  build_final(b);
  board.placed = b.placed();
  world.random().seed(world.clock().now().ticks());
  raise_jelly_wave();
  return board;
}

void daily_generator::reflect(eng::Reflector<daily_generator>&) {}

void daily_generator::on_create() {
  scene_found_ = signals().level_scene_found.subscribe([this](level& lvl) {
    // The signal can announce other levels, so only the one on this same object is built.
    if (lvl.object() != object() || !lvl.is_daily || !G::PL) return;
    build_daily(lvl, G::PL->CurDate);
  });
}

}  // namespace grimstep

#pragma once
// The real game on a store that has seen its first start: the main menu is
// up, with its level grid, the character select, the laboratory and the
// coin screen from the game's own content.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/progress/player.h"
#include "game/ui/character_select.h"
#include "game/ui/laboratory.h"
#include "game/ui/main_menu.h"
#include "game/ui/nui.h"

namespace grimstep::testing {

// One run of the game on `store`; without one, an in-memory store that
// remembers a finished first start, the daily button opened and its hint
// on the character select seen.
class MenuRun {
 public:
  static constexpr float kFrame = 1 / 60.f;

  explicit MenuRun(std::unique_ptr<eng::KvStore> store = {}) {
    if (!store) {
      store = eng::KvStore::open(":memory:");
      store->set_int("start_from_first_lvl", 0);
      store->set_int("daily_open", 1);
      store->set_int("daily_ability_info_open", 1);
      store->set_int("cutscene_lvl_1", 0);  // the first level's comic strip was seen
    }
    world.set_store(std::move(store));
    app::load_game(world, GRIMSTEP_DATA_DIR);
    settle();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  // Runs until the queue is idle and no level is on its way (at most 10 s).
  void settle() {
    step();
    for (int i = 0; i < 600 && !idle(); ++i) step();
  }

  static bool idle() {
    const G& g = *G::GAME;
    return G::EV->EVS.empty() && g.prepare_level_request == 0 && g.first_end_phase == 0;
  }

  static G& game() { return *G::GAME; }
  static player& pl() { return *G::PL; }
  static nui& ui() { return *G::NUI; }
  static main_menu& menu() { return *main_menu::instance(); }
  static laboratory& lab() { return *laboratory::instance(); }
  static character_select& shop() { return *character_select::instance(); }
  static G::_levels_group& episode(int n = 0) { return game().levels_group[static_cast<size_t>(n)]; }
  static const main_menu::_level_UI& slot(size_t k) { return menu().level_UI.at(k); }
  static eng::Button& button(size_t k) { return *slot(k).BTN; }
  static std::string number(size_t k) { return slot(k).lableTXT->text; }

  // Shows the menu anew, as coming back to it does.
  void open_menu() {
    ui().show_group("");
    ui().show_group("main_menu");
  }

  // Plays the level to its finish as a win does: the finish routine with
  // the given results.
  void win(const std::string& level, int saved_victims = 0) {
    game().cur_level.name = level;
    pl().saved_lvl_victims = saved_victims;
    pl().total_lvl_victims = std::max(pl().total_lvl_victims, saved_victims);
    pl().check_rate_before_fin_screen();
  }

  eng::World world;
};

}  // namespace grimstep::testing

/*
 * Binds string names to members of G and of its nested _shares and _level, so that content can
 * fill the fields and call the methods by name. G's own table exposes the two nested structs as
 * "shares" and "level", and their tables list what lies inside. The strings are separate from the
 * C++ names, so renaming a member does not rename its key.
 */
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/reflect.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/features/analytic.h"
#include "game/input/joystick.h"
#include "game/progress/color_theme.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/localization.h"
#include "game/ui/nui.h"

// The game manager's content face: the references to every subsystem's
// singleton and the methods content calls, most of them defined in this
// folder. Reading a reference needs its target's type, so these live in the
// layer that sees every subsystem.

namespace grimstep {

void G::_shares::reflect(eng::Reflector<_shares>& r) {
  r.field("GAME", &_shares::GAME)
      .field("CamRoot", &_shares::CamRoot)
      .field("Cam", &_shares::Cam)
      .field("ed", &_shares::ed)
      .field("JS", &_shares::JS)
      .field("EV", &_shares::EV)
      .field("NUI", &_shares::NUI)
      .field("PL", &_shares::PL)
      .field("SL", &_shares::SL)
      .field("LOC", &_shares::LOC)
      .field("ANAL", &_shares::ANAL);
}

// Run-time state such as OBJS, heroS, lvl and name has no key here, as level loading sets it. The
// borders do: build_grid places and shows them, and prepare_main_menu hides them.
void G::_level::reflect(eng::Reflector<_level>& r) {
  r.field("Menu_theme", &_level::Menu_theme)
      .field("border_L", &_level::border_L)
      .field("border_R", &_level::border_R)
      .field("border_U", &_level::border_U)
      .field("border_D", &_level::border_D)
      .field("gridT", &_level::gridT);
}

void G::reflect(eng::Reflector<G>& r) {
  // The key "level" stands for cur_level, the one field whose key differs from its member.
  // play_sound is overloaded, so the cast must pick the version taking just a string; the bare
  // name would be ambiguous.
  r.field("cur_font", &G::cur_font)
      .field("audio", &G::audio)
      .field("effects_pool", &G::effects_pool)
      .field("curves", &G::curves)
      .field("level", &G::cur_level)
      .field("color_themes", &G::color_themes)
      .field("weatherFX", &G::weatherFX)
      .field("CHARS", &G::CHARS)
      .field("levels_group", &G::levels_group)
      .field("share_objs", &G::share_objs)
      .field("shares", &G::shares)
      .field("hide_on_start", &G::hide_on_start)
      .method("play_sound", static_cast<void (G::*)(const std::string&)>(&G::play_sound))
      .method("set_mute_sound", &G::set_mute_sound)
      .method("load_level", &G::load_level)
      .method("goto_main_menu", &G::goto_main_menu)
      .method("load_next_level", &G::load_next_level)
      .method("restart_level", &G::restart_level)
      .method("restart_from_checkpoint", &G::restart_from_checkpoint)
      .method("exit_game", &G::exit_game)
      .method("fin_level", &G::fin_level)
      .method("fin_daily", &G::fin_daily)
      .method("select_hero_item_if_no_ev", &G::select_hero_item_if_no_ev)
      .method("hero_continue_daily", &G::hero_continue_daily);
}

}  // namespace grimstep

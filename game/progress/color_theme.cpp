/*
 * Applies a theme in three steps: shared materials, then weather, then ambient sound. Colours go
 * to materials by name through the world's library and need no game manager, while weather and
 * sound are reached through the manager and are skipped without one. Nothing here remembers the
 * previous theme, so each step overwrites what was set before.
 */
#include "game/progress/color_theme.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"

namespace grimstep {

namespace {

constexpr std::string_view kTint = eng::Material::kTint;
constexpr std::string_view kColour = eng::Material::kColour;

// Scales alpha along with the colour, so a half-strength tint is also half as opaque unless
// with_alpha follows.
eng::Color times(eng::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
eng::Color with_alpha(eng::Color c, float a) { return {c.r, c.g, c.b, a}; }

// The game manager: the registered one, or before it has registered itself
// the one on the scene object named "GAME".
G* find_game_manager(eng::World& world) {
  if (G::GAME) return G::GAME;
  for (G* g : world.find_all<G>())
    if (g->object()->name() == "GAME") return g;
  return nullptr;
}

}  // namespace

void color_theme::_mat::reflect(eng::Reflector<_mat>& r) {
  r.field("water", &_mat::water)
      .field("reflect", &_mat::reflection)
      .field("holes_line", &_mat::holes_line)
      .field("holes_ground", &_mat::holes_ground)
      .field("top", &_mat::top)
      .field("bottom", &_mat::bottom)
      .field("C01", &_mat::C01)
      .field("C02", &_mat::C02)
      .field("C03", &_mat::C03)
      .field("C04", &_mat::C04)
      .field("hider", &_mat::hider)
      .field("back", &_mat::back)
      .field("grid", &_mat::grid)
      .field("shadow", &_mat::shadow)
      .field("borders", &_mat::borders)
      .field("menu_reflect", &_mat::menu_reflect)
      .field("menu_water_line", &_mat::menu_water_line);
}

void color_theme::_holes::reflect(eng::Reflector<_holes>& r) {
  r.field("water_color", &_holes::water_color)
      .field("reflect_color", &_holes::reflect_color)
      .field("line_color", &_holes::line_color)
      .field("ground_color", &_holes::ground_color);
}

void color_theme::_walls::reflect(eng::Reflector<_walls>& r) {
  r.field("C01", &_walls::C01).field("C02", &_walls::C02).field("C03", &_walls::C03).field("C04", &_walls::C04);
}

void color_theme::_back::reflect(eng::Reflector<_back>& r) {
  r.field("back", &_back::back).field("grid", &_back::grid);
}

// MAT, holes, walls and back are structs that list their own fields in a reflect of their own, so
// a new colour is added there and not here.
void color_theme::reflect(eng::Reflector<color_theme>& r) {
  r.field("MAT", &color_theme::MAT)
      .field("ambient", &color_theme::ambient)
      .field("ambient_volume", &color_theme::ambient_volume)
      .field("holes", &color_theme::holes)
      .field("walls", &color_theme::walls)
      .field("back", &color_theme::back)
      .field("shadows", &color_theme::shadows)
      .field("menu_water_line", &color_theme::menu_water_line)
      .field("weatherFXstring", &color_theme::weatherFXstring);
}

// The colours come first because they must take effect even when no manager is found.
void color_theme::apply_theme() {
  recolour_materials();
  G* game = find_game_manager(world());
  if (!game) return;
  if (game->weatherFX) switch_weather(*game->weatherFX);
  start_ambient(*game);
}

void color_theme::recolour_materials() const {
  eng::MaterialLibrary& library = world().materials();
  auto paint = [&library](const std::string& material, std::string_view slot, eng::Color c) {
    // An empty name is skipped here, before get_or_create could make a material for it.
    if (!material.empty()) library.get_or_create(material).set_colour(slot, c);
  };
  paint(MAT.menu_reflect, kTint, times(holes.reflect_color, 0.5f));
  paint(MAT.menu_water_line, kTint, times(menu_water_line, 0.5f));
  paint(MAT.water, kTint, holes.water_color);
  paint(MAT.reflection, kTint, holes.reflect_color);
  paint(MAT.holes_line, kTint, holes.line_color);
  paint(MAT.holes_ground, kTint, holes.ground_color);
  // The same ground colour is used twice: holes_ground keeps its alpha, while bottom is forced
  // opaque.
  paint(MAT.bottom, kTint, with_alpha(holes.ground_color, 1));
  paint(MAT.top, kTint, with_alpha(back.back, 1));
  paint(MAT.C01, kTint, walls.C01);
  paint(MAT.C02, kTint, walls.C02);
  paint(MAT.C03, kTint, walls.C03);
  paint(MAT.C04, kTint, walls.C04);
  paint(MAT.hider, kTint, with_alpha(walls.C01, 0.5f));
  paint(MAT.grid, kTint, back.grid);
  // The background and the shadow take their colour in the kColour slot, unlike the other
  // materials, which are tinted through kTint.
  paint(MAT.back, kColour, back.back);
  paint(MAT.shadow, kColour, shadows);
  // The order matters: times halves the alpha too, then with_alpha sets it to 0.5 whatever it was.
  // Shadows of (0.4, 0.2, 0.2, 1) give borders of (0.2, 0.1, 0.1, 0.5).
  paint(MAT.borders, kTint, with_alpha(times(shadows, 0.5f), 0.5f));
}

// Looks only at the holder's direct children and matches them by exact name; a theme name with no
// such child has no effect.
void color_theme::switch_weather(eng::Object& weather_holder) const {
  for (size_t i = 0; i < weather_holder.child_count(); ++i) {
    eng::Object& effect = *weather_holder.child(i);
    // Each effect is switched off before its name is looked up, so those of the previous theme do
    // not linger, and one that both themes share is switched off and on again.
    effect.set_active(false);
    if (std::find(weatherFXstring.begin(), weatherFXstring.end(), effect.name()) != weatherFXstring.end())
      effect.set_active(true);
  }
}

void color_theme::start_ambient(G& game) const {
  eng::AudioSource* channel = game.audio.ambient.get();
  if (!channel) return;
  // A theme without a clip silences the channel and leaves its clip, volume and max_ambient_volume
  // as they were.
  if (ambient.empty()) {
    channel->stop();
    return;
  }
  channel->clip = ambient;
  // Playback starts silent, and the theme's volume goes into max_ambient_volume as the level to
  // fade up to; setting it on the channel directly would make the loop start abruptly.
  channel->volume = 0;
  channel->play();
  game.audio.max_ambient_volume = ambient_volume;
}

}  // namespace grimstep

#pragma once
// The kinds of things the code tells apart, in one place. A grid object's or
// floor object's kind is the `name` field of its `obj` or `Fobj`, set by its
// template; the hero's items are named by their entries in the hero
// template's `items`. Every name is content: spelled exactly as the files
// spell it. What a kind does beyond being compared (which kinds close a
// hider's room, what a pick-up gives) is template data, not a list here.
// The content check lists these names (game/content_names.cpp), and a test
// keeps kind comparisons in the game's sources going through this header.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace grimstep {

namespace kind {

// Grid objects (`obj::name`).
inline constexpr std::string_view hero = "hero";
inline constexpr std::string_view ene = "ene";  // every enemy, whatever its template
inline constexpr std::string_view victim = "victim";
inline constexpr std::string_view victim_ene = "victim_ene";  // an enemy that is a victim to be, never poisoned
inline constexpr std::string_view fake_victim = "fake_victim";
inline constexpr std::string_view wall = "wall";
inline constexpr std::string_view box = "box";
inline constexpr std::string_view door = "door";
inline constexpr std::string_view coin = "coin";
inline constexpr std::string_view health = "health";
inline constexpr std::string_view battery = "battery";
inline constexpr std::string_view ground_block = "ground_block";
inline constexpr std::string_view hole = "hole";
inline constexpr std::string_view bodypart = "bodypart";  // a boss's part, never found by get_obj
inline constexpr std::string_view egg = "egg";  // an egg of the nest: the last fight is won when none is left

// Floor objects (`Fobj::name`).
inline constexpr std::string_view mine = "mine";
inline constexpr std::string_view burning_place = "burning_place";
inline constexpr std::string_view broken_place = "broken_place";
inline constexpr std::string_view battery_place = "battery_place";
inline constexpr std::string_view charging_place = "charging_place";
inline constexpr std::string_view evacuation_point = "evacuation_point";
inline constexpr std::string_view copter = "copter";  // the first level's parked copter

}  // namespace kind

// The hero's items. Code addresses an item by this value; content names it
// by the item's name (the hero template's `items`, pick-up records) and its
// power-up by the power-up's name (`hero::_item::modifer`, pick-up records).
enum class hero_item { shotgun, grenade, jetpack };

inline constexpr std::array kHeroItems = {hero_item::shotgun, hero_item::grenade,
                                          hero_item::jetpack};

// Each item's content name and its power-up's, in the order of the values.
struct hero_item_names {
  std::string_view item;
  std::string_view power_up;
};
inline constexpr std::array<hero_item_names, kHeroItems.size()> kHeroItemNames = {{
    {"shotgun", "shotgun_powerUP"},
    {"grenade", "grenade_powerUP"},
    {"jetpack", "jetpack_powerUP"},
}};

// "shotgun", "grenade" or "jetpack".
constexpr std::string_view item_name(hero_item i) { return kHeroItemNames[static_cast<std::size_t>(i)].item; }

// "shotgun_powerUP", "grenade_powerUP" or "jetpack_powerUP".
constexpr std::string_view power_up_name(hero_item i) {
  return kHeroItemNames[static_cast<std::size_t>(i)].power_up;
}

// The item of that content name; nothing for a name that is no item.
constexpr std::optional<hero_item> item_named(std::string_view name) {
  for (hero_item i : kHeroItems)
    if (item_name(i) == name) return i;
  return std::nullopt;
}

}  // namespace grimstep

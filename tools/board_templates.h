#pragma once
// Every template a generated board may be drawn with, beside the hero, and
// the board character that stands for it. The hider is left out: it needs
// targets, which a generated board cannot name; so are teleports, which
// need a partner. Shared by the random-input
// driver's boards and the board fuzz target, so both reach the same objects.

#include <string_view>

namespace board_templates {

struct Template {
  char character;
  std::string_view name;
};

inline constexpr Template kAll[] = {
    {'#', "wall"},           {'B', "box"},
    {'d', "door"},           {'c', "coin"},
    {'h', "health"},         {'S', "shotgun"},
    {'G', "grenade"},        {'J', "jetpack"},
    {'s', "shotgun_powerUP"}, {'g', "grenade_powerUP"},
    {'j', "jetpack_powerUP"}, {'E', "evacuation_point"},
    {'v', "victim"},         {'b', "barrel"},
    {'T', "bang_tank"},      {'D', "dynamite"},
    {'m', "mops"},           {'u', "sucker"},
    {'p', "spider"},         {'r', "kraken"},
    {'k', "kraken_spider"},  {'e', "exploder"},
    {'%', "wall_crack"},     {'x', "door_break"},
    {'X', "door_block"},     {'o', "hole"},
    {'O', "ground_block"},   {'n', "mine"},
    {'f', "burning_place"},  {'K', "broken_place"},
    {'y', "battery"},        {'Y', "battery_place"},
    {'q', "gate"},           {'C', "charging_place"},
    {'I', "iron_box"},       {'i', "infinity_box"},
    {'t', "cactus"},         {'U', "dummy"},
    {'>', "transporter"},    {'Z', "energy_block"},
    {'w', "eye"},            {'A', "enedrop_hole"},
};

}  // namespace board_templates

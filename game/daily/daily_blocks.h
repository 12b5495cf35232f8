#pragma once
// The building blocks of the daily board. Each starts at the builder's
// running row, places its objects relative to it with its own draws from the
// game's random stream, and leaves the running row past itself.

namespace grimstep {

class daily_builder;

// Traffic lanes, mines, fires and a jetpack crossing (daily_crossings.cpp).
void build_cars(daily_builder& b);
void build_mine_field(daily_builder& b);
void build_burning_line(daily_builder& b);
void build_jet_choise(daily_builder& b);
// Fights and a battery puzzle (daily_fights.cpp).
void build_duel_v1(daily_builder& b);
void build_fort_v1(daily_builder& b);
void build_3_boxes(daily_builder& b);
// Three teleports into two rooms and past them (daily_teleports.cpp).
void build_teleports(daily_builder& b);
// Walled houses full of hidden enemies and loot (daily_house_blocks.cpp).
void build_half_house(daily_builder& b);
void build_simple_house(daily_builder& b);
// The strip the hero starts on, and the batteries and sockets that win the
// day (daily_start_and_final.cpp).
void build_start_strip(daily_builder& b);
void build_final(daily_builder& b);

}  // namespace grimstep

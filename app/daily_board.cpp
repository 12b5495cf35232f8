/*
 * Builds daily boards in a stepped world and turns each one into a grid of characters and a 64-bit
 * hash. The printing command and the table check both go through generate_daily_board, which loads
 * the daily scene, has the board built on it and unloads it again, so one world serves many dates
 * in turn. Text and hash are computed from the returned placements alone and need no world.
 */
#include "app/daily_board.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/game_setup.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/level.h"
#include "game/progress/player.h"

namespace app {

namespace {

constexpr const char* kDailyLevel = "daily";
constexpr float kFrame = 1.0f / 60.0f;
// The game manager starts in the first frames; the daily level is loaded
// only after, so that the start does not take it for a level to prepare.
constexpr uint64_t kSettleFrames = 3;
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

struct legend_entry {
  std::string_view name;
  char c;
  bool floor;  // drawn only where nothing stands
};
constexpr legend_entry kLegend[] = {
    {"wall", '#', false},          {"wall_crack", '%', false},     {"hole", 'O', false},
    {"broken_place", ',', true},   {"door", 'D', false},           {"door_break", 'd', false},
    {"door_block", 'X', false},    {"gate", 'G', false},           {"burning_place", '^', true},
    {"health", '+', false},        {"grenade", 'g', false},        {"jetpack", 'j', false},
    {"shotgun_powerUP", 'S', false}, {"grenade_powerUP", 'Q', false}, {"jetpack_powerUP", 'J', false},
    {"box", 'B', false},           {"iron_box", 'I', false},       {"barrel", 'b', false},
    {"dynamite", '!', false},      {"cactus", 'c', false},         {"bang_tank", 'T', false},
    {"battery", '=', false},       {"battery_place", '_', true},   {"teleport", '@', true},
    {"mine", '*', true},           {"mine_alert", 'A', false},     {"trigger", ':', true},
    {"trigger_autodestroy", ';', true}, {"dummy", '&', false},     {"daily_pump", 'P', false},
    {"hider", 'h', false},         {"dailypoint_place", '-', true}, {"mops", 'm', false},
    {"sucker", 'u', false},        {"sucker_spider", 'v', false},  {"spider", 'y', false},
    {"kraken", 'k', false},        {"kraken_spider", 'K', false},  {"exploder", 'e', false},
};
constexpr char kUnknown = '?';
constexpr char kHero = 'H';
constexpr char kLane = '~';
constexpr int kHeroZ = -1;

// A linear search by exact name. Null means the name has no entry; the board text then draws '?'
// and counts the piece as standing.
const legend_entry* legend_of(std::string_view name) {
  for (const legend_entry& e : kLegend)
    if (e.name == name) return &e;
  return nullptr;
}

void mix(uint64_t& h, uint8_t byte) {
  h ^= byte;
  h *= kFnvPrime;
}

// Going through uint32_t makes the shifts well defined for negative values, and the lowest byte
// goes first whatever the machine's byte order: -2 is mixed as fe ff ff ff.
void mix_int32(uint64_t& h, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) mix(h, static_cast<uint8_t>(u >> shift));
}

// The whole text must be used up, so "1x" fails, as do a leading space or plus sign. A minus sign
// does pass, which is why parse_date also checks ranges.
bool parse_int(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool on_half_row(float z) { return z != std::floor(z); }

}  // namespace

std::optional<eng::DateTime> parse_date(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  eng::DateTime d;
  if (!parse_int(std::string_view(text).substr(0, 4), d.year) ||
      !parse_int(std::string_view(text).substr(5, 2), d.month) ||
      !parse_int(std::string_view(text).substr(8, 2), d.day))
    return std::nullopt;
  // The month's range is tested before days_in_month is called with it, so that function gets only
  // 1 to 12.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > eng::DateTime::days_in_month(d.year, d.month))
    return std::nullopt;
  return d;
}

std::string date_text(const eng::DateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::vector<eng::DateTime> dates_between(const eng::DateTime& from, const eng::DateTime& to) {
  // A tick is 100 nanoseconds: 86400 seconds times 10,000,000.
  constexpr int64_t kTicksPerDay = 864000000000ll;
  std::vector<eng::DateTime> dates;
  // Ticks are compared, not calendar dates, so both ends must carry the same time of day for the
  // last day to be included.
  for (int64_t t = from.ticks(); t <= to.ticks(); t += kTicksPerDay) dates.push_back(eng::DateTime::from_ticks(t));
  return dates;
}

// The frame counter tells whether the start has still to settle, so a second call in the same
// world goes straight to loading the scene.
grimstep::level* load_daily_level(eng::World& world) {
  // A player who has started before: the game's very first start would
  // bring up the first level instead of the menu.
  if (world.time().frame == 0 && grimstep::G::PL) grimstep::G::PL->start_from_first_lvl = false;
  while (world.time().frame < kSettleFrames) world.step(kFrame);
  world.load_scene_additive(kDailyLevel);
  world.step(kFrame);
  // The daily's script is on its scene's root; another level may be loaded too.
  const eng::Scene* scene = world.find_scene(kDailyLevel);
  // Only the first root is asked. A scene that was not found, has no roots or lacks the script
  // there gives null.
  return scene && scene->root_count() > 0 ? scene->root(0)->get_component<grimstep::level>() : nullptr;
}

void unload_daily_level(eng::World& world) {
  world.unload_scene(kDailyLevel);
  world.step(kFrame);
}

// Without a level the board stays default-constructed, and the unload still runs, so the next date
// begins the same way. The level pointer must not be used after the unload.
grimstep::daily_board generate_daily_board(eng::World& world, const eng::DateTime& date) {
  grimstep::daily_board board;
  if (grimstep::level* lvl = load_daily_level(world)) board = grimstep::build_daily(*lvl, date);
  unload_daily_level(world);
  return board;
}

// The order of placements counts: the same pieces in another order give another hash. An empty
// list gives the starting value itself.
uint64_t daily_fingerprint(const std::vector<grimstep::daily_placement>& placed) {
  uint64_t h = kFnvOffset;
  for (const grimstep::daily_placement& p : placed) {
    for (const char c : p.name) mix(h, static_cast<uint8_t>(c));
    // Ends the name, so that the bytes of a longer name cannot pass for a shorter name and the
    // number after it.
    mix(h, 0);
    mix_int32(h, p.x);
    // Doubling keeps half rows whole: z = 2.5 is mixed as 5 and z = -1 as -2.
    mix_int32(h, static_cast<int32_t>(std::lround(p.z * 2)));
  }
  return h;
}

std::string fingerprint_text(uint64_t fingerprint) {
  char text[20];
  // Leading zeros are kept because the table check accepts only fingerprints of exactly sixteen
  // characters and compares them as text.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fingerprint));
  return text;
}

// Placements are drawn in order into rows keyed by z. A standing piece overwrites what its cell
// showed before, while a floor piece is dropped if something already stands there, so the result
// does not depend on which of the two came first.
std::string daily_board_text(const grimstep::daily_board& board) {
  constexpr int kLeft = -4, kWidth = 9;
  std::map<int, std::string> rows;  // by z
  std::map<int, bool> lanes;         // a lane between z and z + 1
  std::map<std::pair<int, int>, bool> standing;  // cells holding more than floor
  auto row = [&](int z) -> std::string& {
    auto [it, made] = rows.try_emplace(z, std::string(kWidth, '.'));
    return it->second;
  };
  // Placed before everything else, so the hero's row exists even on an empty board. Marking the
  // cell as standing keeps a floor piece from hiding the hero, though another standing piece would
  // replace the mark.
  row(kHeroZ)[-kLeft] = kHero;
  standing[{0, kHeroZ}] = true;
  for (const grimstep::daily_placement& p : board.placed) {
    if (on_half_row(p.z)) {
      // Only the row below matters, not x: all cars at z = 2.5 mark the single lane 2, and floor,
      // unlike a cast, takes -0.5 to -1.
      lanes[static_cast<int>(std::floor(p.z))] = true;
      continue;
    }
    const int z = static_cast<int>(p.z);
    const int col = p.x - kLeft;
    // The row is made before the column is checked, so a piece beyond the sides still stretches
    // the board to its row.
    std::string& r = row(z);
    if (col < 0 || col >= kWidth) continue;
    const legend_entry* e = legend_of(p.name);
    const bool floor = e && e->floor;
    bool& stands = standing[{p.x, z}];
    if (floor && stands) continue;
    r[col] = e ? e->c : kUnknown;
    stands = stands || !floor;
  }
  std::string text;
  if (rows.empty()) return text;
  // Counting down puts the farthest row on top, and row(z) fills gaps with blank rows. A lane is
  // written before the row of its own z because it lies on that row's far side.
  for (int z = rows.rbegin()->first; z >= rows.begin()->first; --z) {
    if (lanes.count(z)) text += std::string(kWidth, kLane) + "\n";
    text += row(z) + "\n";
  }
  return text;
}

std::string daily_board_legend() {
  std::string text = std::string(1, kHero) + " hero's start, " + std::string(1, kLane) + " cars lane, . empty";
  for (const legend_entry& e : kLegend) text += std::string(", ") + e.c + " " + std::string(e.name);
  return text + "; a floor piece shows only where nothing stands on it";
}

std::vector<std::string> daily_fingerprint_mismatches(eng::World& world, const std::string& table) {
  std::vector<std::string> faults;
  std::istringstream lines(table);
  std::string line;
  // The counter includes skipped lines, so a reported number matches the table as an editor shows
  // it.
  for (int n = 1; std::getline(lines, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string date, expected;
    fields >> date >> expected;
    const std::optional<eng::DateTime> d = parse_date(date);
    // A missing second field leaves the text empty and is refused here. Only the length is tested,
    // so sixteen characters that are not lower-case hexadecimal come out as a mismatch instead.
    if (!d || expected.size() != 16) {
      faults.push_back("line " + std::to_string(n) + ": not \"YYYY-MM-DD fingerprint\": " + line);
      continue;
    }
    const std::string got = fingerprint_text(daily_fingerprint(generate_daily_board(world, *d).placed));
    if (got != expected) faults.push_back(date + ": expected " + expected + ", got " + got);
  }
  return faults;
}

// Both dates are checked before the game is loaded, and a bad one returns 2. An empty `to` prints
// the single day; a `to` before `from` prints just the legend and returns 0.
int print_daily_boards(const std::string& from, const std::string& to, const std::string& content_dir) {
  const std::optional<eng::DateTime> first = parse_date(from);
  const std::optional<eng::DateTime> last = to.empty() ? first : parse_date(to);
  if (!first || !last) {
    std::fprintf(stderr, "grimstep: --daily-board and --to need a date as YYYY-MM-DD\n");
    return 2;
  }
  eng::World world;
  load_game(world, content_dir);
  std::printf("legend: %s\n", daily_board_legend().c_str());
  for (const eng::DateTime& date : dates_between(*first, *last)) {
    const grimstep::daily_board board = generate_daily_board(world, date);
    std::string blocks;
    for (const std::string& b : board.blocks) blocks += " " + b;
    std::printf("\n%s fingerprint %s seed %d theme %d blocks%s\n%s", date_text(date).c_str(),
                fingerprint_text(daily_fingerprint(board.placed)).c_str(), board.seed, board.theme, blocks.c_str(),
                daily_board_text(board).c_str());
  }
  return 0;
}

}  // namespace app

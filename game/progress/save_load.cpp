/*
 * Moves settings, characters, progress, balance and won dailies between the fields of G::PL and
 * G::GAME and the world's key-value store. on_create runs load_all, which reads characters,
 * settings and progress and then applies the settings; losing focus runs save_all, which writes
 * the same three groups together. The tables of boolean settings and remembered lists drive both
 * directions, so one new row is saved and loaded alike. Loading assumes that memory already holds
 * the content's defaults: a missing or rejected value leaves the default or counts as 0, depending
 * on the key. The key texts are the stored format, so changing one orphans what is stored under
 * it.
 */
#include "game/progress/save_load.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content_limits.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/level_limits.h"
#include "game/progress/level_statistics.h"
#include "game/progress/player.h"

namespace grimstep {

namespace {

// "total" holds the in-memory balance scrambled by these, so that the
// balance is not plain to read or edit in the store. Changing them makes
// every stored balance read wrong.
constexpr int kTotalFactor = 7;
constexpr int kTotalAddend = 1913;

// Limits both the slot number in the statistics keys and the index into an episode's four
// statistics arrays.
constexpr size_t kSlots = G::_levels_group::kLevels;

// Bounds of what the game itself writes, far above what play reaches. A
// grid holds at most kMaxGridSide by kMaxGridSide cells, so no level counts
// more victims or coins than that; a remembered list never gets near ten
// thousand facts; a balance of a hundred million still encodes inside an int.
constexpr int kMaxLevelCount = kMaxGridSide * kMaxGridSide;
constexpr int kMaxListEntries = 10000;
constexpr int64_t kMaxBalance = 100'000'000;
constexpr float kMaxStoredCoordinate = 2 * eng::kMaxCoordinate;
constexpr int kLastOrientation = 2;  // 0 free, 1 landscape, 2 portrait

// The settings flags in the order they are written.
struct BoolSetting {
  const char* key;
  bool player::*field;
};
// Save and load both walk this table. The key is looked up by its text, so rows can be reordered
// freely, but a renamed key no longer finds its stored value.
constexpr BoolSetting kBoolSettings[] = {
    {"first_ask_control", &player::first_ask_control},
    {"enable_sound", &player::enable_sound},
    {"enable_music", &player::enable_music},
    {"enable_dpad", &player::enable_dpad},
    {"daily_open", &player::daily_open},
    {"flip_control", &player::flip_control},
    {"start_from_first_lvl", &player::start_from_first_lvl},
    {"daily_ability_info_open", &player::daily_ability_info_open},
    {"power_up_hint_seen", &player::power_up_hint_seen},
    {"enable_analytics", &player::enable_analytics},
    {"enable_shake", &player::enable_shake},
    {"reduce_motion", &player::reduce_motion},
    {"full_screen", &player::full_screen},
};

// A key name the game can have written: short, printable, no spaces.
bool plausible_key_name(const std::string& name) {
  // An empty name passes, since all_of holds for no characters. Taking each character as unsigned
  // char makes bytes from 0x7f up fail the upper bound instead of turning negative.
  constexpr size_t kLongestKeyName = 32;
  return name.size() <= kLongestKeyName &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

std::string key_binding_key(const std::string& action) { return "key_" + action; }

// One list of remembered facts and the part of each fact it stores beside
// its level and episode: a count or a position.
struct ProgressList {
  const char* name;
  std::vector<player::_global_progress> player::*field;
  bool keeps_count;
};
// saved_npc stores a count with each entry; the other three store a position. keeps_count picks
// the same branch when saving and when loading, so flipping it makes stored entries unreadable.
constexpr ProgressList kProgressLists[] = {
    {"saved_npc", &player::saved_npc, true},
    {"opened_coins", &player::opened_coins, false},
    {"opened_checkpoints", &player::opened_checkpoints, false},
    {"opened_helppoints", &player::opened_helppoints, false},
};

// The level of the first saved_npc entry is stored under "PL_saved_npc_level_0".
std::string element_key(const ProgressList& list, const char* part, size_t i) {
  return std::string("PL_") + list.name + "_" + part + "_" + std::to_string(i);
}
std::string count_key(const ProgressList& list) { return std::string(list.name) + "_count_list"; }
std::string cur_lvl_key(size_t episode) { return "levels_group_" + std::to_string(episode) + "_cur_lvl"; }
// Episode 0, slot 3 of victim_max gives "victim_max_LG=0_L=3". Both numbers count from 0, unlike
// the level numbers in cur_lvl.
std::string slot_key(const char* statistic, size_t episode, size_t slot) {
  return std::string(statistic) + "_LG=" + std::to_string(episode) + "_L=" + std::to_string(slot);
}

// Shortest text that reads back as the same float: whole numbers have no
// decimal separator.
std::string float_text(float v) {
  // The shortest text of a float is far below 32 characters, so to_chars cannot run out of room
  // and its error code needs no check.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

// The position 1.5, 0, -3 becomes "1.5_0_-3". A number's text never contains an underscore, which
// lets parse_position split on it.
std::string position_text(eng::Vec3 p) {
  return float_text(p.x) + "_" + float_text(p.y) + "_" + float_text(p.z);
}

// The three parts of a position's text; missing or unreadable parts are 0,
// and so are parts no board can have (infinite, not a number, far off).
eng::Vec3 parse_position(const std::string& text) {
  float parts[3] = {0, 0, 0};
  size_t start = 0;
  for (float& part : parts) {
    // find returns npos after the last separator, and min turns that into the end of the text. For
    // "5__7" the parts are 5, then an empty one that stays 0, then 7.
    const size_t end = std::min(text.find('_', start), text.size());
    if (start < end) part = std::strtof(text.substr(start, end - start).c_str(), nullptr);
    // strtof returns infinity for a number too large for a float, so this test must follow the
    // conversion.
    if (!std::isfinite(part) || std::fabs(part) > kMaxStoredCoordinate) part = 0;
    start = end + 1;
    // A text that runs out early leaves the remaining parts at 0: "5" ends at 1, start becomes 2,
    // and y and z stay 0.
    if (start > text.size()) break;
  }
  return {parts[0], parts[1], parts[2]};
}

}  // namespace

void save_load::reflect(eng::Reflector<save_load>& r) {
  r.field("clear_on_start", &save_load::clear_on_start)
      .method("save_all", &save_load::save_all)
      .method("load_all", &save_load::load_all)
      .method("save_sets", &save_load::save_sets)
      .method("save_skins", &save_load::save_skins)
      .method("save_progress", &save_load::save_progress)
      .method("clear_all_saves", &save_load::clear_all_saves);
}

// Clearing must come first: load_all then finds no keys and the content's defaults stay in memory.
void save_load::on_create() {
  if (clear_on_start) clear_all_saves();
  load_all();
}

eng::KvStore* save_load::store() const { return world().store(); }

// A missing key gives nullopt silently, an out-of-range one with a log line. The caller decides
// what nullopt means: keep the value in memory, use 0 or drop the entry.
std::optional<int> save_load::stored_int(const std::string& key, int low, int high) const {
  const eng::KvStore* s = store();
  if (!s || !s->has(key)) return std::nullopt;
  const int value = s->get_int(key);
  if (value >= low && value <= high) return value;
  world().log().line("the stored " + key + " = " + std::to_string(value) + " is outside " +
                     std::to_string(low) + ".." + std::to_string(high) + "; ignored");
  return std::nullopt;
}

std::optional<int> save_load::stored_coins() const {
  const eng::KvStore* s = store();
  if (!s || !s->has("total")) return std::nullopt;
  // Widened to 64 bits before subtracting, because a damaged total near the lowest int would
  // overflow a plain int.
  const int64_t scrambled = int64_t{s->get_int("total")} - kTotalAddend;
  const int64_t balance = scrambled / kTotalFactor - G::kCoinOffset;
  // A written total leaves no remainder here: 1920 - 1913 = 7 divides by 7, while 1921 leaves 1
  // and is refused. The balance is checked with G::kCoinOffset taken off, but the result keeps the
  // offset, as player::coins does. decode_total works in plain int and so runs only after the
  // range test has passed.
  if (scrambled % kTotalFactor == 0 && balance >= 0 && balance <= kMaxBalance)
    return decode_total(s->get_int("total"));
  world().log().line("the stored total is no balance the game can have written; ignored");
  return std::nullopt;
}

// Uses G::GAME without a test, so the caller must have checked it, as load_progress does.
int save_load::level_number_bound() const {
  int levels = 0;
  for (const G::_levels_group& episode : G::GAME->levels_group)
    levels += playable_level_count(episode);
  // Level numbers run on from one episode to the next. With 10 and 8 playable levels the bound is
  // 19, the value that means all 18 are done.
  int bound = levels + 1;
  // The content's own starting points count even where they lie beyond.
  for (const G::_levels_group& episode : G::GAME->levels_group)
    bound = std::max(bound, episode.cur_lvl);
  return bound;
}

void save_load::on_focus(bool has_focus) {
  if (!has_focus) save_all();
}

// Each of the three saves opens a batch of its own inside the one save_as_one holds; the outer
// commit comes after all of them.
void save_load::save_all() {
  save_as_one([this] {
    save_skins();
    save_sets();
    save_progress();
  });
}

void save_load::save_as_one(const std::function<void()>& changes) {
  eng::KvStore* s = store();
  if (!s) {
    changes();
    return;
  }
  // The batch must be open before `changes` writes its first key and be committed after the last,
  // or some writes would fall outside the transaction.
  auto batch = s->batch();
  changes();
  batch.commit();
}

void save_load::load_all() {
  load_skins();
  load_sets();
  world().log().line("//////////// before load");
  load_progress();
  world().log().line("//////////// after load");
  // Comes last because it acts on the orientation, full-screen flag and key bindings that
  // load_sets has just put into the player.
  apply_sets();
}

void save_load::apply_sets() {
  if (!G::PL) return;
  G::PL->apply_screen_orintation();
  G::PL->apply_full_screen();
  G::PL->apply_key_bindings();
}

void save_load::save_bool(const std::string& Pname, bool prop) {
  if (eng::KvStore* s = store()) s->set_int(Pname, bool2int(prop));
}

// Gives false without a store. Callers test has() first, so that a key never written keeps its
// default.
bool save_load::load_bool(const std::string& Pname) const {
  const eng::KvStore* s = store();
  return s && int2bool(s->get_int(Pname));
}

void save_load::save_sets() {
  eng::KvStore* s = store();
  player* pl = G::PL;
  if (!s || !pl) return;
  auto batch = s->batch();
  for (const BoolSetting& setting : kBoolSettings) save_bool(setting.key, pl->*setting.field);
  s->set_int("hold_orientation", pl->hold_orientation);
  // Each binding is stored under its action's name, not its place in the list, so reordering the
  // bindings does no harm.
  for (const player::_key_binding& binding : pl->key_bindings)
    s->set_string(key_binding_key(binding.action), binding.key);
  batch.commit();
}

void save_load::load_sets() {
  const eng::KvStore* s = store();
  player* pl = G::PL;
  if (!s || !pl) return;
  for (const BoolSetting& setting : kBoolSettings)
    if (s->has(setting.key)) pl->*setting.field = load_bool(setting.key);
  if (auto stored = stored_int("hold_orientation", 0, kLastOrientation))
    pl->hold_orientation = *stored;
  // Walks the bindings the player already has; a stored key for an action that is not among them
  // is never read.
  for (player::_key_binding& binding : pl->key_bindings) {
    const std::string key = key_binding_key(binding.action);
    if (!s->has(key)) continue;
    const std::string name = s->get_string(key);
    if (plausible_key_name(name))
      binding.key = name;
    else
      world().log().line("the stored " + key + " is no key name; ignored");
  }
}

void save_load::save_skins() {
  eng::KvStore* s = store();
  if (!s || !G::GAME || !G::PL) return;
  auto batch = s->batch();
  // Ownership is stored under the character's name, so it survives a reordering of CHARS. cur_hero
  // is stored as an index and would then point at another character.
  for (const G::_chars& character : G::GAME->CHARS) {
    if (!character.enable_in_store) continue;
    save_bool(character.name, character.opened);
    // Writes NEW, not NEW2: a badge already seen stays new in the store until
    // save_chars_NEW_status copies NEW2 over.
    save_bool(character.name + "_new", character.NEW);
  }
  s->set_int("cur_hero", G::PL->cur_hero);
  batch.commit();
}

void save_load::load_skins() {
  const eng::KvStore* s = store();
  if (!s || !G::GAME || !G::PL) return;
  for (G::_chars& character : G::GAME->CHARS) {
    if (s->has(character.name)) character.opened = load_bool(character.name);
    if (s->has(character.name + "_new")) character.NEW = load_bool(character.name + "_new");
    // Both flags start equal for every character, stored or not, so copying NEW2 back later
    // changes only the badges cleared in between.
    character.NEW2 = character.NEW;
  }
  // With no characters this is -1, the range 0 to -1 admits nothing, and cur_hero keeps its value.
  const int last_character = static_cast<int>(G::GAME->CHARS.size()) - 1;
  if (auto stored = stored_int("cur_hero", 0, last_character)) G::PL->cur_hero = *stored;
}

void save_load::save_progress() {
  eng::KvStore* s = store();
  G* game = G::GAME;
  player* pl = G::PL;
  if (!s || !game || !pl) return;
  auto batch = s->batch();
  // Marks the layout with one cur_lvl per episode. load_progress tests for this key to tell it
  // from the older single "cur_level".
  s->set_int("new_cur_lvl_system", 1);
  for (size_t n = 0; n < game->levels_group.size(); ++n)
    s->set_int(cur_lvl_key(n), game->levels_group[n].cur_lvl);
  s->set_int("cur_levels_group", pl->cur_levels_group);
  s->set_int("coins", G::decod(pl->coins));
  for (const ProgressList& list : kProgressLists) {
    const std::vector<player::_global_progress>& entries = pl->*list.field;
    // When a list shrinks, its old tail stays in the store. After going from 5 entries to 3,
    // entries 3 and 4 still exist, and only this count keeps them from being loaded.
    s->set_int(count_key(list), static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
      s->set_string(element_key(list, "level", i), entries[i].level);
      s->set_int(element_key(list, "level_group", i), entries[i].level_group);
      if (list.keeps_count)
        s->set_int(element_key(list, "count", i), entries[i].count);
      else
        s->set_string(element_key(list, "pos", i), position_text(entries[i].pos));
    }
  }
  for (size_t n = 0; n < game->levels_group.size(); ++n) {
    const G::_levels_group& episode = game->levels_group[n];
    for (size_t l = 0; l < kSlots; ++l) {
      s->set_int(slot_key("victim_max", n, l), episode.victim_max[l]);
      s->set_int(slot_key("victim_opened", n, l), episode.victim_opened[l]);
      s->set_int(slot_key("coin_max", n, l), episode.coin_max[l]);
      s->set_int(slot_key("coin_opened", n, l), episode.coin_opened[l]);
    }
  }
  // The balance comes back from this key on loading, not from "coins".
  s->set_int("total", encode_total(pl->coins));
  batch.commit();
}

void save_load::load_progress() {
  const eng::KvStore* s = store();
  G* game = G::GAME;
  player* pl = G::PL;
  if (!s || !game || !pl) return;
  // Taken before the loops below raise any cur_lvl, so that the bound rests on the content's own
  // starting points and not on stored values.
  const int last_level = level_number_bound();
  const int last_episode = static_cast<int>(game->levels_group.size()) - 1;
  if (s->has("new_cur_lvl_system")) {
    for (size_t n = 0; n < game->levels_group.size(); ++n) {
      int& cur_lvl = game->levels_group[n].cur_lvl;
      // Progress never falls below the content's starting point: with a start of 11, a stored 14
      // gives 14, while a stored 9 or a missing key gives 11.
      cur_lvl = std::max(cur_lvl, stored_int(cur_lvl_key(n), 0, last_level).value_or(0));
    }
    // An episode the content no longer has falls back to a playable one below.
    pl->cur_levels_group = s->get_int("cur_levels_group");
  } else if (auto cur_level = stored_int("cur_level", 0, last_level)) {
    // The older layout has one level number for the whole game. Raising every episode to it marks
    // the earlier ones as played: at 14, an episode that ends with level 10 has none left.
    pl->cur_level = *cur_level;
    for (G::_levels_group& episode : game->levels_group)
      episode.cur_lvl = std::max(episode.cur_lvl, pl->cur_level);
  }
  for (const ProgressList& list : kProgressLists) {
    std::vector<player::_global_progress>& entries = pl->*list.field;
    const int count = stored_int(count_key(list), 0, kMaxListEntries).value_or(0);
    // The game writes the entries without gaps: a missing one ends the list.
    for (size_t i = 0; i < static_cast<size_t>(count) && s->has(element_key(list, "level", i));
         ++i) {
      player::_global_progress entry;
      entry.level = s->get_string(element_key(list, "level", i));
      // The max keeps the range valid when there are no episodes and last_episode is -1.
      const auto level_group =
          stored_int(element_key(list, "level_group", i), 0, std::max(last_episode, 0));
      // A bad episode number drops this entry alone and the loop goes on, whereas a bad count
      // further down only becomes 0 and keeps its entry.
      if (!level_group) continue;
      entry.level_group = *level_group;
      if (list.keeps_count)
        entry.count = stored_int(element_key(list, "count", i), 0, kMaxLevelCount).value_or(0);
      else
        entry.pos = parse_position(s->get_string(element_key(list, "pos", i)));
      entries.push_back(entry);
    }
  }
  for (size_t n = 0; n < game->levels_group.size(); ++n) {
    G::_levels_group& episode = game->levels_group[n];
    for (size_t l = 0; l < kSlots; ++l) {
      // victim_max stands for the whole slot: without it all four values in memory stay; with it,
      // any of the four that is missing or out of range becomes 0.
      if (!s->has(slot_key("victim_max", n, l))) continue;
      auto slot = [&](const char* statistic) {
        return stored_int(slot_key(statistic, n, l), 0, kMaxLevelCount).value_or(0);
      };
      episode.victim_max[l] = slot("victim_max");
      episode.victim_opened[l] = slot("victim_opened");
      episode.coin_max[l] = slot("coin_max");
      episode.coin_opened[l] = slot("coin_opened");
    }
  }
  // A refused or missing total leaves the balance in memory as it is.
  if (auto coins = stored_coins()) pl->coins = *coins;
  pass_levels_to_come();
  // Needs the loaded cur_levels_group and the final cur_lvl of every episode, so it comes after
  // both.
  fall_back_to_playable_episode();
}

void save_load::fall_back_to_playable_episode() {
  G* game = G::GAME;
  player* pl = G::PL;
  const auto episodes = static_cast<int>(game->levels_group.size());
  // Guarantees that index 0 exists, which the reset below and the lookup in levels_left rely on.
  if (episodes == 0) return;
  // A stored episode the content no longer has would index past the list.
  const G::_levels_group* current = game->episode(pl->cur_levels_group);
  if (!current || current->in_developing)
    pl->cur_levels_group = 0;
  // Holds the levels left per episode. With 10 and 8 playable levels, next_first_level becomes 11,
  // then 19; cur_lvl 11 in the first leaves 0, and cur_lvl 12 in the second leaves 7.
  std::vector<int> levels_left;
  int next_first_level = 1;
  for (const G::_levels_group& episode : game->levels_group) {
    if (episode.in_developing) {
      // The 0 keeps positions in levels_left equal to those in levels_group, and also keeps the
      // search from choosing this episode.
      levels_left.push_back(0);
      continue;
    }
    next_first_level += playable_level_count(episode);
    levels_left.push_back(std::max(0, next_first_level - episode.cur_lvl));
  }
  if (levels_left[pl->cur_levels_group] > 0) return;
  // Takes the earliest episode with levels left. When everything is played, none is found and the
  // current episode stays.
  const auto playable = std::find_if(levels_left.begin(), levels_left.end(), [](int left) { return left > 0; });
  if (playable != levels_left.end()) pl->cur_levels_group = static_cast<int>(playable - levels_left.begin());
}

void save_load::save_language(int selected_lang) {
  if (eng::KvStore* s = store()) s->set_int("selected_lang", selected_lang);
}

std::optional<int> save_load::load_language() const {
  const eng::KvStore* s = store();
  if (!s || !s->has("selected_lang")) return std::nullopt;
  return s->get_int("selected_lang");
}

std::string save_load::daily_key(const eng::DateTime& date) {
  char text[32];
  // Month comes first, padded to two digits: month 3, day 7 starts the key with "03/07". The time
  // is fixed text, so any moment of a day gives the same key.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d 00:00:00", date.month, date.day, date.year);
  return text;
}

void save_load::save_cur_daily() {
  eng::KvStore* s = store();
  if (s && G::PL) s->set_int(daily_key(G::PL->CurDate), 1);
}

void save_load::reset_all() {
  G* game = G::GAME;
  player* pl = G::PL;
  if (!game || !pl) return;
  // Only the first character starts out open, which matches cur_hero being set to 0.
  for (size_t i = 0; i < game->CHARS.size(); ++i) game->CHARS[i].opened = i == 0;
  pl->cur_hero = 0;
  pl->enable_sound = true;
  pl->enable_music = true;
  pl->enable_dpad = false;
  pl->daily_open = false;
  pl->flip_control = false;
  pl->start_from_first_lvl = false;
  pl->hold_orientation = 0;
  pl->cur_levels_group = 0;
  pl->saved_npc.clear();
  pl->opened_coins.clear();
  pl->opened_checkpoints.clear();
  // Gives each episode the number of its first level: with 10 and 8 playable levels, cur_lvl
  // becomes 1 and 11.
  int first_level = 1;
  for (G::_levels_group& episode : game->levels_group) {
    episode.cur_lvl = first_level;
    first_level += playable_level_count(episode);
    episode.victim_max.fill(0);
    episode.victim_opened.fill(0);
    episode.coin_max.fill(0);
    episode.coin_opened.fill(0);
  }
  pass_levels_to_come();
  // coins holds the offset form, so an empty balance is G::cod(0), not a plain 0.
  pl->coins = G::cod(0);
}

// Leaves the fields in memory untouched, so the next save writes them back to the store.
void save_load::clear_all_saves() {
  if (eng::KvStore* s = store()) s->delete_all();
}

// An in-memory value of 10 becomes 10 * 7 + 1913 = 1983, and decode_total turns 1983 back into 70
// / 7 = 10.
int save_load::encode_total(int coins) { return coins * kTotalFactor + kTotalAddend; }

// Exact only for a total that encode_total made, since the division drops any remainder;
// stored_coins tests for that first.
int save_load::decode_total(int total) { return (total - kTotalAddend) / kTotalFactor; }

}  // namespace grimstep

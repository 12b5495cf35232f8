/*
 * Keeps one daily checkpoint, with its date, position and items, as a line of text in the
 * key-value store. Storing overwrites the single record, so only the latest checkpoint of one date
 * is held. Loading splits the text by field, item and part, checks each piece, and changes the
 * player only when all of it is valid. A world without a store saves nothing and loads nothing.
 */
#include "game/daily/daily_resume.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content_limits.h"
#include "engine/kv_store.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"

namespace grimstep {

namespace {

// "<date key>|<x>|<z>|<item>;<item>...", an item "enable,count,maxcount,modifer_count,modifer".
constexpr const char* kKey = "daily_resume";
constexpr char kField = '|', kItem = ';', kPart = ',';
// No stock or power-up counts past this; a larger number is a damaged record.
constexpr int kMostCount = 99;

// Gives one part more than there are separators, so empty text yields one empty part. The parts
// are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t at = text.find(by, from);
    parts.push_back(
        text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

bool read_int(std::string_view text, int low, int high, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text has to be the number: "12x" parses as 12 but is refused because the end is not
  // reached.
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

bool read_item(std::string_view text, hero::_item& it) {
  const std::vector<std::string_view> p = split(text, kPart);
  int enable = 0;
  // A failure may leave the item half filled; the caller then discards the whole list.
  if (p.size() != 5 || !read_int(p[0], 0, 1, enable) || !read_int(p[1], 0, kMostCount, it.count) ||
      !read_int(p[2], 0, kMostCount, it.maxcount) ||
      !read_int(p[3], 0, kMostCount, it.modifer_count))
    return false;
  it.enable = enable == 1;
  it.modifer = std::string(p[4]);
  return true;
}

}  // namespace

void store_daily_resume(eng::World& world, const player& pl) {
  eng::KvStore* store = world.store();
  if (!store) return;
  std::string text = save_load::daily_key(pl.CurDate);
  // The casts cut towards zero, so an x of -3.7 is stored as -3.
  text += kField + std::to_string(static_cast<int>(pl.last_pos.x)) + kField +
          std::to_string(static_cast<int>(pl.last_pos.z)) + kField;
  for (size_t i = 0; i < pl.items.size(); ++i) {
    const hero::_item& it = pl.items[i];
    if (i > 0) text += kItem;
    // An enabled item with count 2, maxcount 5 and modifer_count 1 becomes "1,2,5,1," plus its
    // modifer. That is written as it is, so it must contain none of the three separators.
    text += std::to_string(it.enable ? 1 : 0) + kPart + std::to_string(it.count) + kPart +
            std::to_string(it.maxcount) + kPart + std::to_string(it.modifer_count) + kPart +
            it.modifer;
  }
  store->set_string(kKey, text);
}

bool load_daily_resume(eng::World& world, player& pl) {
  const eng::KvStore* store = world.store();
  if (!store || !store->has(kKey)) return false;
  const std::string text = store->get_string(kKey);
  const std::vector<std::string_view> f = split(text, kField);
  int x = 0, z = 0;
  const int far = static_cast<int>(eng::kMaxCoordinate);
  // The size is tested first, since the other tests index into f. A record of another date is
  // refused here.
  if (f.size() != 4 || f[0] != save_load::daily_key(pl.CurDate) || !read_int(f[1], -far, far, x) ||
      !read_int(f[2], -far, far, z))
    return false;
  // Items are gathered apart from the player, so one bad item refuses the record and leaves pl as
  // it was.
  std::vector<hero::_item> items;
  if (!f[3].empty())
    for (std::string_view part : split(f[3], kItem))
      if (!read_item(part, items.emplace_back())) return false;
  pl.last_pos = {static_cast<float>(x), 0, static_cast<float>(z)};
  pl.items = std::move(items);
  return true;
}

void forget_daily_resume(eng::World& world) {
  if (eng::KvStore* store = world.store()) store->delete_key(kKey);
}

}  // namespace grimstep

/*
 * Turns the object in the cell at z + 1 into a display and gives the hero what it stands for, as
 * often as asked. start_IB runs when the grid is built and records the display's name in contain;
 * get_content later looks that name up in the grant table. Nothing is used up, so the only limit
 * is whether the hero can take the grant.
 */
#include "game/objects/infinity_box.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/object.h"
#include "engine/reflect.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

constexpr eng::Vec3 kDisplayCell{0, 0, 1};
constexpr eng::Vec3 kDisplayNudge{0, 0, 0.1f};
constexpr std::string_view kDisplayMark = "_contained";
constexpr eng::Vec3 kPlusAt{-0.45f, 1.1f, 0};
constexpr eng::Vec3 kBurstAt{0, 1, 0};
// Stock grants fill the item up; the add is clamped to its capacity.
constexpr int kStockGrant = 100;

// What a grant does to the hero: restores its lives, adds stock to an item,
// or fills the item's power-up.
enum class grant { lives, stock, power_up };

struct content_grant {
  std::string_view contain;
  grant kind;
  hero_item item;  // unused for lives
  std::string_view effect;
  std::string_view sound;
};

// A row is found by exact match on contain; a display whose name has no row here gives nothing.
constexpr std::array kGrants = {
    content_grant{kind::health, grant::lives, hero_item::shotgun, "add_health", "eating"},
    content_grant{item_name(hero_item::jetpack), grant::stock, hero_item::jetpack, "add_jetpack", "item_jetpack"},
    content_grant{power_up_name(hero_item::jetpack), grant::power_up, hero_item::jetpack, "add_jetpack_powerUP",
                  "item_jetpack"},
    content_grant{power_up_name(hero_item::shotgun), grant::power_up, hero_item::shotgun, "add_shotgun_powerUP",
                  "shotgun_powerup"},
    content_grant{power_up_name(hero_item::grenade), grant::power_up, hero_item::grenade, "add_grenade_powerUP",
                  "coin"},
    content_grant{item_name(hero_item::grenade), grant::stock, hero_item::grenade, "add_grenade", "item_grenade"},
};

// Hands the grant to the hero through its item operations; false when the
// hero cannot take it now.
bool give(hero& h, obj& body, const content_grant& g) {
  if (g.kind == grant::lives) {
    // Lives are kept on the hero's grid object, but their maximum on the hero itself.
    if (body.life >= h.max_life) return false;
    body.life = h.max_life;
    return true;
  }
  hero::_item* it = h.item(g.item);
  if (!it) return false;
  if (g.kind == grant::stock) {
    // An item that is not enabled yet is granted even when its count is full, since enabling it is
    // already a gain.
    if (it->enable && it->count >= it->maxcount) return false;
    h.set_item_enable(g.item, true);
    h.add_item_count(g.item, kStockGrant);
    return true;
  }
  // Only the power-up's count is compared, so a full power-up of any sort is refused. With a
  // maxcount of 6 and 2 left, the grant sets it back to 6.
  if (it->modifer_count >= it->maxcount) return false;
  it->modifer = g.contain;
  // Enables the item too, so a power-up can be given to a hero who did not have the item yet.
  h.set_item_enable(g.item, true);
  h.set_item_modifer_count(g.item, it->maxcount);
  return true;
}

}  // namespace

void infinity_box::reflect(eng::Reflector<infinity_box>& r) {
  r.field("contain", &infinity_box::contain)
      .method("start_IB", &infinity_box::start_IB)
      .method("get_content", &infinity_box::get_content);
}

void infinity_box::on_create() {
  // The display is found by a grid query, so the box has to wait until the grid is built.
  grid_built_ = signals().grid_built.subscribe([this] { start_IB(); });
}

void infinity_box::start_IB() {
  G* game = G::GAME;
  if (!game) return;
  obj* shown = game->get_obj(object()->position() + kDisplayCell);
  if (!shown) return;
  shown->moveable = false;
  shown->velocable = false;
  // The plain name must be stored before the mark is added, because the grant table knows only
  // plain names. The marked name also keeps name checks elsewhere, such as the one for a battery
  // in a socket, from matching the display.
  contain = shown->name;
  shown->name += kDisplayMark;
  // The display is no pick-up: walking into it gives nothing.
  shown->pickup = {};
  eng::Object& display = *shown->object();
  display.set_local_position(display.local_position() + kDisplayNudge);
}

void infinity_box::get_content() {
  G* game = G::GAME;
  hero* h = game ? game->cur_level.heroS.get() : nullptr;
  obj* body = game ? game->cur_level.heroO.get() : nullptr;
  if (!h || !body) return;
  const auto g = std::find_if(kGrants.begin(), kGrants.end(),
                              [this](const content_grant& c) { return c.contain == contain; });
  // A refused grant ends here, so the effects and the sound play only when the hero really
  // received something.
  if (g == kGrants.end() || !give(*h, *body, *g)) return;
  const eng::Vec3 here = object()->position();
  game->add_effect("add_plus", here + kPlusAt, 1);
  game->add_effect(std::string(g->effect), here + kBurstAt, 1);
  game->play_sound(std::string(g->sound), true, true);
}

}  // namespace grimstep

#include "app/state_dump.h"

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/actors/hero.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using grimstep::G;

// Inactive things are listed too (a closed evacuation point is one), with
// their state.

// The cell a thing stands on (or is passing through), as [x, z].
Json cell_of(const eng::Object& o) {
  const eng::Vec3 p = G::grid_pos(o.position());
  return Json::array({static_cast<int>(p.x), static_cast<int>(p.z)});
}

Json item_of(const grimstep::hero::_item& item) {
  return {{"name", item.name},         {"enable", item.enable},   {"count", item.count},
          {"maxcount", item.maxcount}, {"modifer", item.modifer}, {"modifer_count", item.modifer_count}};
}

Json hero_of(const G& game) {
  const grimstep::obj* o = game.cur_level.heroO.get();
  const grimstep::hero* h = game.cur_level.heroS.get();
  if (!o || !h) return nullptr;
  Json items = Json::array();
  for (const auto& item : h->items) items.push_back(item_of(item));
  return {{"cell", cell_of(*o->object())}, {"life", o->life}, {"items", std::move(items)}};
}

// The followers' cells, the first behind the hero first: their order is
// the chain's.
Json followers_of(const G& game) {
  Json cells = Json::array();
  if (const grimstep::hero* h = game.cur_level.heroS.get())
    for (const auto& follower : h->victims)
      if (follower) cells.push_back(cell_of(*follower->object()));
  return cells;
}

Json cur_item_of(const G& game) {
  const grimstep::hero* h = game.cur_level.heroS.get();
  return h ? Json(h->cur_item) : Json(nullptr);
}

// Every enemy with its turns of alarm left and the cell of what it hunts.
Json enemies(eng::World& world) {
  Json out = Json::array();
  for (const grimstep::ene* e : world.find_all<grimstep::ene>(true)) {
    const eng::Object* target = e->target.get();
    out.push_back({{"name", e->object()->name()},
                   {"cell", cell_of(*e->object())},
                   {"alarmed", e->alarmed},
                   {"target", target ? cell_of(*target) : Json(nullptr)}});
  }
  return out;
}

// The player's counts of the level being played, and the coin balance.
Json player_counters() {
  const grimstep::player* pl = G::PL;
  if (!pl) return nullptr;
  return {{"saved", pl->saved_lvl_victims},
          {"evacuated", pl->evaq_victims.size()},
          {"dead", pl->dead_victims.size()},
          {"coins", pl->saved_lvl_coins},
          {"balance", pl->balance()}};
}

Json queue_of() {
  Json names = Json::array();
  if (G::EV)
    for (const auto& ev : G::EV->EVS) names.push_back(ev->name);
  return names;
}

Json grid_objects(eng::World& world) {
  Json out = Json::array();
  for (const grimstep::obj* o : world.find_all<grimstep::obj>(true))
    out.push_back({{"name", o->name},
                   {"cell", cell_of(*o->object())},
                   {"life", o->life},
                   {"burning", o->burning},
                   {"active", o->object()->active_in_hierarchy()}});
  return out;
}

Json floor_objects(eng::World& world) {
  Json out = Json::array();
  for (const grimstep::Fobj* f : world.find_all<grimstep::Fobj>(true))
    out.push_back(
        {{"name", f->name}, {"cell", cell_of(*f->object())}, {"active", f->object()->active_in_hierarchy()}});
  return out;
}

// One key a line, and one object a line in lists of objects, so that dumps
// read and compare well line by line.
std::string layout(const Json& dump) {
  std::string out = "{";
  const char* key_separator = "\n";
  for (const auto& [key, value] : dump.items()) {
    out += key_separator + std::string("  ") + Json(key).dump() + ": ";
    key_separator = ",\n";
    if (!value.is_array() || value.empty() || !value.front().is_object()) {
      out += value.dump();
      continue;
    }
    const char* item_separator = "[\n    ";
    for (const Json& item : value) {
      out += item_separator + item.dump();
      item_separator = ",\n    ";
    }
    out += "\n  ]";
  }
  return out + "\n}\n";
}

}  // namespace

std::string state_dump_json(eng::World& world) {
  const G* game = G::GAME;
  Json dump = {
      {"level", game ? game->cur_level.name : ""},
      {"frames", world.time().frame},
      {"turns", game ? game->turns_started : 0},
      {"ui_group", G::NUI ? G::NUI->cur_group : ""},
      {"queue", queue_of()},
      {"hero", game ? hero_of(*game) : Json(nullptr)},
      // Keys added later go before the board's lists, so that every line an
      // older dump had stays the same.
      {"cur_item", game ? cur_item_of(*game) : Json(nullptr)},
      {"followers", game ? followers_of(*game) : Json::array()},
      {"enemies", enemies(world)},
      {"player", player_counters()},
      {"objects", grid_objects(world)},
      {"floor", floor_objects(world)},
  };
  return layout(dump);
}

}  // namespace app

#include "game/actors/hero.h"

#include <algorithm>

#include "engine/material.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

void hero::_item::reflect(eng::Reflector<_item>& r) {
  // The aim marker joins the content fields together with the aim component.
  r.field("name", &_item::name)
      .field("enable", &_item::enable)
      .field("count", &_item::count)
      .field("maxcount", &_item::maxcount)
      .field("skip_reload", &_item::skip_reload)
      .field("sound", &_item::sound)
      .field("indicator", &_item::indicator)
      .field("modiferT", &_item::modiferT)
      .field("modifer", &_item::modifer)
      .field("modifer_count", &_item::modifer_count)
      .field("stay_frame", &_item::stay_frame)
      .field("walk_frame", &_item::walk_frame)
      .field("use", &_item::use)
      .field("select_sound", &_item::select_sound);
}

void hero::reflect(eng::Reflector<hero>& r) {
  r.field("cur_item", &hero::cur_item)
      .field("max_life", &hero::max_life)
      .field("infinity_GUN_powerUP", &hero::infinity_GUN_powerUP)
      .field("items", &hero::items)
      .field("OBJ", &hero::OBJ)
      .field("target", &hero::target)
      .field("event_phase", &hero::event_phase)
      .field("skin", &hero::skin)
      .field("AUV_jet", &hero::AUV_jet);
}

int hero::item_I(const std::string& name) const {
  const auto it = std::find_if(items.begin(), items.end(), [&](const _item& i) { return i.name == name; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

hero::_item* hero::item(const std::string& name) {
  const int i = item_I(name);
  return i < 0 ? nullptr : &items[i];
}

void hero::add_item_count(const std::string& name, int count) {
  _item* it = item(name);
  if (!it) return;
  it->count = std::min(it->count + count, it->maxcount);
  if (count < 0 && it->modifer_count > 0 && --it->modifer_count == 0) it->modifer = "";
  update_indicators();
}

// The HUD's item icons are not built yet; the pick-ups already call this so
// the counters refresh the moment the HUD exists.
void hero::update_indicators() {}

}  // namespace grimstep

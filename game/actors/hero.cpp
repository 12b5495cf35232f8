/*
 * Keeps a hero's item stock, HUD icons and body frames in step with each other. At the start it
 * finds the level and the body, gives the items their own aims and HUD texts, then fills the stock
 * and the lives; a level's own stock can be laid over that later. Changes made through the add and
 * set methods end in update_indicators, which redraws the icons, tells listeners and returns the
 * body to its standing frame. During moves the frame follows the phase of the event at the head of
 * the queue.
 */
#include "game/actors/hero.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/walk_squash.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

// The item icon's highlight: stocked, and the empty shotgun (it stays usable
// and reloads by itself).
constexpr eng::Color kStockedHighlight{0.8549f, 0.5764f, 0.1647f};
constexpr eng::Color kEmptyGunHighlight{0.61176f, 0.035f, 0.035f};
// Power-up counters this high stand for "never runs out".
constexpr int kEndlessUses = 90;
// Lies above kEndlessUses, so the counter shows the endless sign instead of 99.
constexpr int kInfiniteShotgunUses = 99;
constexpr const char* kEndlessText = "<size=40>∞</size>";
// Without a gun the hero walks and stands with empty hands.
constexpr float kNoGunWalkFrame = 12;
constexpr float kNoGunStayFrame = 0;
constexpr float kKnockedBackFrame = 10;
// Where in a step the walking frame shows, and until when a slide looks knocked back.
constexpr float kWalkFrom = 0.2f;
constexpr float kWalkUntil = 0.8f;
constexpr float kSlideUntil = 0.9f;

// The story's stock: shells, grenades and jetpack charges, each count of capacity.
struct Stock {
  int count;
  int maxcount;
};
constexpr Stock kStoryShotgun{2, 2};
constexpr Stock kStoryGrenade{0, 2};
constexpr Stock kStoryJetpack{0, 1};

void set_stock(hero& h, hero_item which, Stock s) {
  if (hero::_item* it = h.item(which)) {
    it->count = s.count;
    it->maxcount = s.maxcount;
  }
}

// The HUD icon of an item: the game screen's button for it.
eng::Object* hud_icon(std::optional<hero_item> which) {
  // A listener to the signal fills this in; if none answers it stays null, and the child lookups
  // below pass the null on.
  eng::Object* icon = nullptr;
  if (which) signals().item_icon_asked.emit(*which, icon);
  return icon;
}

eng::Object* first_child(eng::Object* o) { return o && o->child_count() > 0 ? o->child(0) : nullptr; }
eng::Object* second_child(eng::Object* o) { return o && o->child_count() > 1 ? o->child(1) : nullptr; }

eng::Text* text_on(eng::Object* o) { return o ? o->get_component<eng::Text>() : nullptr; }

// Shows the power-up counter, or hides its badge when no power-up is active.
void show_power_up(hero::_item& it) {
  eng::Text* counter = it.modiferT.get();
  if (!counter) return;
  eng::Object* badge = counter->object()->parent();
  // Both the name and the count are needed: setting a count on an item whose modifer is empty
  // leaves the badge hidden.
  const bool active = it.modifer_count > 0 && !it.modifer.empty();
  if (badge) badge->set_active(active);
  if (active) counter->set_text(it.modifer_count >= kEndlessUses ? kEndlessText : std::to_string(it.modifer_count));
}

// The icon's highlight and button: usable while stocked; the empty shotgun
// stays usable, marked red.
void show_stock(const hero::_item& it, bool selected) {
  const bool is_shotgun_slot = it.kind() == hero_item::shotgun;
  // The caller has checked that indicator is set. The label carrying that text sits directly under
  // the icon, and the highlight is the label's first child.
  eng::Object* label = it.indicator->object();
  eng::Object* icon = label->parent();
  eng::Object* highlight_node = first_child(label);
  eng::Image* highlight = highlight_node ? highlight_node->get_component<eng::Image>() : nullptr;
  eng::Button* button = icon ? icon->get_component<eng::Button>() : nullptr;
  const bool stocked = it.count > 0;
  // An empty grenade or jetpack keeps its last colour and only loses its button; whether the
  // highlight shows at all depends on the selection.
  if (highlight && (stocked || is_shotgun_slot)) highlight->colour = stocked ? kStockedHighlight : kEmptyGunHighlight;
  if (button) button->set_interactable(stocked || is_shotgun_slot);
  if (highlight_node) highlight_node->set_active(selected);
  it.indicator->set_text(std::to_string(it.count) + "/" + std::to_string(it.maxcount));
}

}  // namespace

void hero::_item::reflect(eng::Reflector<_item>& r) {
  r.field("name", &_item::name)
      .field("enable", &_item::enable)
      .field("AIM", &_item::AIM)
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

void hero::_stock_item::reflect(eng::Reflector<_stock_item>& r) {
  r.field("name", &_stock_item::name)
      .field("count", &_stock_item::count)
      .field("maxcount", &_stock_item::maxcount)
      .field("enable", &_stock_item::enable);
}

void hero::_stock::reflect(eng::Reflector<_stock>& r) {
  r.field("life", &_stock::life).field("max_life", &_stock::max_life).field("items", &_stock::items);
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
      .field("AUV_jet", &hero::AUV_jet)
      .field("stock", &hero::stock)
      .method("update_indicators", &hero::update_indicators)
      .method("walk_anim", &hero::walk_anim)
      .method("stay_anim", &hero::stay_anim)
      .method("veloc_anim", &hero::veloc_anim);
}

int hero::item_index(hero_item which) const {
  // The first match wins, and entries with an unknown name have no kind, so they match nothing.
  const auto it =
      std::find_if(items.begin(), items.end(), [&](const _item& i) { return i.kind() == which; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

const hero::_item* hero::item(hero_item which) const {
  const int i = item_index(which);
  return i < 0 ? nullptr : &items[i];
}

hero::_item* hero::item(hero_item which) {
  return const_cast<_item*>(std::as_const(*this).item(which));
}

const hero::_item* hero::current_item() const {
  return cur_item >= 0 && cur_item < static_cast<int>(items.size()) ? &items[cur_item] : nullptr;
}

hero::_item* hero::current_item() { return const_cast<_item*>(std::as_const(*this).current_item()); }

void hero::add_item_count(hero_item which, int count) {
  _item* it = item(which);
  if (!it) return;
  // The cap applies to uses as well: a count set to 5 with a capacity of 2 becomes 2 after one
  // use, not 4.
  it->count = std::min(it->count + count, it->maxcount);
  // A negative count spends one power-up use whatever its size. When the last use goes the name is
  // cleared too, so the item acts as a plain one again.
  if (count < 0 && it->modifer_count > 0 && --it->modifer_count == 0) it->modifer = "";
  update_indicators();
}

// The setters below pass their write in as a lambda. If the hero lacks the item, nothing is
// written and the HUD is not refreshed.
template <class F>
void hero::set_item_field(hero_item which, F set) {
  if (_item* it = item(which)) {
    set(*it);
    update_indicators();
  }
}

void hero::set_item_enable(hero_item which, bool enable) {
  set_item_field(which, [&](_item& it) { it.enable = enable; });
}

void hero::set_item_count(hero_item which, int count) {
  set_item_field(which, [&](_item& it) { it.count = count; });
}

void hero::set_item_modifer_count(hero_item which, int modifer_count) {
  set_item_field(which, [&](_item& it) { it.modifer_count = modifer_count; });
}

void hero::set_item_MAXcount(hero_item which, int maxcount) {
  set_item_field(which, [&](_item& it) { it.maxcount = maxcount; });
}

void hero::update_indicators() {
  for (size_t i = 0; i < items.size(); ++i) {
    _item& it = items[i];
    eng::Object* icon = it.indicator ? it.indicator->object()->parent() : nullptr;
    // A disabled item hides its icon and skips the rest, including the endless refill below.
    if (!it.enable) {
      if (icon) icon->set_active(false);
      continue;
    }
    // Refilled on every refresh, and add_item_count refreshes after each use, so the counter goes
    // from 99 to 98 and straight back to 99.
    if (infinity_GUN_powerUP && it.kind() == hero_item::shotgun) {
      it.modifer_count = kInfiniteShotgunUses;
      it.modifer = power_up_name(hero_item::shotgun);
    }
    if (icon) icon->set_active(true);
    show_power_up(it);
    if (it.indicator) show_stock(it, static_cast<int>(i) == cur_item);
  }
  signals().item_changed.emit();
  // The selection or the gun's enable flag may have changed, and either one changes the standing
  // frame.
  stay_anim();
}

// ---- start

void hero::on_create() {
  // The signal does not say which hero it concerns, so only the level's current one takes the
  // flag; end_phase clears it again.
  door_broken_ = signals().hero_door_broken.subscribe([this] {
    if (G::GAME && G::GAME->cur_level.heroS == this) hit_door = true;
  });
}

void hero::on_start() {
  // A second run would clone the aims that are already the hero's copies and reset the stock.
  if (start_finished) return;
  start_finished = true;
  G* game = G::GAME;
  if (AUV_jet) AUV_jet->object()->set_active(false);
  // Looked up before stock_items, which reads the level to tell a daily from the story.
  if (game && !game->cur_level.lvl) game->cur_level.lvl = world().find_first<level>();
  if (const G::_chars* c =
          skin && game ? game->character(ask_number(signals().character_asked)) : nullptr)
    if (!c->skin.empty()) skin->set_material(c->skin);
  OBJ = object()->get_component<obj>();
  for (_item& it : items) {
    // An item without an aim template also gets no HUD texts, so its counters are not drawn.
    if (!it.AIM) continue;
    copy_aim(it);
    link_hud_texts(it);
  }
  // Has to come before the next line, since it may change max_life, from which the starting lives
  // are taken.
  stock_items();
  if (OBJ) OBJ->life = max_life;
  cur_item = 0;
  update_indicators();
}

// The copy is switched off while still detached, so it does not enter the world active. It is
// placed beside the hero, not under it, so mirroring the hero's scale leaves the aim alone, and
// on_destroy has to remove it separately.
void hero::copy_aim(_item& it) {
  std::unique_ptr<eng::Object> copy = world().clone_detached(*it.AIM->object());
  copy->set_active(false);
  eng::Object* placed = world().adopt(std::move(copy), object()->parent(), object()->scene());
  placed->set_position(object()->position());
  aim* own = placed->get_component<aim>();
  it.AIM = own;
  if (!own) return;
  own->npc = 1;
  own->root = object();
  if (G::GAME) add_once(G::GAME->cur_level.AIMS, own);
}

// Expects the icon's first child to be the label with the stock text, and the label's second child
// to be the badge, whose first child holds the power-up counter. Without a label the old links
// stay.
void hero::link_hud_texts(_item& it) {
  eng::Object* label = first_child(hud_icon(it.kind()));
  if (!label) return;
  it.indicator = text_on(label);
  it.modiferT = text_on(first_child(second_child(label)));
}

void hero::stock_items() {
  const G* game = G::GAME;
  if (game && game->cur_level.lvl && game->cur_level.lvl->is_daily) {
    const G::_chars* found = game->character(ask_number(signals().character_asked));
    // With no such character, the lives and items keep the values they came with.
    if (!found) return;
    const G::_chars& c = *found;
    max_life = c.max_health;
    set_stock(*this, hero_item::grenade, {0, c.max_grenade});
    set_stock(*this, hero_item::jetpack, {0, c.max_jetpack});
    set_stock(*this, hero_item::shotgun, {c.max_shotgun, c.max_shotgun});
    infinity_GUN_powerUP = c.infinity_shotgun_powerUP;
    return;
  }
  // A negative answer means no cap is given, and max_life keeps its value.
  if (const int cap = ask_number(signals().life_cap_asked); cap >= 0) max_life = cap;
  set_stock(*this, hero_item::grenade, kStoryGrenade);
  set_stock(*this, hero_item::jetpack, kStoryJetpack);
  set_stock(*this, hero_item::shotgun, kStoryShotgun);
  infinity_GUN_powerUP = false;
}

void hero::apply_level_stock() {
  // With all fields at their defaults the level gives no stock, and the lives must not be refilled
  // below.
  if (stock.life < 0 && stock.max_life < 0 && stock.items.empty()) return;
  // Set before the lives, which fall back to it: a stock with max_life 3 and life -1 starts at 3,
  // one with life 1 starts at 1.
  if (stock.max_life >= 0) max_life = stock.max_life;
  if (OBJ) OBJ->life = stock.life >= 0 ? stock.life : max_life;
  for (const _stock_item& given : stock.items) {
    const std::optional<hero_item> which = item_named(given.name);
    _item* it = which ? item(*which) : nullptr;
    if (!it) {
      world().log().line("the level's stock names no item '" + given.name + "'");
      continue;
    }
    if (given.count >= 0) it->count = given.count;
    if (given.maxcount >= 0) it->maxcount = given.maxcount;
    // Unlike the counts, this has no value for keeping the old state, so listing an item switches
    // it on unless the entry says false.
    it->enable = given.enable;
  }
  update_indicators();
}

// ---- turns

void hero::start_phase() {
  if (_item* it = current_item(); it && it->AIM) it->AIM->object()->set_active(false);
}

void hero::end_phase() {
  hit_door = false;
  _item* gun = item(hero_item::shotgun);
  if (!gun) return;
  // Firing sets this flag, so the turn of the shot does not reload. From 2 of 2, a shot leaves 1,
  // that turn's end only clears the flag, and the next turn's end brings the count back to 2.
  if (gun->skip_reload) {
    gun->skip_reload = false;
  } else if (gun->count < gun->maxcount) {
    if (G::GAME) G::GAME->play_sound("load_gun", true, true);
    add_item_count(hero_item::shotgun, 1);
  }
}

// ---- frames

bool hero::without_gun() const {
  const _item* gun = item(hero_item::shotgun);
  // True only while the shotgun slot is selected; with another item in hand, a disabled gun does
  // not matter.
  return gun && current_item() == gun && !gun->enable;
}

float hero::standing_frame() const {
  if (without_gun()) return kNoGunStayFrame;
  const _item* it = current_item();
  return it ? it->stay_frame : kNoGunStayFrame;
}

void hero::show_frame(float frame) {
  if (OBJ && OBJ->AUV) OBJ->AUV->setframe(frame);
}

void hero::stay_anim() { show_frame(standing_frame()); }

void hero::walk_anim() {
  if (OBJ) squash_walk(*OBJ);
  const std::optional<float> p = head_event_phase();
  // Both bounds are exclusive, so a step shows the standing frame, the walking frame between 0.2
  // and 0.8, then standing again. With no phase to read, the hero stands.
  const bool mid_step = p && *p > kWalkFrom && *p < kWalkUntil;
  if (without_gun()) {
    show_frame(mid_step ? kNoGunWalkFrame : kNoGunStayFrame);
  } else if (const _item* it = current_item()) {
    show_frame(mid_step ? it->walk_frame : it->stay_frame);
  }
}

void hero::veloc_anim() {
  const std::optional<float> p = head_event_phase();
  const bool dead = OBJ && OBJ->life <= 0;
  // A living hero is back on the standing frame from 0.9 on, while a dead one keeps the
  // knocked-back frame even with no event phase.
  if ((p && *p < kSlideUntil) || dead)
    show_frame(kKnockedBackFrame);
  else
    stay_anim();
}

// ---- end

void hero::on_destroy() {
  const obj* body = OBJ.get();
  // Only a hero destroyed with no lives left counts as a death; removing a living one does not
  // lose the level.
  if (body && body->life <= 0 && G::GAME) G::GAME->hero_dead();
  for (const _item& it : items)
    if (it.AIM) world().destroy(it.AIM->object());
}

}  // namespace grimstep

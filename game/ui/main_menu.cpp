/*
 * Builds a grid of level buttons once and refills it for the episode on show, together with the
 * balance, hero picture, character counts and daily widgets around it. build() clones the template
 * button and records its parts in level_UI, whose order matches the level slots of an episode.
 * set_main_menu() is the full refresh: it recounts the rescued victims before set_levels_group()
 * uses that count to lock levels. The same buttons serve all episodes, so each refill has to reset
 * what the last one left on them.
 */
#include "game/ui/main_menu.h"

#include <string>

#include "engine/action_list.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/progress/level_statistics.h"
#include "game/progress/player.h"
#include "game/ui/localization.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"

namespace grimstep {

namespace {

using Episode = G::_levels_group;

// The third episode ends the story with level 67; its message and store key.
constexpr int kFinaleEpisode = 2;
constexpr int kFinaleLastLevel = 67;
constexpr const char* kFinaleMessage = "ep3_fin_msg";
// How strongly the number of a level still to come shows.
constexpr float kLevelToComeNumberAlpha = 0.35f;

// The parts of a level button, by child position.
enum LevelButtonChild : size_t { kNumber = 0, kBlock = 1, kNotFin = 2, kFin = 3 };
enum NotFinChild : size_t { kCoinIcon = 0, kVictimIcon = 1 };
constexpr size_t kBlockText = 1;

// Gives null for a missing parent or too few children, so lookups can be chained and a button
// template without some part still works.
eng::Object* child_of(eng::Object* o, size_t i) {
  return o && i < o->child_count() ? o->child(i) : nullptr;
}

void tint(eng::Object* o, eng::Color c) {
  if (!o) return;
  if (auto* image = o->get_component<eng::Image>()) image->colour = c;
}

// A click that calls `method` of `target` with a text.
eng::ActionCall call_with_text(eng::Component& target, const char* method,
                               const std::string& text) {
  eng::ActionCall call;
  call.target = &target;
  // The method is looked up by name in the target's reflected type, so a method called from a
  // level button must be registered there under that name.
  call.method = target.type_info() ? target.type_info()->method(method) : nullptr;
  call.arg.kind = eng::ArgKind::String;
  call.arg.s = text;
  return call;
}

// Puts a marker on a level button and shows it.
void mark_button(const eng::Ref<eng::Object>& marker, eng::Button& button) {
  if (!marker) return;
  // There is one marker object for the whole grid, so showing it on a button takes it away from
  // the one it was on before.
  marker->set_parent(button.object());
  marker->set_active(true);
}

}  // namespace

void main_menu::reflect(eng::Reflector<main_menu>& r) {
  r.field("coins_count", &main_menu::coins_count)
      .field("hero_skin", &main_menu::hero_skin)
      .field("opened_victims", &main_menu::opened_victims)
      .field("copter_small", &main_menu::copter_small)
      .field("finger", &main_menu::finger)
      .field("MM_daily", &main_menu::MM_daily)
      .field("MM_daily_close", &main_menu::MM_daily_close)
      .field("MM_daily_focus", &main_menu::MM_daily_focus)
      .field("MM_txt_chrs_open", &main_menu::MM_txt_chrs_open)
      .field("MM_txt_chrs_new", &main_menu::MM_txt_chrs_new)
      .field("LVL_ref", &main_menu::LVL_ref)
      .field("level_UI_offset", &main_menu::level_UI_offset)
      .field("level_UI_root", &main_menu::level_UI_root)
      .field("in_developing", &main_menu::in_developing)
      .field("level_lable", &main_menu::level_lable)
      .field("prev_levels_group", &main_menu::prev_levels_group)
      .field("next_levels_group", &main_menu::next_levels_group)
      .method("set_main_menu", &main_menu::set_main_menu)
      .method("set_levels_group", &main_menu::set_levels_group)
      .method("print_opened_victims", &main_menu::print_opened_victims);
}

// Rows run from the highest to the lowest and columns from left to right, so k counts in reading
// order and button k serves level slot k. The template is the origin of the grid: the button for
// row 0, column 0 lands on its local position.
void main_menu::build() {
  level_UI.clear();
  eng::Object* root = level_UI_root.get();
  eng::Object* source = LVL_ref.get();
  if (!root || !source) return;
  nui_group* menu = object()->get_component<nui_group>();
  int k = 0;
  for (int row = kGridSide / 2; row >= -kGridSide / 2; --row)
    for (int column = -kGridSide / 2; column <= kGridSide / 2; ++column, ++k) {
      eng::Object* button = world().instantiate(*source, root->position(), root);
      button->set_name("LVL_" + std::to_string(k));
      button->set_local_rotation({0, 0, 0});
      button->set_local_position(source->local_position() +
                                 eng::Vec3{static_cast<float>(column), row * kGridRowPitch, 0} *
                                     level_UI_offset);
      button->set_local_scale(source->local_scale());
      button->set_active(true);
      _level_UI slot;
      slot.BTN = button->get_component<eng::Button>();
      eng::Object* number = child_of(button, kNumber);
      slot.lableTXT = number ? number->get_component<eng::Text>() : nullptr;
      slot.block = child_of(button, kBlock);
      slot.not_fin = child_of(button, kNotFin);
      slot.fin = child_of(button, kFin);
      // The missing-collection icons wear the button's own colour.
      const auto* face = button->get_component<eng::Image>();
      // Multiplying the two colours gives the tint the button face shows in its normal state, so
      // the icons match it.
      if (face && slot.BTN)
        for (size_t icon : {kCoinIcon, kVictimIcon})
          tint(child_of(slot.not_fin.get(), icon),
               eng::multiply(face->colour, slot.BTN->normal_colour));
      // Each button goes to the front, so later levels stand before earlier ones in the list, and
      // the arrow added after the loop comes last.
      if (menu && slot.BTN)
        menu->GP_start_from_button.insert(menu->GP_start_from_button.begin(), slot.BTN);
      // Stored even when the clone has no Button, to keep the indices in step with the level
      // slots; set_levels_group() skips such a slot.
      level_UI.push_back(slot);
    }
  if (menu && prev_levels_group) menu->GP_start_from_button.push_back(prev_levels_group);
}

void main_menu::print_opened_victims() {
  // The recount has to come before the text is written, and set_levels_group() relies on the same
  // number afterwards.
  calculate_saved_npc_count();
  if (opened_victims && G::PL) opened_victims->set_text(std::to_string(G::PL->saved_npc_count));
}

void main_menu::set_levels_group() {
  // Both markers start hidden and come back only if the loop reaches the current level, so an
  // episode without it shows neither.
  set_shown(copter_small, false);
  set_shown(finger, false);
  const Episode* e = current_episode();
  if (!e) return;
  // From here G::PL and G::GAME are used unchecked, so current_episode() has to return null when
  // either is unset.
  const int group = G::PL->cur_levels_group;
  for (eng::Button* arrow : {prev_levels_group.get(), next_levels_group.get()}) {
    if (!arrow) continue;
    tint(arrow->object(), e->lable_color);
    // Both arrows are enabled first and the ends are then switched off: with three episodes, group
    // 0 loses the previous arrow and group 2 the next one.
    arrow->set_interactable(true);
  }
  if (level_lable) {
    tint(plate_of(*level_lable), e->lable_color);
    level_lable->set_text(localized(e->name));
  }
  if (prev_levels_group && group == 0) prev_levels_group->set_interactable(false);
  if (next_levels_group && group + 1 >= static_cast<int>(G::GAME->levels_group.size()))
    next_levels_group->set_interactable(false);
  set_shown(in_developing, e->in_developing);

  const int saved = G::PL->saved_npc_count;
  // Numbers run on from the earlier episodes: if levels_before() gives 20, the first named slot
  // shows "-21-". Slots with an empty name are hidden and use up no number.
  int n = levels_before(group);
  for (size_t i = 0; i < Episode::kLevels && i < level_UI.size(); ++i) {
    const _level_UI& slot = level_UI[i];
    eng::Button* button = slot.BTN.get();
    if (!button) continue;
    const std::string& name = e->levels[i];
    if (name.empty()) {
      button->object()->set_active(false);
      continue;
    }
    ++n;
    button->object()->set_active(true);
    const int needed = e->victim_block[i];
    // A requirement of 0 never blocks. With 12 needed, 11 saved blocks the level and 12 opens it.
    const bool blocked = needed > 0 && saved < needed;
    set_shown(slot.block, blocked);
    if (slot.lableTXT) {
      slot.lableTXT->object()->set_active(!blocked);
      slot.lableTXT->set_text(std::string("-").append(std::to_string(n)).append("-"));
      // A level still to come keeps its number, faint: the grid tells the
      // levels not made yet from those the player has yet to reach.
      slot.lableTXT->colour.a = name == Episode::kLevelToCome ? kLevelToComeNumberAlpha : 1;
    }
    if (blocked)
      if (eng::Object* text = child_of(slot.block.get(), kBlockText))
        if (auto* t = text->get_component<eng::Text>())
          t->set_text(std::to_string(saved) + "/" + std::to_string(needed));
    // Cleared before the early exit below, so a button that is now out of reach does not keep a
    // mark from the episode shown before.
    set_shown(slot.fin, false);
    set_shown(slot.not_fin, false);
    // With cur_lvl at 5, level 5 can be clicked and level 6 cannot. The number and the block
    // overlay are already set by now, so they show on disabled buttons too.
    if (n >= e->cur_lvl + 1 || e->in_developing || name == Episode::kLevelToCome) {
      button->set_interactable(false);
      continue;
    }
    button->set_interactable(true);
    button->object()->set_name(std::to_string(n));
    // Buttons are reused, so without this a click would still run the calls added by earlier
    // refreshes, such as loading another episode's level.
    button->on_click.calls().clear();
    // A blocked level stays clickable but leads to the laboratory, where the missing victims are
    // shown, instead of loading.
    if (blocked && G::NUI)
      button->on_click.add(call_with_text(*G::NUI, "show_group", "laboratory"));
    else if (!blocked && G::GAME)
      button->on_click.add(call_with_text(*G::GAME, "load_level", name));

    const bool coins_left = e->coin_opened[i] < e->coin_max[i];
    const bool victims_left = e->victim_opened[i] < e->victim_max[i];
    // Collection marks are for levels already passed. With cur_lvl at 5, level 3 with 2 of 3 coins
    // gets not_fin with the coin icon, while level 5 gets the markers below whatever its counts
    // are.
    if (n < e->cur_lvl && (coins_left || victims_left)) {
      set_shown(slot.not_fin, true);
      set_shown(child_of(slot.not_fin.get(), kCoinIcon), coins_left);
      set_shown(child_of(slot.not_fin.get(), kVictimIcon), victims_left);
    } else if (n == e->cur_lvl) {
      // Level 1 gets the finger alone, level 2 both markers, and from level 3 on the copter alone.
      if (n > 1) mark_button(copter_small, *button);
      if (n <= 2) mark_button(finger, *button);
    } else {
      set_shown(slot.fin, true);
    }
  }
}

void main_menu::set_main_menu() {
  if (!G::GAME || !G::PL) return;
  G* game = G::GAME;
  player& pl = *G::PL;
  pl.CurDate = world().clock().now();
  if (coins_count) coins_count->set_text(std::to_string(pl.balance()));
  if (const G::_chars* c = game->character(pl.cur_hero); c && hero_skin)
    hero_skin->set_sprite(c->skin);
  // Listeners run before the victims are recounted and the grid is refilled, so they must not
  // expect either to be up to date.
  signals().main_menu_refreshed.emit();
  print_opened_victims();
  set_levels_group();

  int listed = 0, owned = 0, fresh = 0;
  for (const G::_chars& c : game->CHARS) {
    // Characters kept out of the store count towards none of the three totals, so a new one among
    // them does not bring up the "new" plate.
    if (!c.enable_in_store) continue;
    ++listed;
    owned += c.opened ? 1 : 0;
    fresh += c.NEW ? 1 : 0;
  }
  // One plate replaces the other: 4 owned of 10 with none new shows "4/10", and 2 new ones show
  // "+2" instead.
  if (MM_txt_chrs_open) set_shown(plate_of(*MM_txt_chrs_open), fresh == 0);
  if (MM_txt_chrs_new) set_shown(plate_of(*MM_txt_chrs_new), fresh != 0);
  if (fresh == 0 && MM_txt_chrs_open)
    MM_txt_chrs_open->set_text(std::to_string(owned) + "/" + std::to_string(listed));
  if (fresh != 0 && MM_txt_chrs_new)
    MM_txt_chrs_new->set_text(std::string("+").append(std::to_string(fresh)));

  set_shown(MM_daily, pl.daily_open);
  set_shown(MM_daily_close, !pl.daily_open);
  if (MM_daily_focus) MM_daily_focus->object()->set_active(false);

  // The end of the third episode is told once per installation.
  eng::KvStore* store = world().store();
  const Episode* finale = game->episode(kFinaleEpisode);
  // The message waits until cur_lvl is at least 68, past the last level. Without a store it is not
  // shown, since there would be no way to remember it.
  if (finale && finale->cur_lvl > kFinaleLastLevel && store && !store->has(kFinaleMessage)) {
    if (G::NUI) G::NUI->show_group("ep3_fin_msg");
    // What counts is that the key exists, so the stored 0 is enough to keep the message from
    // coming back.
    store->set_int(kFinaleMessage, 0);
  }
}

}  // namespace grimstep

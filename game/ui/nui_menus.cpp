// The main menu, the episodes and the level select, and the per-level
// statistics behind them.

#include <algorithm>
#include <string>

#include "engine/action_list.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/localization.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"

namespace grimstep {

namespace {

using Episode = G::_levels_group;

// The third episode ends the story with level 67; its message and store key.
constexpr int kFinaleEpisode = 2;
// Level numbers run on through the episodes, and cur_lvl uses the same count. Finishing level 67
// moves cur_lvl to 68, the first value that passes the "greater than" test in set_main_menu.
constexpr int kFinaleLastLevel = 67;
constexpr const char* kFinaleMessage = "ep3_fin_msg";

// A slot holding this name is shown but never playable.
constexpr const char* kNeverPlayable = "null";

// The parts of a level button, by child position.
enum LevelButtonChild : size_t { kNumber = 0, kBlock = 1, kNotFin = 2, kFin = 3 };
enum NotFinChild : size_t { kCoinIcon = 0, kVictimIcon = 1 };
// Counts inside the kBlock part, not among the children of the button itself.
constexpr size_t kBlockText = 1;

// Gives null until both the game and the player exist, so callers test the result before using it.
Episode* current_episode() { return G::GAME && G::PL ? G::GAME->episode(G::PL->cur_levels_group) : nullptr; }

// Empty slots are left out but a "null" slot is counted: "a", "", "null" gives 2. set_levels_group
// numbers its buttons by the same rule, and the two have to agree.
int level_count(const Episode& e) {
  return static_cast<int>(std::count_if(e.levels.begin(), e.levels.end(), [](const std::string& l) { return !l.empty(); }));
}

// Where a level stands: the first episode slot that holds its name.
struct Slot {
  Episode* episode = nullptr;
  size_t index = 0;
};

// Needs G::GAME to be set. The result points into the live episode list, so writing through it
// changes the game's own statistics; a name that is not found leaves `episode` null, which callers
// must check.
Slot slot_of(const std::string& level_name) {
  for (Episode& e : G::GAME->levels_group) {
    const auto at = std::find(e.levels.begin(), e.levels.end(), level_name);
    if (at != e.levels.end()) return {&e, static_cast<size_t>(at - e.levels.begin())};
  }
  return {};
}

// The global number of the last level before the episode `group`.
int levels_before(int group) {
  int n = 0;
  // The size test keeps a group past the end from reading outside the list. With episodes of 25
  // and 20 levels, group 2 gives 45, so its first level is number 46; group 0 gives 0.
  for (int g = 0; g < group && g < static_cast<int>(G::GAME->levels_group.size()); ++g)
    n += level_count(G::GAME->levels_group[static_cast<size_t>(g)]);
  return n;
}

eng::Object* child_of(eng::Object* o, size_t i) { return o && i < o->child_count() ? o->child(i) : nullptr; }

void tint(eng::Object* o, eng::Color c) {
  if (!o) return;
  if (auto* image = o->get_component<eng::Image>()) image->colour = c;
}

// A click that calls `method` of `target` with a text.
eng::ActionCall call_with_text(eng::Component& target, const char* method, const std::string& text) {
  eng::ActionCall call;
  // The call keeps the address of the target, so the target has to outlive the button that holds
  // the call.
  call.target = &target;
  // The method is found by its reflected name, so a name that goes in here must match the
  // registered one letter for letter. Without type information the method stays null.
  call.method = target.type_info() ? target.type_info()->method(method) : nullptr;
  call.arg.kind = eng::ArgKind::String;
  call.arg.s = text;
  return call;
}

// Shows `count` + "/" + `total` on the text and its plate when `total` is
// above 0, else hides the plate.
void show_count_on_plate(const eng::Ref<eng::Text>& text, int count, int total) {
  if (!text) return;
  set_shown(plate_of(*text), total > 0);
  if (total > 0) text->set_text(std::to_string(count) + "/" + std::to_string(total));
}

// Puts a marker on a level button and shows it.
void mark_button(const eng::Ref<eng::Object>& marker, eng::Button& button) {
  if (!marker) return;
  marker->set_parent(button.object());
  marker->set_active(true);
}

}  // namespace

void nui::_game_level::reflect(eng::Reflector<_game_level>& r) {
  r.field("D_pad", &_game_level::D_pad)
      .field("swiper", &_game_level::swiper)
      .field("swiper_scrool_rect", &_game_level::swiper_scrool_rect);
}

void nui::reflect_menus(eng::Reflector<nui>& r) {
  r.field("coins_count", &nui::coins_count)
      .field("hero_skin", &nui::hero_skin)
      .field("opened_victims", &nui::opened_victims)
      .field("copter_small", &nui::copter_small)
      .field("finger", &nui::finger)
      .field("MM_daily", &nui::MM_daily)
      .field("MM_daily_close", &nui::MM_daily_close)
      .field("MM_daily_focus", &nui::MM_daily_focus)
      .field("MM_txt_chrs_open", &nui::MM_txt_chrs_open)
      .field("MM_txt_chrs_new", &nui::MM_txt_chrs_new)
      .field("LVL_ref", &nui::LVL_ref)
      .field("level_UI_offset", &nui::level_UI_offset)
      .field("level_UI_root", &nui::level_UI_root)
      .field("in_developing", &nui::in_developing)
      .field("level_lable", &nui::level_lable)
      .field("prev_levels_group", &nui::prev_levels_group)
      .field("next_levels_group", &nui::next_levels_group)
      .field("result_victims", &nui::result_victims)
      .field("result_coins", &nui::result_coins)
      .field("result_victims2", &nui::result_victims2)
      .field("result_coins2", &nui::result_coins2)
      .field("game_level", &nui::game_level)
      .method("set_main_menu", &nui::set_main_menu)
      .method("set_levels_group", &nui::set_levels_group)
      .method("print_opened_victims", &nui::print_opened_victims)
      .method("start_game_level", &nui::start_game_level);
}

void nui::build_level_UI() {
  // Emptied before the checks, so a missing root or template leaves no slots and set_levels_group
  // then paints no buttons.
  level_UI.clear();
  eng::Object* root = level_UI_root.get();
  eng::Object* source = LVL_ref.get();
  if (!root || !source) return;
  nui_group* menu = maingroup.get();
  int k = 0;
  // Rows go from the top down and columns from left to right, so the order of level_UI is reading
  // order and matches the slots of an episode. A side of 5, for example, would give rows 2 to -2
  // and columns -2 to 2.
  for (int row = kGridSide / 2; row >= -kGridSide / 2; --row)
    for (int column = -kGridSide / 2; column <= kGridSide / 2; ++column, ++k) {
      eng::Object* button = world().instantiate(*source, root->position(), root);
      button->set_name("LVL_" + std::to_string(k));
      button->set_local_rotation({0, 0, 0});
      // Offsets start from the template's own local position, so the button at row 0, column 0
      // lands exactly where the template stands.
      button->set_local_position(source->local_position() +
                                 eng::Vec3{static_cast<float>(column), row * kGridRowPitch, 0} * level_UI_offset);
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
      // The colour is the image's own multiplied by the button's normal tint, so both parts are
      // needed before the icons can be matched to it.
      if (face && slot.BTN)
        for (size_t icon : {kCoinIcon, kVictimIcon})
          tint(child_of(slot.not_fin.get(), icon), eng::multiply(face->colour, slot.BTN->normal_colour));
      // Each button goes in at the front, so the list ends up in reverse order, with the last
      // button built coming first. The previous-episode arrow is appended after the loops and so
      // stands behind the buttons added here.
      if (menu && slot.BTN) menu->GP_start_from_button.insert(menu->GP_start_from_button.begin(), slot.BTN);
      level_UI.push_back(slot);
    }
  if (menu && prev_levels_group) menu->GP_start_from_button.push_back(prev_levels_group);
}

void nui::calculate_saved_npc_count() {
  if (!G::PL) return;
  player& pl = *G::PL;
  // Summed afresh on each call, so repeated calls don't add up. Entries of 3 and 4 for the current
  // episode and 5 for another one give 7.
  pl.saved_npc_count = 0;
  for (const player::_global_progress& p : pl.saved_npc)
    if (p.level_group == pl.cur_levels_group) pl.saved_npc_count += p.count;
}

void nui::print_opened_victims() {
  // The sum is stored on the player, where set_levels_group reads it for the victim locks. After a
  // change of episode this has to run before the buttons are repainted, or the locks are judged by
  // the old episode's count.
  calculate_saved_npc_count();
  if (opened_victims && G::PL) opened_victims->set_text(std::to_string(G::PL->saved_npc_count));
}

void nui::set_levels_group() {
  // There is one copter and one finger for all buttons, and they stay on the button that last
  // received them. Hiding them first keeps them from showing on an episode that has no current
  // level.
  set_shown(copter_small, false);
  set_shown(finger, false);
  const Episode* e = current_episode();
  if (!e) return;
  const int group = G::PL->cur_levels_group;
  for (eng::Button* arrow : {prev_levels_group.get(), next_levels_group.get()}) {
    if (!arrow) continue;
    tint(arrow->object(), e->lable_color);
    // Both arrows are enabled on each repaint and then switched off at the ends of the list,
    // because an arrow disabled at the first or last episode must work again once the player
    // leaves it.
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
  // Starts from the levels of earlier episodes, so the first filled slot gets the next global
  // number. This is what makes n comparable with cur_lvl.
  int n = levels_before(group);
  for (size_t i = 0; i < Episode::kLevels && i < level_UI.size(); ++i) {
    const _level_UI& slot = level_UI[i];
    eng::Button* button = slot.BTN.get();
    if (!button) continue;
    const std::string& name = e->levels[i];
    // An empty slot hides its button and takes no number, so the visible buttons are numbered
    // without gaps.
    if (name.empty()) {
      button->object()->set_active(false);
      continue;
    }
    ++n;
    button->object()->set_active(true);
    const int needed = e->victim_block[i];
    // A need of 0 means no lock. With 12 saved and 20 needed the level is blocked and its plate
    // reads "12/20"; at 20 saved it opens.
    const bool blocked = needed > 0 && saved < needed;
    set_shown(slot.block, blocked);
    if (slot.lableTXT) {
      slot.lableTXT->object()->set_active(!blocked);
      slot.lableTXT->set_text(std::string("-").append(std::to_string(n)).append("-"));
    }
    if (blocked)
      if (eng::Object* text = child_of(slot.block.get(), kBlockText))
        if (auto* t = text->get_component<eng::Text>()) t->set_text(std::to_string(saved) + "/" + std::to_string(needed));
    set_shown(slot.fin, false);
    set_shown(slot.not_fin, false);
    // With cur_lvl at 5, level 5 can still be played and level 6 cannot. These buttons leave the
    // loop here, after their marks were hidden, so nothing remains from the episode painted
    // before.
    if (n >= e->cur_lvl + 1 || e->in_developing || name == kNeverPlayable) {
      button->set_interactable(false);
      continue;
    }
    button->set_interactable(true);
    button->object()->set_name(std::to_string(n));
    // The same buttons serve every episode, so the calls of the last repaint must go first;
    // otherwise one click would also run the older ones.
    button->on_click.calls().clear();
    // A blocked level stays clickable, but its click leads to the laboratory group instead of
    // loading the level.
    if (blocked)
      button->on_click.add(call_with_text(*this, "show_group", "laboratory"));
    else if (G::GAME)
      button->on_click.add(call_with_text(*G::GAME, "load_level", name));

    const bool coins_left = e->coin_opened[i] < e->coin_max[i];
    const bool victims_left = e->victim_opened[i] < e->victim_max[i];
    // Missing items are pointed out on levels before the current one. With coins at 8 of 10 and
    // victims at 3 of 3, the coin icon shows and the victim icon stays hidden; with nothing
    // missing the level falls through to the finished mark.
    if (n < e->cur_lvl && (coins_left || victims_left)) {
      set_shown(slot.not_fin, true);
      set_shown(child_of(slot.not_fin.get(), kCoinIcon), coins_left);
      set_shown(child_of(slot.not_fin.get(), kVictimIcon), victims_left);
    } else if (n == e->cur_lvl) {
      // On level 1 the finger alone marks the button, on level 2 both markers do, and from level 3
      // on the copter stands alone.
      if (n > 1) mark_button(copter_small, *button);
      if (n <= 2) mark_button(finger, *button);
    } else {
      set_shown(slot.fin, true);
    }
  }
}

void nui::set_main_menu() {
  if (!G::GAME || !G::PL) return;
  G* game = G::GAME;
  player& pl = *G::PL;
  pl.CurDate = world().clock().now();
  if (coins_count) coins_count->set_text(std::to_string(pl.balance()));
  if (const G::_chars* c = game->character(pl.cur_hero); c && hero_skin) hero_skin->set_sprite(c->skin);
  signals().main_menu_refreshed.emit();
  // Has to come before set_levels_group, which compares the victim locks with the sum worked out
  // here.
  print_opened_victims();
  set_levels_group();

  int listed = 0, owned = 0, fresh = 0;
  for (const G::_chars& c : game->CHARS) {
    // Characters kept out of the store count in none of the three numbers, so the "owned/listed"
    // text can reach its full value.
    if (!c.enable_in_store) continue;
    ++listed;
    owned += c.opened ? 1 : 0;
    fresh += c.NEW ? 1 : 0;
  }
  // One plate replaces the other: with two new characters the "+2" plate shows, and with none the
  // owned count returns.
  if (MM_txt_chrs_open) set_shown(plate_of(*MM_txt_chrs_open), fresh == 0);
  if (MM_txt_chrs_new) set_shown(plate_of(*MM_txt_chrs_new), fresh != 0);
  if (fresh == 0 && MM_txt_chrs_open) MM_txt_chrs_open->set_text(std::to_string(owned) + "/" + std::to_string(listed));
  if (fresh != 0 && MM_txt_chrs_new) MM_txt_chrs_new->set_text(std::string("+").append(std::to_string(fresh)));

  set_shown(MM_daily, pl.daily_open);
  set_shown(MM_daily_close, !pl.daily_open);
  if (MM_daily_focus) MM_daily_focus->object()->set_active(false);
  // The daily check joins with the daily challenge.

  // The end of the third episode is told once per installation.
  eng::KvStore* store = world().store();
  const Episode* finale = game->episode(kFinaleEpisode);
  // The presence of the key is what counts, not its value, so storing 0 below is enough to keep
  // the message from coming back.
  if (finale && finale->cur_lvl > kFinaleLastLevel && store && !store->has(kFinaleMessage)) {
    show_group("ep3_fin_msg");
    store->set_int(kFinaleMessage, 0);
  }
}

void nui::report_coins_stat() {
  if (!G::GAME || !G::PL) return;
  const Slot slot = slot_of(G::GAME->main_lvlname());
  // A level that stands in no episode has no place for its numbers and is skipped.
  if (!slot.episode) return;
  slot.episode->coin_opened[slot.index] = G::PL->saved_lvl_coins;
  slot.episode->coin_max[slot.index] = G::PL->total_lvl_coins;
}

void nui::report_level_stat() {
  if (!G::GAME || !G::PL) return;
  const player& pl = *G::PL;
  const std::string name = G::GAME->main_lvlname();
  if (const Slot slot = slot_of(name); slot.episode) {
    Episode& e = *slot.episode;
    const size_t i = slot.index;
    e.coin_max[i] = pl.total_lvl_coins;
    e.victim_max[i] = pl.total_lvl_victims;
    e.coin_opened[i] = pl.saved_lvl_coins;
    // Victims keep the best run: 5 rescued earlier and 3 now stays 5. The coin count above is
    // instead replaced by the player's present value.
    e.victim_opened[i] = std::max(e.victim_opened[i], pl.saved_lvl_victims);
  }
  // Progress is looked up in the episode the player has selected, apart from slot_of, which takes
  // the first episode that holds the name.
  if (Episode* e = current_episode()) {
    int m = levels_before(pl.cur_levels_group);
    for (const std::string& level : e->levels) {
      if (level.empty()) continue;
      // Counted as in set_levels_group, empty slots skipped, so m is the number printed on the
      // button. With cur_lvl at 5, finishing level 5 makes it 6, while a replay of level 3 changes
      // nothing.
      ++m;
      if (level != name) continue;
      // Only the newest level moves the episode on; replays leave it.
      if (m == e->cur_lvl) ++e->cur_lvl;
      break;
    }
  }
  // Saves after both updates, so the statistics and the new cur_lvl go out together.
  if (G::SL) G::SL->save_progress();
}

void nui::update_level_statistic() {
  if (!G::PL) return;
  const player& pl = *G::PL;
  for (const auto* text : {&result_victims, &result_victims2})
    show_count_on_plate(*text, pl.saved_lvl_victims, pl.total_lvl_victims);
  for (const auto* text : {&result_coins, &result_coins2})
    show_count_on_plate(*text, pl.saved_lvl_coins, pl.total_lvl_coins);
}

void nui::start_game_level() {
  eng::ScrollView* swipe = game_level.swiper_scrool_rect.get();
  // Swiping is the default and is switched on first, so a level started after a D-pad level gets
  // it back; the D-pad branch turns it off again below.
  if (swipe) swipe->set_enabled(true);
  if (!G::PL || !G::PL->enable_dpad) {
    set_shown(game_level.D_pad, false);
    return;
  }
  set_shown(game_level.swiper, false);
  if (swipe) swipe->set_enabled(false);
}

void nui::EV_open_lab(events& ev) {
  if (G::NUI) G::NUI->show_group("laboratory");
  // Runs whether or not the menu exists, so the event sequence does not wait on it.
  ev.next_EV();
}

}  // namespace grimstep

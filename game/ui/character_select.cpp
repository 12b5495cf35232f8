/*
 * Runs the character carousel, where characters are browsed, bought and chosen, and the coin
 * screen that opens when the balance is too low. cur_shown is the shared state: it indexes
 * G::GAME->CHARS, stepping changes it, and repainting, buying and choosing all read it.
 * start_select_hero sets it from the hero in use, except on the way back from a screen opened over
 * the carousel. A change of character only moves the portrait aside; update_select_hero has to run
 * each frame to slide it home. Purchases and choices change G::PL and the character, then go to
 * the store through G::SL.
 */
#include "game/ui/character_select.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// Where the portrait rests, and how far to the side a change starts it.
constexpr eng::Vec3 kPortraitHome{0, 0, 0};
constexpr eng::Vec3 kPortraitStart{0, 0, -3};
// Multiplied by the step of a change: +1 starts the portrait 30 units to one side, -1 as far to
// the other.
constexpr float kPortraitSlide = 30;
constexpr float kPortraitSpeed = 25;
constexpr int kStatIcons = 3;
// The celebration of a purchase.
constexpr int kSuccessParticles = 75;
constexpr float kSuccessHeight = 24.29f;

// Gives nullptr without a game manager, so callers test the result before using it.
G::_chars* shown_character(int index) { return G::GAME ? G::GAME->character(index) : nullptr; }

int balance() { return G::PL ? G::PL->balance() : 0; }

std::string lower(std::string s) {
  // tolower is undefined for negative values, and plain char may be negative for non-ASCII bytes,
  // hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void show_first(const std::vector<eng::Ref<eng::Object>>& icons, int count) {
  // Handles at most three icons. A count of 2 shows two and hides the third; 0 hides all, and
  // anything above 3 looks the same as 3.
  for (int k = 0; k < kStatIcons && k < static_cast<int>(icons.size()); ++k)
    set_shown(icons[static_cast<size_t>(k)], k < count);
}

// The screens opened over the carousel, from which it comes back as it was.
bool is_overlay_of_the_carousel(const std::string& group) {
  return group == "add_coin_screen" || group == "select_hero_help";
}

}  // namespace

void character_select::reflect(eng::Reflector<character_select>& r) {
  r.field("cur_shown", &character_select::cur_shown)
      .field("HERO", &character_select::HERO)
      .field("hero_name", &character_select::hero_name)
      .field("daily", &character_select::daily)
      .field("in_coin_cost", &character_select::in_coin_cost)
      .field("coin_you_have", &character_select::coin_you_have)
      .field("purchased", &character_select::purchased)
      .field("not_purchased", &character_select::not_purchased)
      .field("chosen", &character_select::chosen)
      .field("i_life", &character_select::i_life)
      .field("i_gun", &character_select::i_gun)
      .field("i_grenade", &character_select::i_grenade)
      .field("i_jet", &character_select::i_jet)
      .field("power_up", &character_select::power_up)
      .field("daily_line", &character_select::daily_line)
      .field("daily_close", &character_select::daily_close)
      .field("daily_help_focus", &character_select::daily_help_focus)
      .field("NEW", &character_select::NEW)
      .field("coin_screen_coin_count", &character_select::coin_screen_coin_count)
      .field("coin_screen_add_coin_btn", &character_select::coin_screen_add_coin_btn)
      .field("coin_screen_needed", &character_select::coin_screen_needed)
      .method("start_select_hero", &character_select::start_select_hero)
      .method("close_select_hero", &character_select::close_select_hero)
      .method("update_select_hero", &character_select::update_select_hero)
      .method("select_hero_change", &character_select::select_hero_change)
      .method("repaint_select_hero", &character_select::repaint_select_hero)
      .method("try_to_buy_for_coins", &character_select::try_to_buy_for_coins)
      .method("set_select_hero", &character_select::set_select_hero)
      .method("save_chars_NEW_status", &character_select::save_chars_NEW_status)
      .method("print_coins_count", &character_select::print_coins_count)
      .method("start_coin_screen", &character_select::start_coin_screen)
      .method("update_coin_screen", &character_select::update_coin_screen);
}

// ---- the carousel

void character_select::start_select_hero() {
  // The group shown before tells a fresh opening from a return. After main menu, carousel, coin
  // screen and back, opened_from still names the main menu and cur_shown the character being
  // looked at.
  const std::string came_from = G::NUI ? G::NUI->last_group : "";
  if (!is_overlay_of_the_carousel(came_from)) {
    opened_from = came_from;
    if (G::PL) cur_shown = G::PL->cur_hero;
  }
  if (HERO) HERO->object()->set_local_position(kPortraitStart);
  repaint_select_hero();
  const bool daily = G::PL && G::PL->daily_open;
  set_shown(daily_line, daily);
  set_shown(daily_close, !daily);
  set_shown(daily_help_focus, false);
  signals().character_select_opened.emit();
}

void character_select::close_select_hero() {
  if (G::NUI) G::NUI->show_group(opened_from.empty() ? "main_menu" : opened_from);
}

void character_select::update_select_hero() {
  eng::Image* portrait = HERO.get();
  if (!portrait) return;
  eng::Object& o = *portrait->object();
  // Covers a share of the remaining way each frame: at 0.016 s the share is 0.4, so an offset of
  // 30 shrinks to 18, then 10.8. From 0.04 s up it is capped at 1, which lands exactly home
  // instead of overshooting. The unscaled time keeps the slide independent of the game's time
  // scale.
  const float t = std::min(1.0f, kPortraitSpeed * world().time().unscaled_delta);
  o.set_local_position(o.local_position() + (kPortraitHome - o.local_position()) * t);
}

void character_select::select_hero_change(int to) {
  if (HERO)
    HERO->object()->set_local_position(
        {kPortraitSlide * static_cast<float>(to), 0, kPortraitStart.z});
  const int count = G::GAME ? static_cast<int>(G::GAME->CHARS.size()) : 0;
  // Steps over characters that are not in the store, wrapping at both ends. The limit of count - 1
  // steps visits every other character once and ends the loop even if none qualifies; with no
  // characters it does not run at all.
  for (int tries = 0; tries < count - 1; ++tries) {
    cur_shown += to;
    if (cur_shown < 0) cur_shown = count - 1;
    if (cur_shown > count - 1) cur_shown = 0;
    if (G::GAME->CHARS[static_cast<size_t>(cur_shown)].enable_in_store) break;
  }
  repaint_select_hero();
}

void character_select::repaint_select_hero() {
  G::_chars* c = shown_character(cur_shown);
  if (!c) return;
  // Counts only store characters before this one: if the second of three is not in the store, the
  // third shows place 2.
  int place = 1;
  for (int i = 0; i < cur_shown; ++i)
    place += G::GAME->CHARS[static_cast<size_t>(i)].enable_in_store ? 1 : 0;
  // The place in small letters on a line of its own, the name below it.
  set_text(hero_name, "<size=17>" + std::to_string(place) + "/" +
                          std::to_string(G::GAME->real_CHARS_Length) + "</size>\n" +
                          localized(lower(c->name)));
  if (HERO) HERO->set_sprite(c->skin);
  show_first(i_life, c->max_health);
  show_first(i_gun, c->max_shotgun);
  show_first(i_grenade, c->max_grenade);
  show_first(i_jet, c->max_jetpack);
  set_shown(power_up, c->infinity_shotgun_powerUP);
  set_shown(NEW, c->NEW);
  // Seen once: the badge goes when the carousel closes.
  if (c->NEW) c->NEW2 = false;
  set_text(in_coin_cost, std::to_string(c->cost));
  set_text(coin_you_have, std::to_string(balance()));
  // Exactly one of the three marks below is shown: chosen for the hero in use, purchased for
  // another open one, not_purchased for a closed one.
  const bool in_use = c->opened && G::PL && G::PL->cur_hero == cur_shown;
  set_shown(purchased, c->opened && !in_use);
  set_shown(chosen, in_use);
  set_shown(not_purchased, !c->opened);
}

void character_select::try_to_buy_for_coins() {
  G::_chars* c = shown_character(cur_shown);
  if (!c || !G::PL) return;
  // A balance equal to the cost is enough; only a smaller one leads to the coin screen, with
  // nothing changed.
  if (balance() < c->cost) {
    if (G::NUI) G::NUI->show_group("add_coin_screen");
    return;
  }
  // Emitted before the character opens and the coins go, so listeners that run now still see the
  // state before the purchase.
  signals().character_bought.emit(c->name);
  c->opened = true;
  // cod puts the reduced balance back into the offset form that coins is kept in.
  G::PL->coins = G::cod(balance() - c->cost);
  // Coins are stored by save_progress and ownership by save_skins, so the two must share one
  // transaction or a crash could keep one without the other.
  if (G::SL)
    G::SL->save_as_one([] {
      G::SL->save_progress();
      G::SL->save_skins();
    });
  // Comes after the purchase is stored and saves the characters again, this time with the new
  // cur_hero. The repaint has to follow, or the mark for the hero in use would not appear.
  set_select_hero();
  repaint_select_hero();
  if (G::GAME) {
    const eng::Vec3 above = G::CamRoot ? G::CamRoot->position() : eng::Vec3{};
    G::GAME->add_effect("success", {above.x, kSuccessHeight, above.z}, kSuccessParticles);
    G::GAME->play_sound("open_new_stuff", false, false);
  }
  if (G::NUI && G::NUI->post.glow) G::NUI->post.glow->object()->set_active(true);
}

void character_select::set_select_hero() {
  if (!G::PL) return;
  G::PL->cur_hero = cur_shown;
  // save_skins is the save that writes cur_hero.
  if (G::SL) G::SL->save_skins();
}

void character_select::save_chars_NEW_status() {
  if (!G::GAME) return;
  // Repainting clears NEW2 and leaves NEW alone, so the badge stays visible during the visit. Here
  // a viewed character goes from NEW true to false, while one not viewed has both flags true and
  // stays new.
  for (G::_chars& c : G::GAME->CHARS) c.NEW = c.NEW2;
  if (G::SL) G::SL->save_skins();
}

// ---- coins

void character_select::print_coins_count(eng::Object* text_object) {
  if (auto* text = text_object ? text_object->get_component<eng::Text>() : nullptr)
    text->set_text(std::to_string(balance()));
}

void character_select::start_coin_screen() {
  const std::string came_from = G::NUI ? G::NUI->last_group : "";
  // The price depends on the screen the player came from: the shown character's cost or the help
  // point's price. From elsewhere it stays 0, which hides the plate.
  int price = 0;
  if (const G::_chars* c = shown_character(cur_shown); c && came_from == "select_hero")
    price = c->cost;
  else if (G::PL && came_from == "helppoint_shop")
    price = G::PL->helppoint_price();
  if (coin_screen_needed) {
    set_shown(plate_of(*coin_screen_needed), price > 0);
    coin_screen_needed->set_text(localized("coins_needed") + " " + std::to_string(price));
  }
  update_coin_screen();
}

void character_select::update_coin_screen() {
  set_text(coin_screen_coin_count, std::to_string(balance()));
}

// Prepares a material for each character's skin under the same name that repaint_select_hero later
// gives to the portrait.
void character_select::build() {
  if (!G::GAME) return;
  eng::MaterialLibrary& materials = world().materials();
  for (const G::_chars& c : G::GAME->CHARS) {
    if (c.skin.empty()) continue;
    eng::Material& skin = materials.get_or_create(c.skin);
    // Fills in the texture only where none is set, so a material that already has one keeps it.
    if (skin.main_texture.empty()) skin.main_texture = c.skin;
    show_portrait_frame(skin);
  }
}

}  // namespace grimstep

// The character select and the coin screen.

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/fx/sprite_sheet.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// Where the portrait rests, and how far to the side a change starts it.
constexpr eng::Vec3 kPortraitHome{0, 0, 0};
constexpr eng::Vec3 kPortraitStart{0, 0, -3};
constexpr float kPortraitSlide = 30;
constexpr float kPortraitSpeed = 25;
constexpr int kStatIcons = 3;
// The celebration of a purchase.
constexpr int kSuccessParticles = 75;
constexpr float kSuccessHeight = 24.29f;

G::_chars* shown_character(int index) { return G::GAME ? G::GAME->character(index) : nullptr; }

int balance() { return G::PL ? G::PL->balance() : 0; }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for letters outside ASCII.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A count of 2 lights the first two icons and hides the third. Counts above the number of icons
// light them all, and a shorter list is simply used up.
void show_first(const std::vector<eng::Ref<eng::Object>>& icons, int count) {
  for (int k = 0; k < kStatIcons && k < static_cast<int>(icons.size()); ++k)
    set_shown(icons[static_cast<size_t>(k)], k < count);
}

}  // namespace

void nui::_select_hero::reflect(eng::Reflector<_select_hero>& r) {
  r.field("cur_shown", &_select_hero::cur_shown)
      .field("HERO", &_select_hero::HERO)
      .field("name", &_select_hero::name)
      .field("daily", &_select_hero::daily)
      .field("in_coin_cost", &_select_hero::in_coin_cost)
      .field("coin_you_have", &_select_hero::coin_you_have)
      .field("purchased", &_select_hero::purchased)
      .field("not_purchased", &_select_hero::not_purchased)
      .field("i_life", &_select_hero::i_life)
      .field("i_gun", &_select_hero::i_gun)
      .field("i_grenade", &_select_hero::i_grenade)
      .field("i_jet", &_select_hero::i_jet)
      .field("power_up", &_select_hero::power_up)
      .field("daily_line", &_select_hero::daily_line)
      .field("daily_close", &_select_hero::daily_close)
      .field("daily_help_focus", &_select_hero::daily_help_focus)
      .field("NEW", &_select_hero::NEW);
}

void nui::_other_elements::reflect(eng::Reflector<_other_elements>& r) {
  r.field("coin_screen_coin_count", &_other_elements::coin_screen_coin_count)
      .field("coin_screen_add_coin_btn", &_other_elements::coin_screen_add_coin_btn);
}

void nui::reflect_shop(eng::Reflector<nui>& r) {
  r.field("NUI_select_hero", &nui::NUI_select_hero)
      .field("otherEL", &nui::otherEL)
      .method("start_select_hero", &nui::start_select_hero)
      .method("update_select_hero", &nui::update_select_hero)
      .method("select_hero_change", &nui::select_hero_change)
      .method("repaint_select_hero", &nui::repaint_select_hero)
      .method("try_to_buy_for_coins", &nui::try_to_buy_for_coins)
      .method("set_select_hero", &nui::set_select_hero)
      .method("save_chars_NEW_status", &nui::save_chars_NEW_status)
      .method("print_coins_count", &nui::print_coins_count)
      .method("update_coin_screen", &nui::update_coin_screen);
}

// ---- the carousel

void nui::start_select_hero() {
  _select_hero& s = NUI_select_hero;
  // Coming back from the coin screen or the help keeps the character the player was looking at;
  // any other way in starts from the current hero. The index must be settled before the repaint
  // below.
  if (last_group != "add_coin_screen" && last_group != "select_hero_help" && G::PL) s.cur_shown = G::PL->cur_hero;
  if (s.HERO) s.HERO->object()->set_local_position(kPortraitStart);
  repaint_select_hero();
  // The daily ability strip and its one-time hint join with the daily challenge.
  const bool daily = G::PL && G::PL->daily_open;
  set_shown(s.daily_line, daily);
  set_shown(s.daily_close, !daily);
  set_shown(s.daily_help_focus, false);
}

void nui::update_select_hero() {
  eng::Image* portrait = NUI_select_hero.HERO.get();
  if (!portrait) return;
  eng::Object& o = *portrait->object();
  // Moves the portrait by a share of the distance left. A frame of 0.02 seconds gives 0.5, so a
  // depth of -3 becomes -1.5; the cap at 1 makes frames longer than 0.04 seconds land on the
  // target instead of passing it. Unscaled time keeps it moving when game time is slowed or
  // stopped.
  const float t = std::min(1.0f, kPortraitSpeed * world().time().unscaled_delta);
  o.set_local_position(o.local_position() + (kPortraitHome - o.local_position()) * t);
}

void nui::select_hero_change(int to) {
  _select_hero& s = NUI_select_hero;
  // The sign of `to` picks the side: 1 starts the portrait at x 30 and -1 at x -30, and
  // update_select_hero then draws it in.
  if (s.HERO) s.HERO->object()->set_local_position({kPortraitSlide * static_cast<float>(to), 0, kPortraitStart.z});
  const int count = G::GAME ? static_cast<int>(G::GAME->CHARS.size()) : 0;
  // The limit ends the search when no other character is in the store. With an empty list or a
  // single character the loop does not run and the index stays.
  for (int tries = 0; tries < count - 1; ++tries) {
    s.cur_shown += to;
    // Wraps at both ends: of five characters, one step on from index 4 gives 0 and one step back
    // from 0 gives 4.
    if (s.cur_shown < 0) s.cur_shown = count - 1;
    if (s.cur_shown > count - 1) s.cur_shown = 0;
    if (G::GAME->CHARS[static_cast<size_t>(s.cur_shown)].enable_in_store) break;
  }
  repaint_select_hero();
}

void nui::repaint_select_hero() {
  _select_hero& s = NUI_select_hero;
  G::_chars* c = shown_character(s.cur_shown);
  if (!c) return;
  int place = 1;
  // The place skips characters that are not in the store. If the first is listed and the second is
  // not, the third has index 2 but place 2.
  for (int i = 0; i < s.cur_shown; ++i) place += G::GAME->CHARS[static_cast<size_t>(i)].enable_in_store ? 1 : 0;
  // Our texts have no size markup: the place stands on a line of its own.
  set_text(s.name, std::to_string(place) + "/" + std::to_string(G::GAME->real_CHARS_Length) + "\n" +
                       localized(lower(c->name)));
  if (s.HERO) s.HERO->set_sprite(c->skin);
  show_first(s.i_life, c->max_health);
  show_first(s.i_gun, c->max_shotgun);
  show_first(s.i_grenade, c->max_grenade);
  show_first(s.i_jet, c->max_jetpack);
  set_shown(s.power_up, c->infinity_shotgun_powerUP);
  // The badge still shows on this visit, because NEW itself is not touched here;
  // save_chars_NEW_status later copies NEW2 over it.
  set_shown(s.NEW, c->NEW);
  // Seen once: the badge goes when the carousel closes.
  if (c->NEW) c->NEW2 = false;
  set_text(s.in_coin_cost, std::to_string(c->cost));
  set_text(s.coin_you_have, std::to_string(balance()));
  set_shown(s.purchased, c->opened);
  set_shown(s.not_purchased, !c->opened);
}

void nui::try_to_buy_for_coins() {
  G::_chars* c = shown_character(NUI_select_hero.cur_shown);
  if (!c || !G::PL) return;
  // A price equal to the balance passes, leaving 0 coins. A short balance opens the coin screen
  // and changes nothing.
  if (balance() < c->cost) {
    show_group("add_coin_screen");
    return;
  }
  c->opened = true;
  // The new amount passes through G::cod before it is stored, and is read back through balance();
  // a plain number must not be assigned here.
  G::PL->coins = G::cod(balance() - c->cost);
  if (G::SL) {
    // Both saves follow the unlock and the payment, so neither is written without the other being
    // set.
    G::SL->save_progress();
    G::SL->save_skins();
  }
  // The bought character becomes the current hero at once, and the repaint after it picks up the
  // purchased mark and the lower balance.
  set_select_hero();
  repaint_select_hero();
  if (G::GAME) {
    // The effect is centred on the camera root in x and z at a fixed height; without a camera root
    // it falls back to a default vector.
    const eng::Vec3 above = G::CamRoot ? G::CamRoot->position() : eng::Vec3{};
    G::GAME->add_effect("success", {above.x, kSuccessHeight, above.z}, kSuccessParticles);
    G::GAME->play_sound("open_new_stuff", false, false);
  }
  if (post.glow) post.glow->object()->set_active(true);
}

void nui::set_select_hero() {
  if (!G::PL) return;
  G::PL->cur_hero = NUI_select_hero.cur_shown;
  if (G::SL) G::SL->save_skins();
}

void nui::save_chars_NEW_status() {
  if (!G::GAME) return;
  // Characters viewed in the carousel had NEW2 cleared by repaint_select_hero and lose their badge
  // here; the others take whatever their NEW2 holds.
  for (G::_chars& c : G::GAME->CHARS) c.NEW = c.NEW2;
  if (G::SL) G::SL->save_skins();
}

// ---- coins

void nui::print_coins_count(eng::Object* TXT) {
  if (auto* text = TXT ? TXT->get_component<eng::Text>() : nullptr) text->set_text(std::to_string(balance()));
}

void nui::update_coin_screen() { set_text(otherEL.coin_screen_coin_count, std::to_string(balance())); }

void nui::dress_character_skins() {
  if (!G::GAME) return;
  eng::MaterialLibrary& materials = world().materials();
  for (const G::_chars& c : G::GAME->CHARS) {
    if (c.skin.empty()) continue;
    eng::Material& skin = materials.get_or_create(c.skin);
    // The texture is filled in where none is set, so a material that already has one keeps it. The
    // portrait frame is applied in either case.
    if (skin.main_texture.empty()) skin.main_texture = c.skin;
    show_portrait_frame(skin);
  }
}

}  // namespace grimstep

// The in-level HUD and the result screens around a level: lives, items,
// pause, death, finish, checkpoint and hint shops, letterbox.

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/fx/sprite_sheet.h"
#include "game/progress/player.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

constexpr size_t kLifeIcons = 3;
// The offer shows one of these cells of the character's sheet.
constexpr float kSheetCell = 0.25f;
// Texture offsets of nine cells in the sheet's four by four grid: four at offset 0 of the second
// axis, two at 0.5 and three at 0.75. With a scale of kSheetCell each offset frames exactly one
// cell.
constexpr std::array<eng::Vec2, 9> kOfferCells = {{{0, 0},
                                                   {0.25f, 0},
                                                   {0.5f, 0},
                                                   {0.75f, 0},
                                                   {0, 0.5f},
                                                   {0.5f, 0.5f},
                                                   {0, 0.75f},
                                                   {0.25f, 0.75f},
                                                   {0.5f, 0.75f}}};
// The two layouts of the finish screen with an offer, and the one without.
constexpr eng::Vec3 kMainBlockAbove{0, 160.69f, 0};
constexpr eng::Vec3 kOfferBelow{0, -92.63f, 0};
constexpr eng::Vec3 kMainBlockHome{0, 0, 0};
constexpr eng::Vec3 kOfferBeside{0, 14.5f, 0};
// The first episode makes no offer before its fourth level.
constexpr int kFirstOfferLevel = 4;
constexpr eng::Vec3 kHeroPortraitScale{1, 1, 1};
constexpr eng::Vec3 kTrailPortraitScale{1.5f, 1.5f, 1};

constexpr eng::Color kLifeLeft{1, 1, 1, 1};
constexpr eng::Color kLifeLost{0, 0, 0, 1};

// Searching goes on from the place of the cut, so repeats right behind it go too: A_ROAD_ROAD
// becomes A. An empty part would be found at the same place for ever, so callers must pass some
// text.
void remove_all(std::string& s, const std::string& part) {
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at)) s.erase(at, part.size());
}

// The picture sheet a character's skin draws from.
std::string sheet_of(const std::string& skin) {
  const eng::Material* m = G::GAME ? G::GAME->world().materials().get(skin) : nullptr;
  return m && !m->main_texture.empty() ? m->main_texture : skin;
}

// Whether this finish may offer a character: not when coming back from the
// character select, only on every other level slot, and not early in the
// first episode (cur_lvl has already moved past the finished level).
bool finish_may_offer(const std::string& last_group) {
  if (last_group == "select_hero" || !G::GAME || !G::PL) return false;
  const G& game = *G::GAME;
  // An odd lvl_N ends here, so 3 makes no offer while 2 and 4 go on to the next test.
  if (game.level.lvl_N % 2 != 0) return false;
  const G::_levels_group* first = G::PL->cur_levels_group == 0 ? game.episode(0) : nullptr;
  // The lower limit binds just the first episode: cur_lvl 3 refuses an offer, 4 allows it. In a
  // later episode, or when episode 0 is not found, first is null and the limit falls away.
  return !(first && first->cur_lvl < kFirstOfferLevel);
}

// Offers one of the candidates at random, in one of the two layouts.
void offer_character(nui& ui, const std::vector<size_t>& candidates) {
  ui.update_top_stat();
  eng::World& world = ui.world();
  eng::Random& random = world.random();
  // The candidates must not be empty, as their count is the upper bound of the draw. The
  // character, the sheet cell and the layout are drawn from the world's random generator in this
  // order, so another draw in between changes what a seeded game gets.
  const size_t offered = candidates[static_cast<size_t>(random.range(0, static_cast<int>(candidates.size())))];
  if (eng::Image* portrait = ui.FS_npc.get()) {
    eng::Material& m = world.materials().get_or_create(ui.FS_npc_mat);
    m.main_texture = sheet_of(G::GAME->CHARS[offered].skin);
    m.main_texture_scale = {kSheetCell, kSheetCell};
    m.main_texture_offset = kOfferCells[static_cast<size_t>(random.range(0, static_cast<int>(kOfferCells.size())))];
    portrait->set_sprite(ui.FS_npc_mat);
    // The object's name carries the index into CHARS; open_shop_from_fin_screen reads it back to
    // open the shop on this character.
    portrait->object()->set_name(std::to_string(offered));
  }
  set_shown(ui.FS_get_char, true);
  set_shown(ui.FS_statistic_middle, false);
  const bool offer_below = random.value() < 0.5f;
  if (ui.FS_main_block) ui.FS_main_block->set_local_position(offer_below ? kMainBlockAbove : kMainBlockHome);
  if (ui.FS_get_char) ui.FS_get_char->set_local_position(offer_below ? kOfferBelow : kOfferBeside);
}

}  // namespace

void nui::_checkpoint_screen::reflect(eng::Reflector<_checkpoint_screen>& r) {
  r.field("ad", &_checkpoint_screen::ad).field("coin", &_checkpoint_screen::coin).field("cost", &_checkpoint_screen::cost);
}

void nui::_helpplace_shop::reflect(eng::Reflector<_helpplace_shop>& r) {
  r.field("coin", &_helpplace_shop::coin)
      .field("cost", &_helpplace_shop::cost)
      .field("ad", &_helpplace_shop::ad)
      .field("buy", &_helpplace_shop::buy);
}

void nui::reflect_hud(eng::Reflector<nui>& r) {
  r.field("pause_lvl_txt", &nui::pause_lvl_txt)
      .field("fin_screen_lvl_name", &nui::fin_screen_lvl_name)
      .field("FS_statistic_top", &nui::FS_statistic_top)
      .field("FS_statistic_middle", &nui::FS_statistic_middle)
      .field("FS_get_char", &nui::FS_get_char)
      .field("FS_main_block", &nui::FS_main_block)
      .field("FS_npc", &nui::FS_npc)
      .field("FS_vic_stat", &nui::FS_vic_stat)
      .field("FS_coin_stat", &nui::FS_coin_stat)
      .field("FS_vic_text", &nui::FS_vic_text)
      .field("FS_coin_text", &nui::FS_coin_text)
      .field("FS_npc_mat", &nui::FS_npc_mat)
      .field("ds_npc_skin", &nui::ds_npc_skin)
      .field("ds_mat", &nui::ds_mat)
      .field("ds_mat_trail", &nui::ds_mat_trail)
      .field("ds_checkpoint", &nui::ds_checkpoint)
      .field("cinematic_planes", &nui::cinematic_planes)
      .field("cinematic_planes_float", &nui::cinematic_planes_float)
      .field("checkpoint_screen", &nui::checkpoint_screen)
      .field("helpplace_shop", &nui::helpplace_shop)
      .method("update_hero_lives", &nui::update_hero_lives)
      .method("hide_item_icons", &nui::hide_item_icons)
      .method("start_pause", &nui::start_pause)
      .method("start_dead_screen", &nui::start_dead_screen)
      .method("start_fin_screen", &nui::start_fin_screen)
      .method("update_top_stat", &nui::update_top_stat)
      .method("open_shop_from_fin_screen", &nui::open_shop_from_fin_screen)
      .method("start_checkpoint_screen", &nui::start_checkpoint_screen)
      .method("update_checkpoint_screen", &nui::update_checkpoint_screen)
      .method("start_helpplace_shop", &nui::start_helpplace_shop)
      .method("update_helpplace_shop", &nui::update_helpplace_shop)
      .method("try2buy_helpplace", &nui::try2buy_helpplace)
      .method("start_cinematic_planes", &nui::start_cinematic_planes)
      .method("update_cinematic_planes", &nui::update_cinematic_planes);
}

// Capitals come first because the removed parts are spelled in capitals, and the underscores turn
// into spaces last because those parts contain them. So night_road_2 becomes NIGHT_ROAD_2, NIGHT_2
// and then NIGHT 2. The parts go wherever they stand, not just at the end.
std::string nui::level_title(const std::string& level_name) {
  std::string title = level_name;
  std::transform(title.begin(), title.end(), title.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  remove_all(title, "_ROAD");
  remove_all(title, "_END");
  std::replace(title.begin(), title.end(), '_', ' ');
  return title;
}

// The hero gives the number of icons and its body the number of white ones: with max_life 2 and
// life 1 the first icon is white, the second black and the third hidden. Without a hero the icons
// are hidden; with a hero but no body they are shown black.
void nui::update_hero_lives() {
  const hero* h = G::GAME ? G::GAME->level.heroS.get() : nullptr;
  const obj* body = G::GAME ? G::GAME->level.heroO.get() : nullptr;
  for (size_t k = 0; k < hero_life.size() && k < kLifeIcons; ++k) {
    eng::Image* icon = hero_life[k].get();
    if (!icon) continue;
    const int life_number = static_cast<int>(k);
    const bool shown = h && life_number < h->max_life;
    icon->object()->set_active(shown);
    if (shown) icon->colour = body && life_number < body->life ? kLifeLeft : kLifeLost;
  }
}

void nui::hide_item_icons() {
  for (const auto* button : {&it_shotgun, &it_grenade, &it_jetpack})
    if (*button) (*button)->object()->set_active(false);
}

void nui::start_pause() {
  if (G::EV && !G::EV->EVS.empty()) return;
  show_group("pause");
  if (G::GAME) set_text(pause_lvl_txt, level_title(G::GAME->level.name));
}

void nui::start_dead_screen() {
  set_shown(ds_checkpoint, G::PL && G::PL->use_checkpoint);
  eng::Image* portrait = ds_npc_skin.get();
  if (!portrait || !G::GAME) return;
  const level* script = G::GAME->level.lvl.get();
  const G::_chars* c = G::PL ? G::GAME->character(G::PL->cur_hero) : nullptr;
  // The character's portrait needs a level script with hero_lvl set and a known cur_hero;
  // otherwise the ds_mat_trail picture stands in. Both branches set the scale, since the same
  // widget would keep the other's size from an earlier death.
  if (script && script->hero_lvl && c) {
    eng::Material& m = world().materials().get_or_create(ds_mat);
    m.main_texture = sheet_of(c->skin);
    show_portrait_frame(m);
    portrait->set_sprite(ds_mat);
    portrait->object()->set_local_scale(kHeroPortraitScale);
  } else {
    portrait->set_sprite(ds_mat_trail);
    portrait->object()->set_local_scale(kTrailPortraitScale);
  }
}

void nui::start_fin_screen() {
  if (!G::GAME) return;
  G& game = *G::GAME;
  // last_group tells where the player came from, so the switch to this screen has to come before
  // the call.
  const bool back_from_shop = last_group == "select_hero";
  set_text(fin_screen_lvl_name, level_title(game.level.name) + " " + localized("complete"));
  std::vector<size_t> not_owned;
  if (finish_may_offer(last_group))
    for (size_t i = 0; i < game.CHARS.size(); ++i)
      if (game.CHARS[i].enable_in_store && !game.CHARS[i].opened) not_owned.push_back(i);
  // The list is empty when no offer is allowed as well as when no character is left to sell. This
  // branch puts back the blocks that offer_character moves or switches, as the widgets keep the
  // layout of an earlier finish.
  if (not_owned.empty()) {
    set_shown(FS_statistic_top, false);
    set_shown(FS_get_char, false);
    set_shown(FS_statistic_middle, true);
    if (FS_main_block) FS_main_block->set_local_position(kMainBlockHome);
  } else {
    offer_character(*this, not_owned);
  }
  // Returning from the character select shows the same finish again, so its sound is not repeated.
  if (!back_from_shop) game.play_sound("fin_lvl", true, false);
}

// Copies the text and visibility of the result plates instead of counting again, so result_victims
// and result_coins have to be filled in first.
void nui::update_top_stat() {
  set_shown(FS_statistic_top, true);
  const auto copy_plate = [](const eng::Ref<eng::Text>& from, const eng::Ref<eng::Object>& plate,
                             const eng::Ref<eng::Text>& to) {
    const eng::Object* source_plate = from ? plate_of(*from) : nullptr;
    const bool shown = source_plate && source_plate->active_self();
    set_shown(plate, shown);
    if (shown && to) to->set_text(from->text);
    return shown;
  };
  // Two separate calls, because inside an || a shown victims plate would keep the coins from being
  // copied.
  const bool victims = copy_plate(result_victims, FS_vic_stat, FS_vic_text);
  const bool coins = copy_plate(result_coins, FS_coin_stat, FS_coin_text);
  if (!victims && !coins) set_shown(FS_statistic_top, false);
}

void nui::open_shop_from_fin_screen() {
  // The switch runs the select screen's start callbacks at once, so cur_shown is set afterwards
  // and the screen painted again; the other way round those callbacks could overwrite it.
  show_group("select_hero");
  const std::string index = FS_npc ? FS_npc->object()->name() : "";
  int shown = 0;
  const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), shown);
  // The whole name has to be a number: 12 is taken, while 12a or an empty name leaves the shop on
  // the character it opened with.
  if (error != std::errc() || end != index.data() + index.size()) return;
  NUI_select_hero.cur_shown = shown;
  repaint_select_hero();
}

void nui::start_checkpoint_screen() {
  if (G::PL) set_text(checkpoint_screen.cost, std::to_string(G::PL->checkpoint_price()));
  update_checkpoint_screen();
}

void nui::update_checkpoint_screen() {
  set_interactable(checkpoint_screen.ad, false);
  if (G::PL) set_interactable(checkpoint_screen.coin, G::PL->balance() >= G::PL->checkpoint_price());
}

void nui::start_helpplace_shop() {
  if (G::PL) set_text(helpplace_shop.cost, std::to_string(G::PL->helppoint_price()));
  update_helpplace_shop();
}

void nui::update_helpplace_shop() {
  set_interactable(helpplace_shop.ad, false);
  // coin is a text here and shows the balance; whether it covers the price is tested in
  // try2buy_helpplace.
  if (G::PL) set_text(helpplace_shop.coin, std::to_string(G::PL->balance()));
}

void nui::try2buy_helpplace() {
  if (!G::PL) return;
  player& pl = *G::PL;
  if (pl.balance() < pl.helppoint_price()) {
    show_group("add_coin_screen");
    return;
  }
  // An exact balance passes the test above. The level screen is shown before the purchase, so its
  // start callbacks run before the help point is added and paid for.
  show_group("game_level");
  pl.add_helppoint();
  pl.set_helppoint();
  pl.substract_helppoint_cost();
}

void nui::start_cinematic_planes() {
  cinematic_planes_float = 0;
  for (const auto& bar : cinematic_planes)
    if (bar) bar->colour = {0, 0, 0, 0};
}

void nui::update_cinematic_planes() {
  if (cinematic_planes_float >= kLetterboxOpacity) return;
  // min lands exactly on kLetterboxOpacity, so the test above ends the work from the next frame on
  // and the bars keep their colour.
  cinematic_planes_float =
      std::min(cinematic_planes_float + kLetterboxRise * world().time().unscaled_delta, kLetterboxOpacity);
  for (const auto& bar : cinematic_planes)
    if (bar) bar->colour = {0, 0, 0, cinematic_planes_float};
}

}  // namespace grimstep

/*
 * Fills in the death and finish screens from the state in G::GAME and G::PL. start_fin_screen
 * decides whether a character is offered: offer_character then shows one with the results copied
 * above it, else the middle row of results is used. Both ways read back which result plates are
 * active, as update_level_statistic leaves them, so the counts have to be on the plates before the
 * finish screen starts. The offered character's index travels as the name of FS_npc's object,
 * which open_shop_from_fin_screen parses again.
 */
#include "game/ui/result_screens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/level.h"
#include "game/progress/player.h"
#include "game/ui/character_select.h"
#include "game/ui/get_string.h"
#include "game/ui/level_title.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// The offer shows one of these cells of the character's sheet.
constexpr float kSheetCell = 0.25f;
// Texture offsets in steps of kSheetCell: {0.5f, 0.75f} is the third column and fourth row of a 4
// by 4 grid. No cell of the row at 0.25 is used.
constexpr std::array<eng::Vec2, 9> kOfferCells = {{{0, 0},
                                                   {0.25f, 0},
                                                   {0.5f, 0},
                                                   {0.75f, 0},
                                                   {0, 0.5f},
                                                   {0.5f, 0.5f},
                                                   {0, 0.75f},
                                                   {0.25f, 0.75f},
                                                   {0.5f, 0.75f}}};
// The first episode makes no offer before its fourth level.
constexpr int kFirstOfferLevel = 4;
constexpr eng::Vec3 kHeroPortraitScale{1, 1, 1};
constexpr eng::Vec3 kTrailPortraitScale{1.5f, 1.5f, 1};

// The picture sheet a character's skin draws from.
std::string sheet_of(const std::string& skin) {
  // The skin is looked up as a material name; without a game, such a material or a texture on it,
  // the skin's own name stands in for the sheet.
  const eng::Material* m = G::GAME ? G::GAME->world().materials().get(skin) : nullptr;
  return m && !m->main_texture.empty() ? m->main_texture : skin;
}

// Whether this finish may offer a character: not when coming back from the
// character select, only on every other level slot, and not early in the
// first episode (cur_lvl has already moved past the finished level).
bool finish_may_offer(const std::string& last_group) {
  if (last_group == "select_hero" || !G::GAME || !G::PL) return false;
  const G& game = *G::GAME;
  if (game.cur_level.lvl_N % 2 != 0) return false;
  // Only a player in group 0 is held back: a cur_lvl of 3 refuses the offer and 4 allows it. In
  // other groups `first` stays null and no lower limit applies.
  const G::_levels_group* first = G::PL->cur_levels_group == 0 ? game.episode(0) : nullptr;
  return !(first && first->cur_lvl < kFirstOfferLevel);
}

// Shows `count` + "/" + `total` on the text and its plate when `total` is
// above 0, else hides the plate.
void show_count_on_plate(const eng::Ref<eng::Text>& text, int count, int total) {
  if (!text) return;
  // With a total of 0 the text keeps its old words on the hidden plate. Whether the plate is
  // active is what the finish screen later goes by.
  set_shown(plate_of(*text), total > 0);
  if (total > 0) text->set_text(std::to_string(count) + "/" + std::to_string(total));
}

}  // namespace

void result_screens::reflect(eng::Reflector<result_screens>& r) {
  r.field("fin_screen_lvl_name", &result_screens::fin_screen_lvl_name)
      .field("result_victims", &result_screens::result_victims)
      .field("result_coins", &result_screens::result_coins)
      .field("result_victims2", &result_screens::result_victims2)
      .field("result_coins2", &result_screens::result_coins2)
      .field("FS_statistic_top", &result_screens::FS_statistic_top)
      .field("FS_statistic_middle", &result_screens::FS_statistic_middle)
      .field("FS_get_char", &result_screens::FS_get_char)
      .field("FS_next", &result_screens::FS_next)
      .field("FS_no_next", &result_screens::FS_no_next)
      .field("FS_episode_done", &result_screens::FS_episode_done)
      .field("FS_episode_next", &result_screens::FS_episode_next)
      .field("FS_npc", &result_screens::FS_npc)
      .field("FS_vic_stat", &result_screens::FS_vic_stat)
      .field("FS_coin_stat", &result_screens::FS_coin_stat)
      .field("FS_vic_text", &result_screens::FS_vic_text)
      .field("FS_coin_text", &result_screens::FS_coin_text)
      .field("FS_npc_mat", &result_screens::FS_npc_mat)
      .field("ds_npc_skin", &result_screens::ds_npc_skin)
      .field("ds_mat", &result_screens::ds_mat)
      .field("ds_mat_trail", &result_screens::ds_mat_trail)
      .field("ds_checkpoint", &result_screens::ds_checkpoint)
      .method("start_dead_screen", &result_screens::start_dead_screen)
      .method("start_fin_screen", &result_screens::start_fin_screen)
      .method("update_top_stat", &result_screens::update_top_stat)
      .method("open_shop_from_fin_screen", &result_screens::open_shop_from_fin_screen);
}

void result_screens::start_dead_screen() {
  // Done before the portrait checks, so the way on from a checkpoint is set even when there is no
  // portrait to paint.
  set_shown(ds_checkpoint, G::PL && G::PL->use_checkpoint);
  eng::Image* portrait = ds_npc_skin.get();
  if (!portrait || !G::GAME) return;
  const level* script = G::GAME->cur_level.lvl.get();
  const G::_chars* c = G::PL ? G::GAME->character(G::PL->cur_hero) : nullptr;
  // The hero's own portrait needs a level script with hero_lvl set and a known current character;
  // if one of them is missing, the trail picture is used.
  if (script && script->hero_lvl && c) {
    eng::Material& m = world().materials().get_or_create(ds_mat);
    m.main_texture = sheet_of(c->skin);
    show_portrait_frame(m);
    portrait->set_sprite(ds_mat);
    // Both branches set the scale, because the same portrait object serves the next death and
    // would otherwise keep the other branch's size.
    portrait->object()->set_local_scale(kHeroPortraitScale);
  } else {
    portrait->set_sprite(ds_mat_trail);
    portrait->object()->set_local_scale(kTrailPortraitScale);
  }
}

void result_screens::start_fin_screen() {
  if (!G::GAME) return;
  G& game = *G::GAME;
  const std::string came_from = G::NUI ? G::NUI->last_group : "";
  const bool back_from_shop = came_from == "select_hero";
  set_text(fin_screen_lvl_name, level_title(game.cur_level.name) + " " + localized("complete"));
  // Holds indexes into CHARS. It stays empty both when no offer is allowed and when there is
  // nobody left to offer, so the two cases share one branch below.
  std::vector<size_t> not_owned;
  if (finish_may_offer(came_from))
    for (size_t i = 0; i < game.CHARS.size(); ++i)
      if (game.CHARS[i].enable_in_store && !game.CHARS[i].opened) not_owned.push_back(i);
  if (not_owned.empty()) {
    // An earlier finish may have left the offer up, so both of its parts are hidden here.
    set_shown(FS_statistic_top, false);
    set_shown(FS_get_char, false);
    // Without a plate to show, the row gives its place up to the others.
    const auto plate_shown = [](const eng::Ref<eng::Text>& text) {
      const eng::Object* plate = text ? plate_of(*text) : nullptr;
      return plate && plate->active_self();
    };
    // One active plate is enough: a level with 12 victims and no coins still shows the row.
    set_shown(FS_statistic_middle, plate_shown(result_victims) || plate_shown(result_coins));
  } else {
    offer_character(not_owned);
  }
  const bool next_level = game.has_next_level();
  set_shown(FS_next, next_level);
  set_shown(FS_no_next, !next_level);
  show_episode_end();
  // Coming back from the character select starts this screen again, and the sound must not play a
  // second time for the same finish.
  if (!back_from_shop) game.play_sound("fin_lvl", true, false);
}

void result_screens::show_episode_end() {
  // Hidden first, since the paths for a level inside an episode, or in no group at all, leave
  // without touching it again.
  set_shown(FS_episode_done, false);
  // Used unchecked: start_fin_screen has already returned when there is no game.
  const G& game = *G::GAME;
  const std::string name = game.main_lvlname();
  // Empty entries and levels whose scene cannot be loaded do not count as something left to play.
  const auto playable = [&](const std::string& level) { return !level.empty() && world().can_load_scene(level); };
  for (size_t g = 0; g < game.levels_group.size(); ++g) {
    const auto& levels = game.levels_group[g].levels;
    const auto at = std::find(levels.begin(), levels.end(), name);
    if (at == levels.end()) continue;
    // The last level of its episode that there is to play.
    if (std::any_of(at + 1, levels.end(), playable)) return;
    const G::_levels_group* next = g + 1 < game.levels_group.size() ? &game.levels_group[g + 1] : nullptr;
    // The next episode counts as open when it exists, is not in development and has at least one
    // playable level. After the last group `next` is null, and the text is the one for an episode
    // that is not open.
    const bool next_open = next && !next->in_developing && std::any_of(next->levels.begin(), next->levels.end(), playable);
    set_shown(FS_episode_done, true);
    if (FS_episode_next) FS_episode_next->set_ID({next_open ? "episode_done_next_open" : "episode_done_next"});
    return;
  }
}

void result_screens::update_top_stat() {
  set_shown(FS_statistic_top, true);
  const auto copy_plate = [](const eng::Ref<eng::Text>& from, const eng::Ref<eng::Object>& plate,
                             const eng::Ref<eng::Text>& to) {
    // A hidden source plate hides its copy too, so a count with a total of 0 does not turn up
    // above the offer.
    const eng::Object* source_plate = from ? plate_of(*from) : nullptr;
    const bool shown = source_plate && source_plate->active_self();
    set_shown(plate, shown);
    if (shown && to) to->set_text(from->text);
    return shown;
  };
  const bool victims = copy_plate(result_victims, FS_vic_stat, FS_vic_text);
  const bool coins = copy_plate(result_coins, FS_coin_stat, FS_coin_text);
  // The row was shown at the start and is taken back when neither count had a plate to copy.
  if (!victims && !coins) set_shown(FS_statistic_top, false);
}

void result_screens::open_shop_from_fin_screen() {
  if (G::NUI) G::NUI->show_group("select_hero");
  const std::string index = FS_npc ? FS_npc->object()->name() : "";
  int shown = 0;
  const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), shown);
  // The whole name has to be a number: "12" selects 12, while "12a" or an empty name ends here,
  // with the character select open but its choice left alone.
  if (error != std::errc() || end != index.data() + index.size()) return;
  if (character_select* shop = character_select::instance()) {
    shop->cur_shown = shown;
    shop->repaint_select_hero();
  }
}

void result_screens::offer_character(const std::vector<size_t>& candidates) {
  update_top_stat();
  eng::Random& random = world().random();
  // The candidates must not be empty, which start_fin_screen sees to. The result is used as an
  // index, so range has to leave out its upper bound.
  const size_t offered =
      candidates[static_cast<size_t>(random.range(0, static_cast<int>(candidates.size())))];
  if (eng::Image* portrait = FS_npc.get()) {
    eng::Material& m = world().materials().get_or_create(FS_npc_mat);
    m.main_texture = sheet_of(G::GAME->CHARS[offered].skin);
    // The scale cuts the view down to one cell, and the offset below picks which one at random.
    m.main_texture_scale = {kSheetCell, kSheetCell};
    m.main_texture_offset =
        kOfferCells[static_cast<size_t>(random.range(0, static_cast<int>(kOfferCells.size())))];
    portrait->set_sprite(FS_npc_mat);
    // The name is the index into CHARS, not the place among the candidates: with candidates 2, 5
    // and 7 and a pick of 1, it is "5".
    portrait->object()->set_name(std::to_string(offered));
  }
  set_shown(FS_get_char, true);
  // The counts now stand above the offer, so the middle row makes way.
  set_shown(FS_statistic_middle, false);
}

void result_screens::update_level_statistic() {
  // Without a player the plates stay as they were.
  if (!G::PL) return;
  const player& pl = *G::PL;
  // Each count goes to two texts, and one that is not set is skipped.
  for (const auto* text : {&result_victims, &result_victims2})
    show_count_on_plate(*text, pl.saved_lvl_victims, pl.total_lvl_victims);
  for (const auto* text : {&result_coins, &result_coins2})
    show_count_on_plate(*text, pl.saved_lvl_coins, pl.total_lvl_coins);
}

}  // namespace grimstep

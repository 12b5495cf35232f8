// The in-level HUD and the result screens, on the real main scene with the
// first level loaded: lives, pause, the finish screen's offer, the
// checkpoint and hint shops, the death screen and the letterbox.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_setup.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/progress/level_statistics.h"
#include "game/progress/player.h"
#include "game/ui/character_select.h"
#include "game/ui/get_string.h"
#include "game/ui/hud.h"
#include "game/ui/level_shops.h"
#include "game/ui/level_title.h"
#include "game/ui/nui.h"
#include "game/ui/result_screens.h"

namespace grimstep {
namespace {

constexpr float kFrame = 1 / 60.f;

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.set_store(eng::KvStore::open(":memory:"));
    world.store()->set_int("start_from_first_lvl", 0);
    world.store()->set_int("daily_open", 1);
    world.store()->set_int("daily_ability_info_open", 1);
    world.store()->set_int("first_ask_control", 1);  // a returning player: no controls offer
    world.store()->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
    app::load_game(world, GRIMSTEP_DATA_DIR);
    step(30);
    G::GAME->load_level("lvl_1");
    for (int i = 0; i < 400 && !playing(); ++i) step();
    ASSERT_TRUE(playing());
    ASSERT_EQ(ui().cur_group, "game_level");
  }

  static bool playing() {
    const G& g = *G::GAME;
    return g.cur_level.lvl && g.cur_level.heroS && g.prepare_level_request == 0 && g.first_end_phase == 0 &&
           G::EV->EVS.empty();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  static nui& ui() { return *G::NUI; }
  static hud& screen() { return *hud::instance(); }
  static result_screens& results() { return *result_screens::instance(); }
  static level_shops& shops() { return *level_shops::instance(); }
  static player& pl() { return *G::PL; }
  static void set_balance(int coins) { pl().coins = G::cod(coins); }

  // A widget of a screen group, by its path of names below the group.
  static eng::Object& widget(const std::string& group, std::initializer_list<const char*> path) {
    eng::Object* o = ui().nui_groups_root->find_child(group);
    for (const char* name : path) {
      EXPECT_NE(o, nullptr) << name;
      o = o ? o->find_child(name) : nullptr;
    }
    EXPECT_NE(o, nullptr);
    return *o;
  }

  void tap(const eng::Object& target) {
    const eng::Vec2 at = target.get_component<eng::RectTransform>()->screen_rect().center();
    world.input().pointer_event(at, true);
    step();
    world.input().pointer_event(at, false);
    step();
  }

  int fin_fanfares() const {
    const auto& channels = G::GAME->audio.Asource;
    return static_cast<int>(std::count_if(channels.begin(), channels.end(), [](const auto& ch) {
      return ch && ch->is_playing() && ch->clip == "fin_lvl";
    }));
  }

  // Every character owned but `missing`, or all of them when it is -1.
  static void own_all_characters_but(int missing) {
    auto& chars = G::GAME->CHARS;
    for (size_t i = 0; i < chars.size(); ++i) chars[i].opened = static_cast<int>(i) != missing;
  }

  // A finish that may make an offer: an even slot, late enough in the first episode.
  static void finish_past_the_first_levels() {
    G::GAME->cur_level.lvl_N = 4;
    pl().cur_levels_group = 0;
    G::GAME->levels_group[0].cur_lvl = 6;
  }

  eng::World world;
};

TEST(LevelTitle, DropsTheVariantsAndSpacesTheParts) {
  const std::pair<const char*, const char*> cases[] = {
      {"lvl_3_road", "LVL 3"}, {"lvl_12_end", "LVL 12"}, {"lvl_1", "LVL 1"},
      {"lvl_2_road_end", "LVL 2"}, {"daily", "DAILY"}, {"", ""},
  };
  for (const auto& [name, title] : cases) EXPECT_EQ(level_title(name), title) << name;
}

TEST_F(HudTest, ThePauseButtonOpensThePauseScreenOnlyBetweenTurns) {
  eng::Object& pause_button = widget("game_level", {"hud", "hud_pause"});
  G::EV->add_EV("EV_pause", false);  // a turn is playing
  screen().start_pause();
  EXPECT_EQ(ui().cur_group, "game_level");
  step(30);
  ASSERT_TRUE(G::EV->EVS.empty());
  tap(pause_button);  // over the full-screen tap area, the button gets the tap
  EXPECT_EQ(ui().cur_group, "pause");
  EXPECT_EQ(screen().pause_lvl_txt->text, "LVL 1");
  tap(widget("pause", {"pause_panel", "pause_resume"}));
  EXPECT_EQ(ui().cur_group, "game_level");
}

TEST_F(HudTest, OneLifeIconPerPossibleLifeBlackForLivesLost) {
  struct Case {
    int max_life, life;
    bool shown[3];
    bool white[3];
  };
  const Case cases[] = {
      {2, 1, {true, true, false}, {true, false, false}},
      {3, 3, {true, true, true}, {true, true, true}},
      {1, 0, {true, false, false}, {false, false, false}},
  };
  hero& h = *G::GAME->cur_level.heroS;
  obj& body = *G::GAME->cur_level.heroO;
  for (const Case& c : cases) {
    h.max_life = c.max_life;
    body.life = c.life;
    step();  // the HUD's every-frame update
    for (size_t k = 0; k < 3; ++k) {
      const eng::Image& icon = *screen().hero_life[k];
      EXPECT_EQ(icon.object()->active_self(), c.shown[k]) << c.max_life << " lives, icon " << k;
      if (c.shown[k]) {
        EXPECT_EQ(icon.colour.r == 1, c.white[k]) << c.max_life << " lives, icon " << k;
      }
    }
  }
}

// The first power-up badge the player ever sees comes with a line saying
// what it counts, for a few seconds; the store remembers that it was said.
TEST_F(HudTest, ThePowerUpHintShowsOnceWithTheFirstBadgeAndIsRemembered) {
  eng::Object& hint = widget("game_level", {"hud", "power_up_hint"});
  EXPECT_FALSE(hint.active_self());
  EXPECT_FALSE(pl().power_up_hint_seen);
  hero& h = *G::GAME->cur_level.heroS;
  const auto pick_up_power = [&] {
    h.items[0].modifer = "shotgun_powerUP";
    h.set_item_modifer_count(hero_item::shotgun, 2);
  };

  pick_up_power();
  EXPECT_TRUE(hint.active_self());
  EXPECT_TRUE(pl().power_up_hint_seen);
  EXPECT_EQ(world.store()->get_int("power_up_hint_seen"), 1);
  step(static_cast<int>(hud::kPowerUpHintSeconds * 60) + 2);
  EXPECT_FALSE(hint.active_self());

  // Spent, then taken again, in this level and the next: never again.
  h.set_item_modifer_count(hero_item::shotgun, 0);
  pick_up_power();
  EXPECT_FALSE(hint.active_self());
  G::GAME->load_level("lvl_2");
  for (int i = 0; i < 400 && !(playing() && G::GAME->cur_level.name == "lvl_2"); ++i) step();
  ASSERT_EQ(G::GAME->cur_level.name, "lvl_2");
  hero& next = *G::GAME->cur_level.heroS;
  next.items[0].modifer = "shotgun_powerUP";
  next.set_item_modifer_count(hero_item::shotgun, 2);
  EXPECT_FALSE(hint.active_self());
}

// A spent item's button shows its picture as a dim shadow; stocked, it is whole.
TEST_F(HudTest, ASpentItemShowsItsPictureDimmed) {
  hero& h = *G::GAME->cur_level.heroS;
  const eng::Image& picture =
      *widget("game_level", {"hud", "it_shotgun", "it_shotgun_icon"}).get_component<eng::Image>();
  h.set_item_count(hero_item::shotgun, 0);
  const float spent = picture.colour.a;
  h.set_item_count(hero_item::shotgun, 1);
  EXPECT_LT(spent, 0.5f);
  EXPECT_EQ(picture.colour.a, 1);
}

TEST_F(HudTest, WithEveryCharacterOwnedTheFinishScreenOffersNone) {
  own_all_characters_but(-1);
  finish_past_the_first_levels();
  ui().show_group("fin_level_screen");
  EXPECT_FALSE(results().FS_get_char->active_self());
  EXPECT_FALSE(results().FS_statistic_top->active_self());
  EXPECT_TRUE(results().FS_statistic_middle->active_self());
  EXPECT_EQ(results().fin_screen_lvl_name->text, "LVL 1 complete");
  EXPECT_EQ(fin_fanfares(), 1);
}

TEST_F(HudTest, TheOfferLeadsToItsCharacterAndComingBackMakesNoNewOfferNorFanfare) {
  const int missing = 2;
  own_all_characters_but(missing);
  finish_past_the_first_levels();
  ui().show_group("fin_level_screen");
  step();  // laid out
  ASSERT_TRUE(results().FS_get_char->active_self());
  EXPECT_FALSE(results().FS_statistic_middle->active_self());
  EXPECT_EQ(results().FS_npc->object()->name(), std::to_string(missing));
  EXPECT_EQ(fin_fanfares(), 1);

  tap(widget("fin_level_screen", {"fin_panel", "fin_layout", "fin_column", "FS_get_char", "fs_offer_btn"}));
  EXPECT_EQ(ui().cur_group, "select_hero");
  EXPECT_EQ(character_select::instance()->cur_shown, missing);

  step(120);  // the fanfare is over
  ui().show_group("fin_level_screen");
  EXPECT_FALSE(results().FS_get_char->active_self());
  EXPECT_EQ(fin_fanfares(), 0);
}

// Through the offer to the character select and back, by tapping the
// buttons: its X, or "Choose" on an owned character, leads back to the
// finish screen, and "Next level" there plays the next level.
TEST_F(HudTest, BackFromTheOfferTheFinishScreenLeadsOnToTheNextLevel) {
  struct Case {
    const char* way_back;
    std::initializer_list<const char*> path;
  };
  const Case cases[] = {
      {"X", {"select_hero_panel", "back"}},
      {"Choose", {"select_hero_panel", "choose"}},
      {"X after the coin screen", {"select_hero_panel", "back"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way_back);
    own_all_characters_but(2);
    finish_past_the_first_levels();
    G::GAME->fin_level();
    ASSERT_EQ(ui().cur_group, "fin_level_screen");
    step(30);  // grown in and laid out
    const eng::Vec2 next_at =
        widget("fin_level_screen", {"fin_panel", "fin_layout", "fin_buttons", "fs_next"})
            .get_component<eng::RectTransform>()
            ->screen_rect()
            .center();
    eng::Object& offer = widget("fin_level_screen", {"fin_panel", "fin_layout", "fin_column", "FS_get_char", "fs_offer_btn"});
    const eng::Rect offer_at = offer.get_component<eng::RectTransform>()->screen_rect();
    EXPECT_FALSE(offer_at.contains(next_at)) << "a tap on Next level must not meet the offer";
    tap(offer);
    ASSERT_EQ(ui().cur_group, "select_hero");
    const std::string way_back = c.way_back;
    if (way_back == "Choose")
      tap(widget("select_hero", {"select_hero_panel", "next"}));  // on to an owned character
    if (way_back == "X after the coin screen") {
      set_balance(0);
      tap(widget("select_hero", {"select_hero_panel", "buy"}));
      ASSERT_EQ(ui().cur_group, "add_coin_screen");
      tap(widget("add_coin_screen", {"add_coin_panel", "back"}));
      ASSERT_EQ(ui().cur_group, "select_hero");
    }
    tap(widget("select_hero", c.path));
    ASSERT_EQ(ui().cur_group, "fin_level_screen");
    step(30);
    EXPECT_FALSE(results().FS_get_char->active_self());  // no second offer
    eng::Object& next = widget("fin_level_screen", {"fin_panel", "fin_layout", "fin_buttons", "fs_next"});
    EXPECT_EQ(next.get_component<eng::RectTransform>()->screen_rect().center(), next_at);
    tap(next);
    for (int i = 0; i < 400 && !(playing() && G::GAME->cur_level.name == "lvl_2"); ++i) step();
    EXPECT_EQ(G::GAME->cur_level.name, "lvl_2");
    EXPECT_EQ(ui().cur_group, "game_level");
    G::GAME->load_level("lvl_1");
    for (int i = 0; i < 400 && !(playing() && G::GAME->cur_level.name == "lvl_1"); ++i) step();
    ASSERT_TRUE(playing());
  }
}

// After the last level there is to play, the finish screen says more
// levels come soon where "Next level" stands, instead of a button that
// would quietly lead back to the main menu.
// The last level an episode holds that can be played (its later slots may
// hold levels still to come).
std::string last_made_level(const G::_levels_group& episode) {
  std::string last;
  for (const std::string& level : episode.levels)
    if (!level.empty() && level != G::_levels_group::kLevelToCome) last = level;
  return last;
}

// "Next level" goes on over the levels still to come, into the next
// episode, and only the story's last level has none.
TEST_F(HudTest, AfterTheLastLevelTheFinishScreenSaysMoreComeSoon) {
  const std::string story_end = last_made_level(G::GAME->levels_group.back());
  for (const auto& [level, has_next] : {std::pair{std::string("lvl_1"), true}, std::pair{std::string("lvl_19"), true},
                                        std::pair{last_made_level(G::GAME->levels_group[0]), true},
                                        std::pair{story_end, false}}) {
    G::GAME->cur_level.name = level;
    ui().show_group("game_level");
    ui().show_group("fin_level_screen");
    EXPECT_EQ(results().FS_next->active_self(), has_next) << level;
    EXPECT_EQ(results().FS_no_next->active_self(), !has_next) << level;
  }
  G::GAME->cur_level.name = "lvl_19";
  EXPECT_EQ(G::GAME->next_level_name(), "lvl_24");
}

// After an episode's last level the finish screen says that the episode is
// complete and what comes next: the second episode is open.
TEST_F(HudTest, AfterAnEpisodesLastLevelTheFinishScreenSaysTheEpisodeIsCompleteAndWhatComesNext) {
  const std::string last = last_made_level(G::GAME->levels_group[0]);
  for (const auto& [level, done] : {std::pair{std::string("lvl_1"), false}, std::pair{last, true}}) {
    G::GAME->cur_level.name = level;
    ui().show_group("game_level");
    ui().show_group("fin_level_screen");
    EXPECT_EQ(results().FS_episode_done->active_self(), done) << level;
  }
  const eng::Text& next = *results().FS_episode_next->object()->get_component<eng::Text>();
  EXPECT_EQ(next.text, "The next episode is open: choose it in the level select.");
}

// The finish screen's column closes up over what a level has nothing to
// count for: no empty row of plates stands between the title and the buttons.
TEST_F(HudTest, ALevelWithNothingToCountShowsNoEmptyRowOfPlates) {
  own_all_characters_but(-1);
  for (const int coins : {1, 0}) {
    pl().total_lvl_coins = coins;
    pl().saved_lvl_coins = coins;
    pl().total_lvl_victims = 0;
    ui().show_group("game_level");
    G::GAME->fin_level();
    ASSERT_EQ(ui().cur_group, "fin_level_screen");
    EXPECT_EQ(results().FS_statistic_middle->active_self(), coins > 0) << coins << " coins";
  }
}

TEST_F(HudTest, TheRatingRequestLeadsOnToTheFinishScreen) {
  G::GAME->levels_group[0].rate_ask[0] = true;
  G::GAME->fin_level();
  ASSERT_EQ(ui().cur_group, "rate_game_1");
  step(30);
  tap(widget("rate_game_1", {"rate_game_1_panel", "rate_game_1_button"}));
  EXPECT_EQ(ui().cur_group, "fin_level_screen");
  EXPECT_EQ(results().fin_screen_lvl_name->text, "LVL 1 complete");
}

TEST_F(HudTest, TheResultsAboveAnOfferAreThoseOfTheFinishedLevel) {
  own_all_characters_but(1);
  finish_past_the_first_levels();
  pl().saved_lvl_coins = 1;  // lvl_1 has one coin and one survivor, left behind here
  G::GAME->fin_level();
  ASSERT_EQ(ui().cur_group, "fin_level_screen");
  ASSERT_TRUE(results().FS_get_char->active_self());
  EXPECT_TRUE(results().FS_statistic_top->active_self());
  EXPECT_TRUE(results().FS_coin_stat->active_self());
  EXPECT_EQ(results().FS_coin_text->text, "1/1");
  EXPECT_TRUE(results().FS_vic_stat->active_self());
  EXPECT_EQ(results().FS_vic_text->text, "0/1");
}

TEST_F(HudTest, AFinishEarlyInTheFirstEpisodeOrOnAnOddSlotOffersNone) {
  own_all_characters_but(1);
  struct Case {
    int slot, episode_progress;
  };
  for (const Case c : {Case{4, 3}, Case{3, 6}}) {
    G::GAME->cur_level.lvl_N = c.slot;
    G::GAME->levels_group[0].cur_lvl = c.episode_progress;
    ui().show_group("game_level");
    ui().show_group("fin_level_screen");
    EXPECT_FALSE(results().FS_get_char->active_self()) << "slot " << c.slot;
  }
}

TEST_F(HudTest, TheCheckpointCoinButtonNeedsTheWholePriceAndBuysInOneTap) {
  const int price = pl().checkpoint_cost.at(0);
  for (int balance : {price - 1, price}) {
    set_balance(balance);
    ui().show_group("checkpoint_screen");
    step();
    EXPECT_EQ(shops().checkpoint_screen.coin->interactable, balance >= price) << balance;
    EXPECT_FALSE(shops().checkpoint_screen.ad->interactable);
    EXPECT_EQ(shops().checkpoint_screen.cost->text, std::to_string(price));
    if (balance < price) ui().show_group("game_level");
  }
  tap(*shops().checkpoint_screen.coin->object());
  EXPECT_EQ(G::decod(pl().coins), 0);
  EXPECT_TRUE(pl().use_checkpoint);
  EXPECT_EQ(pl().opened_checkpoints.size(), 1u);
  EXPECT_EQ(ui().cur_group, "game_level");
}

TEST_F(HudTest, AHintOneCoinShortOpensTheCoinScreenAndSpendsNothing) {
  const int price = pl().helppoint_cost.at(0);
  set_balance(price - 1);
  ui().show_group("helppoint_shop");
  EXPECT_EQ(shops().helpplace_shop.cost->text, std::to_string(price));
  EXPECT_EQ(shops().helpplace_shop.coin->text, std::to_string(price - 1));
  tap(*shops().helpplace_shop.buy->object());
  EXPECT_EQ(ui().cur_group, "add_coin_screen");
  EXPECT_EQ(G::decod(pl().coins), price - 1);
  EXPECT_TRUE(pl().opened_helppoints.empty());

  set_balance(price);
  ui().show_group("helppoint_shop");
  shops().try2buy_helpplace();
  EXPECT_EQ(G::decod(pl().coins), 0);
  EXPECT_EQ(pl().opened_helppoints.size(), 1u);
}

TEST_F(HudTest, TheDeathScreenOffersTheCheckpointOnlyWhenOneWasTaken) {
  for (bool taken : {false, true}) {
    pl().use_checkpoint = taken;
    ui().show_group("dead_screen");
    EXPECT_EQ(results().ds_checkpoint->active_self(), taken);
    ui().show_group("game_level");
  }
}

TEST_F(HudTest, TheDeathPortraitShowsTheHeroOrTheTrailWithoutOne) {
  ui().show_group("dead_screen");
  EXPECT_EQ(results().ds_npc_skin->sprite, results().ds_mat);
  EXPECT_EQ(results().ds_npc_skin->object()->local_scale().x, 1);
  ui().show_group("game_level");
  G::GAME->cur_level.lvl->hero_lvl = false;
  ui().show_group("dead_screen");
  EXPECT_EQ(results().ds_npc_skin->sprite, results().ds_mat_trail);
  EXPECT_EQ(results().ds_npc_skin->object()->local_scale().x, 1.5f);
}

TEST_F(HudTest, TheLetterboxDarkensToThreeQuartersInAFifthOfASecond) {
  ui().show_group("cinematic");
  EXPECT_EQ(screen().cinematic_planes[0]->colour.a, 0);
  step(12);
  EXPECT_FLOAT_EQ(screen().cinematic_planes_float, hud::kLetterboxOpacity);
  for (const auto& bar : screen().cinematic_planes) EXPECT_FLOAT_EQ(bar->colour.a, hud::kLetterboxOpacity);
}

}  // namespace
}  // namespace grimstep

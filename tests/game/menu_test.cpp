// The level select, the episodes and their progress, the character select
// and the laboratory, played on the game's own content.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../engine/scratch_dir.h"
#include "engine/material.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/progress/level_statistics.h"
#include "game/progress/player.h"
#include "game/ui/character_select.h"
#include "game/ui/get_string.h"
#include "game/ui/localization.h"
#include "game/ui/nui.h"
#include "menu_world.h"

namespace grimstep {
namespace {

using eng::test_support::ScratchDir;
using testing::MenuRun;

// Plays the menu screens on the game's own content, each test in a fresh MenuRun. The level select
// tests write progress straight into an episode, redraw with set_levels_group or open_menu, and
// read the slots back; others win levels and follow the progress into the store, the menu and the
// laboratory. The character tests keep their store in a file, so a second run can show what a
// purchase left behind. Level numbers start at 1 while slots and episodes start at 0, so lvl_6 is
// slot 5.
bool shown(const eng::Ref<eng::Object>& o) { return o && o->active_self(); }

// Where the marker is: on the button of that slot and shown.
bool marks(const eng::Ref<eng::Object>& marker, size_t k) {
  return shown(marker) && marker->parent() == MenuRun::button(k).object();
}

// GoogleTest builds the fixture anew for each test, so progress written into the episode in one
// test is not seen by the next.
class LevelSelect : public ::testing::Test {
 protected:
  MenuRun run;
};

TEST_F(LevelSelect, FirstRunOffersOnlyTheFirstLevelWithThePointingHand) {
  ASSERT_EQ(run.ui().cur_group, "main_menu");
  ASSERT_EQ(run.menu().level_UI.size(), 25u);
  EXPECT_EQ(run.number(0), "-1-");
  EXPECT_TRUE(run.button(0).interactable);
  EXPECT_TRUE(marks(run.menu().finger, 0));
  EXPECT_FALSE(shown(run.menu().copter_small));
  const size_t levels = static_cast<size_t>(playable_level_count(run.episode()));
  // The levels after the first are numbered but locked; the slots past the playable count are
  // hidden altogether.
  for (size_t k = 1; k < levels; ++k) {
    EXPECT_EQ(run.number(k), "-" + std::to_string(k + 1) + "-");
    EXPECT_FALSE(run.button(k).interactable) << k;
  }
  for (size_t k = levels; k < 25; ++k) EXPECT_FALSE(run.button(k).object()->active_self()) << k;
}

TEST_F(LevelSelect, TheNextLevelCarriesTheCopterAndTheHandOnlyEarlyOn) {
  struct Case {
    int cur_lvl;
    bool copter, finger;
  };
  // cur_lvl 2 is slot 1 and has both markers, while from 3 on the hand is gone. The first-run test
  // covers cur_lvl 1, with the hand but no copter.
  for (const Case& c : {Case{2, true, true}, Case{3, true, false}, Case{5, true, false}}) {
    run.episode().cur_lvl = c.cur_lvl;
    // The fields were changed directly, so the slots show the old state until this redraws them.
    run.menu().set_levels_group();
    const size_t next = static_cast<size_t>(c.cur_lvl - 1);
    EXPECT_EQ(marks(run.menu().copter_small, next), c.copter) << c.cur_lvl;
    EXPECT_EQ(marks(run.menu().finger, next), c.finger) << c.cur_lvl;
    EXPECT_TRUE(run.button(next).interactable);
    EXPECT_FALSE(run.button(next + 1).interactable);
  }
}

TEST_F(LevelSelect, FinishedLevelsShowWhatWasLeftBehind) {
  G::_levels_group& e = run.episode();
  // Slots 0 to 2 are finished and slot 3 is the one to play, so it has neither a finished nor an
  // unfinished mark.
  e.cur_lvl = 4;
  e.coin_max[0] = 1;
  e.coin_opened[0] = 1;  // everything
  e.coin_max[1] = 2;
  e.coin_opened[1] = 1;  // a coin missing
  e.victim_max[2] = 2;
  e.victim_opened[2] = 1;  // a victim missing
  run.menu().set_levels_group();
  // Child 0 of the unfinished mark is the coin icon and child 1 the victim icon; each shows when
  // its own kind was left behind.
  auto icon = [&](size_t k, size_t i) { return run.slot(k).not_fin->child(i)->active_self(); };
  EXPECT_TRUE(shown(run.slot(0).fin));
  EXPECT_FALSE(shown(run.slot(0).not_fin));
  EXPECT_TRUE(shown(run.slot(1).not_fin));
  EXPECT_TRUE(icon(1, 0));
  EXPECT_FALSE(icon(1, 1));
  EXPECT_TRUE(icon(2, 1));
  EXPECT_FALSE(icon(2, 0));
  EXPECT_FALSE(shown(run.slot(3).fin) || shown(run.slot(3).not_fin));  // the one to play
}

TEST_F(LevelSelect, EmptySlotsTakeNoNumberAndNullSlotsNeverPlay) {
  G::_levels_group& e = run.episode();
  // Slot 1 stays empty and is passed over in the numbering, while the "null" slot does take a
  // number. Slots 0, 2 and 3 therefore become levels 1, 2 and 3.
  e.levels = {};
  e.levels[0] = "lvl_1";
  e.levels[2] = "null";
  e.levels[3] = "lvl_2";
  // The game's own victim blocks are cleared, as they belong to the levels just replaced and could
  // lock a slot here.
  e.victim_block = {};
  // Progress counts numbered slots, so level 3 is slot 3 and not slot 2.
  e.cur_lvl = 3;
  run.menu().set_levels_group();
  EXPECT_FALSE(run.button(1).object()->active_self());
  EXPECT_EQ(run.number(2), "-2-");
  EXPECT_FALSE(run.button(2).interactable);
  EXPECT_EQ(run.number(3), "-3-");
  EXPECT_TRUE(run.button(3).interactable);
  EXPECT_TRUE(marks(run.menu().copter_small, 3));
}

// Each later episode numbers on from the one before; the slots of levels
// still to come show their numbers but never play, and the episode's first
// made level is open at its own number from the start.
TEST_F(LevelSelect, LaterEpisodesNumberOnAndOpenTheirFirstMadeLevel) {
  EXPECT_FALSE(run.menu().prev_levels_group->interactable);
  struct Case {
    int episode;
    const char* title;
    const char* first_number;
    size_t made;
    const char* made_number;
    bool more_episodes;
  };
  // Nineteen slots come before the first made one, so its number is the episode's first plus 19:
  // 26 + 19 = 45 and 47 + 19 = 66.
  for (const Case& c : {Case{1, "Episode 2", "-26-", 19, "-45-", true}, Case{2, "Episode 3", "-47-", 19, "-66-", false}}) {
    run.menu().next_levels_group->click();
    ASSERT_EQ(run.pl().cur_levels_group, c.episode);
    EXPECT_EQ(run.menu().level_lable->text, c.title);
    EXPECT_FALSE(shown(run.menu().in_developing)) << c.title;
    EXPECT_EQ(run.number(0), c.first_number);
    for (size_t k = 0; k < c.made; ++k) EXPECT_FALSE(run.button(k).interactable) << c.title << " slot " << k;
    EXPECT_EQ(run.number(c.made), c.made_number);
    EXPECT_TRUE(run.button(c.made).interactable) << c.title;
    // The arrow to the next episode goes dead on the last one, as the arrow back does on the
    // first.
    EXPECT_EQ(run.menu().next_levels_group->interactable, c.more_episodes) << c.title;
    EXPECT_TRUE(run.menu().prev_levels_group->interactable);
  }
  run.menu().prev_levels_group->click();
  run.menu().prev_levels_group->click();
  EXPECT_EQ(run.pl().cur_levels_group, 0);
  EXPECT_EQ(run.number(0), "-1-");
}

// Winning the level before a gap of levels still to come opens the level
// after the gap, at its own number.
TEST_F(LevelSelect, WinningTheLevelBeforeAGapOpensTheLevelAfterIt) {
  // Level 19 is slot 18, the last one before the gap.
  run.episode().cur_lvl = 19;
  run.open_menu();
  run.button(18).click();
  run.settle();
  ASSERT_EQ(run.game().cur_level.name, "lvl_19");
  // Called directly, so the level counts as won without being played.
  run.game().fin_level();
  // Levels 20 to 23 are not made yet, so progress jumps from 19 to 24, which is slot 23.
  EXPECT_EQ(run.episode().cur_lvl, 24);
  run.game().goto_main_menu();
  run.settle();
  EXPECT_FALSE(run.button(19).interactable);
  // The slots not made yet show their numbers faint; a locked level's is not.
  EXPECT_LT(run.slot(19).lableTXT->colour.a, run.slot(24).lableTXT->colour.a);
  EXPECT_EQ(run.number(23), "-24-");
  EXPECT_TRUE(run.button(23).interactable);
  EXPECT_TRUE(marks(run.menu().copter_small, 23));
}

TEST_F(LevelSelect, TheEndOfTheThirdEpisodeIsToldOnce) {
  // Makes the third episode the last one, whatever the game's content holds.
  run.game().levels_group.resize(3);
  run.episode(2).cur_lvl = 68;
  run.open_menu();
  EXPECT_EQ(run.ui().cur_group, "ep3_fin_msg");
  // The same progress is still there, so the main menu can come up now only because the message is
  // remembered as told.
  run.open_menu();
  EXPECT_EQ(run.ui().cur_group, "main_menu");
}

TEST_F(LevelSelect, WinningALevelUnlocksTheNextButton) {
  run.button(0).click();
  run.settle();
  ASSERT_EQ(run.game().cur_level.name, "lvl_1");
  ASSERT_EQ(run.ui().cur_group, "game_level");

  run.game().fin_level();
  EXPECT_EQ(run.ui().cur_group, "fin_level_screen");
  EXPECT_EQ(run.episode().cur_lvl, 2);
  // The win itself writes the progress to the store, before the player returns to the menu.
  EXPECT_EQ(run.world.store()->get_int("levels_group_0_cur_lvl"), 2);

  run.game().goto_main_menu();
  run.settle();
  ASSERT_EQ(run.ui().cur_group, "main_menu");
  EXPECT_TRUE(run.button(1).interactable);
  EXPECT_TRUE(marks(run.menu().copter_small, 1));
  EXPECT_FALSE(run.button(2).interactable);
}

TEST_F(LevelSelect, TheNextLevelButtonOfTheFinishPlaysTheFollowingLevel) {
  run.button(0).click();
  run.settle();
  run.game().fin_level();
  // Goes on from the finish screen without passing through the menu, so the next level is worked
  // out from the current one.
  run.game().load_next_level();
  run.settle();
  EXPECT_EQ(run.game().cur_level.name, "lvl_2");
  EXPECT_EQ(run.ui().cur_group, "game_level");
}

TEST_F(LevelSelect, ReplaysKeepTheProgressAndTheBestRescue) {
  // lvl_5 is behind this progress, so winning it again must not move cur_lvl.
  run.episode().cur_lvl = 6;
  run.win("lvl_5", 2);
  EXPECT_EQ(run.episode().cur_lvl, 6);  // an older level
  EXPECT_EQ(run.episode().victim_opened[4], 2);
  // A worse replay: the best count of 2 stays, and the level keeps its single saved_npc entry
  // instead of gaining a second.
  run.win("lvl_5", 1);
  EXPECT_EQ(run.episode().victim_opened[4], 2);
  ASSERT_EQ(run.pl().saved_npc.size(), 1u);
  EXPECT_EQ(run.pl().saved_npc[0].count, 2);
  // The key uses indices from 0, so lvl_5 of the first episode is LG=0, L=4.
  EXPECT_EQ(run.world.store()->get_int("victim_opened_LG=0_L=4"), 2);
}

TEST_F(LevelSelect, AVictimBlockedLevelOpensTheLaboratoryUntilEnoughAreSaved) {
  run.episode().cur_lvl = 6;
  run.open_menu();
  // The reference is kept through later open_menu calls, which update this slot in place.
  const main_menu::_level_UI& lvl_6 = run.slot(5);
  EXPECT_TRUE(shown(lvl_6.block));
  // The block's counter takes the place of the level number while the level is closed.
  EXPECT_FALSE(lvl_6.lableTXT->object()->active_self());
  EXPECT_EQ(lvl_6.block->child(1)->get_component<eng::Text>()->text, "0/2");

  run.button(5).click();
  run.settle();
  EXPECT_EQ(run.ui().cur_group, "laboratory");
  EXPECT_TRUE(run.game().cur_level.name.empty() || run.game().cur_level.name != "lvl_6");
  EXPECT_TRUE(shown(run.lab().screen_LVLblock));
  EXPECT_EQ(run.lab().lvl_block_count->text, "0/2");
  EXPECT_EQ(run.lab().lvl_block_lable->text, "lvl 6 Blocked");
  // After its flip the panel says that survivors are wanted, not that every level is open.
  const eng::Text& other_panel = *run.lab().no_targets_text->object()->get_component<eng::Text>();
  // Six seconds give the panel time to flip from the block to its other side.
  run.step(6 * 60);
  EXPECT_TRUE(shown(run.lab().screen_no_targets));
  EXPECT_EQ(other_panel.text, G::LOC->find_string("lab_rescue_more"));

  run.win("lvl_5", 1);  // one survivor is not enough
  run.open_menu();
  EXPECT_EQ(lvl_6.block->child(1)->get_component<eng::Text>()->text, "1/2");
  // A better replay replaces the earlier rescue and does not add to it: 1 and then 2 make 2, not
  // 3, which is just what lvl_6 asks for.
  run.win("lvl_5", 2);
  run.open_menu();
  EXPECT_EQ(run.menu().opened_victims->text, "2");
  EXPECT_FALSE(shown(lvl_6.block));
  run.button(5).click();
  run.settle();
  EXPECT_EQ(run.game().cur_level.name, "lvl_6");
}

TEST_F(LevelSelect, NextLevelBehindAVictimBlockGoesToTheLaboratory) {
  run.episode().cur_lvl = 6;
  // Only the name is set, with no level loaded; it is enough for load_next_level to find lvl_6,
  // which still needs two survivors.
  run.game().cur_level.name = "lvl_5";
  run.game().load_next_level();
  run.settle();
  EXPECT_EQ(run.ui().cur_group, "laboratory");
}

TEST_F(LevelSelect, TheLaboratoryShowsAtMostFortyFiguresAndFlipsOnlyWithABlock) {
  auto figures_shown = [&] {
    int n = 0;
    for (const auto& f : run.lab().victims) n += f->active_self() ? 1 : 0;
    return n;
  };
  ASSERT_EQ(run.lab().victims.size(), 40u);
  // Forty-five survivors for forty figures, so five must go without one.
  run.pl().saved_npc = {{"lvl_5", 0, 45, {}}};
  run.ui().show_group("laboratory");
  // The list was written directly, so the total has to be counted again before the laboratory
  // starts.
  calculate_saved_npc_count();
  run.lab().start_laboratory();
  EXPECT_EQ(figures_shown(), 40);
  EXPECT_TRUE(shown(run.lab().screen_no_targets));
  EXPECT_EQ(run.lab().no_targets_text->object()->get_component<eng::Text>()->text,
            G::LOC->find_string("lab_no_targets"));
  run.step(6 * 60);
  EXPECT_TRUE(shown(run.lab().screen_no_targets));
  // No level is blocked, so after the time a flip would take the panel is still at full height.
  EXPECT_FLOAT_EQ(run.lab().root->local_scale().y, 1);
  for (const auto& f : run.lab().victims) {
    // Each figure has to stand inside the box from -105 to 105 across and from -50 to 65 up.
    const eng::Vec3 p = f->local_position();
    EXPECT_LE(std::abs(p.x), 105.f);
    EXPECT_GE(p.y, -50.f);
    EXPECT_LE(p.y, 65.f);
  }
}

// ---- the character select

class CharacterSelect : public ::testing::Test {
 protected:
  // Puts the coins in place before the carousel is shown, then steps right until the character is
  // up. The index must be a listed one: the arrows skip the others, so the loop would not end.
  void open_carousel_on(int index, int coins) {
    run.pl().coins = G::cod(coins);
    run.ui().show_group("select_hero");
    while (run.shop().cur_shown != index) run.shop().select_hero_change(1);
  }

  // Members are built in this order and destroyed in reverse: the path needs the folder, the run
  // needs the path, and the run is gone before the folder is.
  ScratchDir dir;
  const std::string path = dir.path("store.sqlite");
  // The flags are stored before the run starts, so it skips the first level and the daily
  // announcement and comes up in the main menu.
  MenuRun run{[&] {
    auto store = eng::KvStore::open(path);
    store->set_int("start_from_first_lvl", 0);
    store->set_int("daily_open", 1);
    store->set_int("daily_ability_info_open", 1);
    return store;
  }()};
};

TEST_F(CharacterSelect, BuyingWithEnoughCoinsOwnsSelectsAndStoresTheCharacter) {
  const int cost = run.game().CHARS[1].cost;
  open_carousel_on(1, cost);  // exactly enough
  EXPECT_TRUE(shown(run.shop().not_purchased));
  run.shop().try_to_buy_for_coins();
  EXPECT_TRUE(run.game().CHARS[1].opened);
  EXPECT_EQ(run.pl().cur_hero, 1);
  EXPECT_EQ(G::decod(run.pl().coins), 0);
  // Bought and in use: it shows as the chosen one, with no "Choose" to press.
  EXPECT_TRUE(shown(run.shop().chosen));
  EXPECT_FALSE(shown(run.shop().purchased));
  EXPECT_EQ(run.ui().cur_group, "select_hero");

  // A second run on the same file shares no objects with the first, so whatever it shows has come
  // through the store.
  MenuRun again(eng::KvStore::open(path));
  EXPECT_TRUE(again.game().CHARS[1].opened);
  EXPECT_EQ(again.pl().cur_hero, 1);
  EXPECT_EQ(G::decod(again.pl().coins), 0);
  EXPECT_EQ(again.menu().hero_skin->sprite, again.game().CHARS[1].skin);
  again.ui().show_group("select_hero");
  EXPECT_EQ(again.shop().cur_shown, 1);
  EXPECT_TRUE(shown(again.shop().chosen));
}

TEST_F(CharacterSelect, TooFewCoinsOpenTheCoinScreenAndSpendNothing) {
  const int cost = run.game().CHARS[2].cost;
  // One coin short, the closest case that must still be refused.
  open_carousel_on(2, cost - 1);
  run.shop().try_to_buy_for_coins();
  EXPECT_EQ(run.ui().cur_group, "add_coin_screen");
  EXPECT_FALSE(run.game().CHARS[2].opened);
  EXPECT_EQ(run.pl().cur_hero, 0);
  EXPECT_EQ(G::decod(run.pl().coins), cost - 1);
  EXPECT_EQ(run.shop().coin_screen_coin_count->text, std::to_string(cost - 1));
  // It says what the character costs.
  const eng::Text& needed = *run.shop().coin_screen_needed;
  EXPECT_TRUE(needed.object()->parent()->active_self());
  EXPECT_EQ(needed.text, G::LOC->find_string("coins_needed") + " " + std::to_string(cost));
  EXPECT_FALSE(run.world.store()->get_int(run.game().CHARS[2].name));

  // Back from the coin screen the carousel still shows that character.
  run.ui().previous_group();
  EXPECT_EQ(run.ui().cur_group, "select_hero");
  EXPECT_EQ(run.shop().cur_shown, 2);
}

TEST_F(CharacterSelect, TheArrowsWrapAndSkipUnlistedCharacters) {
  const int last = static_cast<int>(run.game().CHARS.size()) - 1;
  run.game().CHARS[static_cast<size_t>(last)].enable_in_store = false;
  open_carousel_on(0, 0);
  // Left from the first character wraps to the end and passes the unlisted last one: with four
  // characters it lands on index 2, and a step right returns to 0.
  run.shop().select_hero_change(-1);
  EXPECT_EQ(run.shop().cur_shown, last - 1);
  run.shop().select_hero_change(1);
  EXPECT_EQ(run.shop().cur_shown, 0);
}

TEST_F(CharacterSelect, AListedCharacterKeepsItsBadgeUntilTheCarouselCloses) {
  ASSERT_TRUE(run.game().CHARS[1].NEW);
  // Passes from character 0 to 1 and no further, so character 2 is never on show and keeps its
  // badge.
  open_carousel_on(1, 0);
  EXPECT_TRUE(shown(run.shop().NEW));
  EXPECT_TRUE(run.game().CHARS[1].NEW);
  run.ui().show_group("main_menu");
  EXPECT_FALSE(run.game().CHARS[1].NEW);
  EXPECT_TRUE(run.game().CHARS[2].NEW);  // never shown
  // The default of 1 makes a key that was never written fail the check.
  EXPECT_EQ(run.world.store()->get_int(run.game().CHARS[1].name + "_new", 1), 0);
}

TEST_F(CharacterSelect, TheStatRowsShowTheCharactersLimits) {
  for (int i = 0; i < static_cast<int>(run.game().CHARS.size()); ++i) {
    open_carousel_on(i, 0);
    const G::_chars& c = run.game().CHARS[static_cast<size_t>(i)];
    const character_select& s = run.shop();
    // Each row has three icons, and the first `count` of them are lit: a limit of 2 shows icons 0
    // and 1 and hides icon 2.
    const std::pair<const std::vector<eng::Ref<eng::Object>>*, int> rows[] = {
        {&s.i_life, c.max_health}, {&s.i_gun, c.max_shotgun}, {&s.i_grenade, c.max_grenade}, {&s.i_jet, c.max_jetpack}};
    for (const auto& [icons, count] : rows)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(shown((*icons)[static_cast<size_t>(k)]), k < count) << c.name << " " << k;
    EXPECT_EQ(shown(s.power_up), c.infinity_shotgun_powerUP);
    // Closes the carousel, so that the next round opens it afresh.
    run.ui().show_group("main_menu");
  }
}

TEST_F(CharacterSelect, TheChosenCharacterWearsItsSkinInTheLevels) {
  open_carousel_on(3, 0);
  // Selected directly and without a purchase, as the coins are 0; this test is about the skin
  // alone.
  run.shop().set_select_hero();
  run.ui().show_group("main_menu");
  run.button(0).click();
  run.settle();
  ASSERT_TRUE(run.game().cur_level.heroS);
  // The skin is read off the hero in the loaded level, so the choice has to survive the way from
  // the menu into play.
  const eng::Material* worn = run.game().cur_level.heroS->skin->shared_material();
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->main_texture, run.game().CHARS[3].skin);
}

}  // namespace
}  // namespace grimstep

// The hero's items played through the queue: striking a tapped marker, the
// shotgun with its reload and power-up, the grenade, the jetpack and its
// landing smash, switching items, the HUD's counters, the hero's start
// stock and its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui_widgets.h"
#include "game/actors/aim.h"
#include "game/actors/hero.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"
#include "game/ui/hud.h"
#include "hero_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::EventTrace;
using testing::HeroWorld;
using testing::Mark;

// Tells whether an event of that name started at least once, whatever its place or count in the
// trace. Tests that care about order or number compare `trace.names()` as a whole instead.
bool traced(const EventTrace& trace, const std::string& name) {
  const std::vector<std::string> names = trace.names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The hero at (2, 2) on an 8 by 5 board, armed, with what the test placed
// before start() around it.
class HeroAttackTest : public HeroWorld {
 protected:
  void SetUp() override {
    make_board(8, 5);
    // The lift is zero at both ends of the flight and 1 halfway. The start and landing cells of
    // the plain flight both have z 2, so a z above 2 in mid-flight can come from this curve alone.
    game->curves.jetpack = eng::Curve::linear({{0, 0}, {0.5f, 1}, {1, 0}});
    // The hero stands on the board before the level starts, so a test can still place enemies,
    // walls and settings for `start()` to find.
    h = &armed_hero(kHero);
  }
  // Starts the level as play does: the opening checks run, which end the
  // AI's first turn and show the current item's aim.
  void start() {
    start_playing();
    game->start_level_sequence();
    // Draining the queue here leaves it empty for the test. Otherwise a check such as
    // `queue->EVS.empty()` after a tap would see the opening events.
    finish_queue();
  }
  obj& body() { return *h->OBJ; }
  // Selects an item, stocked with `count` charges.
  void take(int item, int count) {
    // The stock is written straight into the item, and `set_hero_item` comes last so that the
    // selection is made with the new count in place.
    h->items[item].enable = true;
    h->items[item].count = count;
    game->set_hero_item(item);
  }
  void power_up(int item, const char* name, int uses) {
    // Uses of the power-up are counted apart from the item's own charges: a powered shot takes
    // `modifer_count` from 2 to 1. The current item is not selected again here.
    h->items[item].modifer = name;
    h->items[item].modifer_count = uses;
  }
  // Plays frames until the attack's own event is over.
  void finish_attack() {
    // Later events of the same turn, such as a mine's blast, may still be waiting when this
    // returns, which lets a test look at the state between the attack and its aftermath. A failed
    // ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(step_until([&] { return !queue->EV_exist("EV_hero_attak"); }));
  }

  static constexpr Vec3 kHero{2, 0, 2};
  hero* h = nullptr;
};

// ---- striking through the markers

TEST_F(HeroAttackTest, ATapOnALitTargetFiresAndATapOnAPathCellDoesNothing) {
  // Two cells from the hero, so (3, 0, 2) between them is a path cell and (4, 0, 2) the target.
  obj& ene = enemy({4, 0, 2}, 3);
  start();
  ASSERT_EQ(mark(*h->items[0].AIM, 0, 1), Mark::path);
  tap_cell({3, 0, 2});
  EXPECT_EQ(game->turns_started, 0);
  EXPECT_TRUE(queue->EVS.empty());

  tap_cell({4, 0, 2});
  EXPECT_EQ(game->turns_started, 1);
  // Guards the `front()` calls below, which need a queue that is not empty. The tap has only
  // queued the attack so far; the enemy loses its life once the queue is played.
  ASSERT_FALSE(queue->EVS.empty());
  EXPECT_EQ(queue->EVS.front()->name, "EV_hero_attak");
  EXPECT_EQ(queue->EVS.front()->V, Vec3(4, 0, 2));
  finish_queue();
  EXPECT_EQ(ene.life, 2);
}

// ---- the shotgun

TEST_F(HeroAttackTest, TheShotgunReloadSkipsExactlyTheTurnOfFiring) {
  // The shells go 2, 1, 2, 2: the shot takes one, the next turn gives it back, and the turn after
  // that finds the gun full.
  obj& ene = enemy({4, 0, 2}, 3);
  start();
  game->start_hero_attak({4, 0, 2});
  finish_queue();
  EXPECT_EQ(ene.life, 2);
  // `finish_queue` has played the whole turn by now, its end included, so a reload in this turn
  // would already show as 2.
  EXPECT_EQ(h->items[0].count, 1) << "no reload in the turn of the shot";
  EXPECT_EQ(emitted("gilz"), 1u);
  EXPECT_EQ(emitted("dead_effect"), 1u);
  EXPECT_EQ(emitted("hero_shoot"), 10u);

  play_turn("move_up");
  EXPECT_EQ(h->items[0].count, 2) << "one shell back the turn after";
  play_turn("move_down");
  EXPECT_EQ(h->items[0].count, 2) << "never above the capacity";
}

TEST_F(HeroAttackTest, AnEmptyShotgunOffersNoTargetAndHoldsAShotAgainOneTurnLater) {
  enemy({4, 0, 2}, 3);
  start();
  h->items[0].count = 0;
  // Selecting the item again after the direct write to `count` brings its markers in line with the
  // empty gun.
  game->set_hero_item(0);
  EXPECT_EQ(mark(*h->items[0].AIM, 0, 2), Mark::path);
  play_turn("move_down");
  EXPECT_EQ(h->items[0].count, 1);
  // This step undoes the one before, so the hero is back in the enemy's row and marker (0, 2)
  // means the enemy's cell again.
  play_turn("move_up");
  EXPECT_EQ(mark(*h->items[0].AIM, 0, 2), Mark::target);
}

struct MissCase : testing::Case {
  // Both cases must end alike: a thing with `life_enable` off counts for the shot as if the cell
  // were empty.
  bool lifeless_thing;  // a coin on the cell, else nothing
};

class ShotgunMissTest : public HeroAttackTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(ShotgunMissTest, AShotAtNothingThatLivesSpendsAShellAndChecksNoLives) {
  if (GetParam().lifeless_thing) place("coin", {3, 0, 2}, [](obj& o) { o.life_enable = false; });
  start();
  // Opened after `start()`, so the trace covers the turn of the shot and not the opening checks.
  EventTrace trace(world, {"EV_check_npc_lifes"});
  game->start_hero_attak({3, 0, 2});
  finish_queue();
  EXPECT_EQ(h->items[0].count, 1);
  EXPECT_EQ(emitted("dead_effect"), 1u);
  EXPECT_EQ(emitted("hero_shoot"), 10u);
  EXPECT_FALSE(traced(trace, "EV_check_npc_lifes"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotgunMissTest,
                         ::testing::Values(MissCase{{"an empty cell"}, false},
                                           MissCase{{"an object without life"}, true}),
                         testing::case_name);

struct PushCase : testing::Case {
  // With a wall at (4, 0, 2) the target has nowhere to go and stays on (3, 0, 2). It loses the
  // same two lives, 5 to 3, so being stopped by the wall costs nothing extra.
  bool backed;  // a wall behind the target
  Vec3 ends_on;
};

class PoweredShotTest : public HeroAttackTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PoweredShotTest, APoweredShotTakesTwoLivesAndKnocksTheTargetAwayWhenItCan) {
  const PushCase& c = GetParam();
  obj& ene = enemy({3, 0, 2}, 5);
  if (c.backed) wall({4, 0, 2});
  start();
  power_up(0, "shotgun_powerUP", 2);
  game->start_hero_attak({3, 0, 2});
  finish_queue();
  EXPECT_EQ(ene.life, 3);
  // `Vto`, `Vfrom`, the grid and the object's position must all name the same cell. A knock that
  // updated just some of them would leave the target drawn in one place and found in another.
  EXPECT_EQ(ene.Vto, c.ends_on);
  EXPECT_EQ(ene.Vfrom, c.ends_on);
  EXPECT_EQ(game->get_obj(c.ends_on), &ene);
  EXPECT_EQ(ene.object()->position(), c.ends_on);
  EXPECT_EQ(h->items[0].modifer_count, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoweredShotTest,
                         ::testing::Values(PushCase{{"with a free cell behind"}, false, {4, 0, 2}},
                                           PushCase{{"backed by a wall"}, true, {3, 0, 2}}),
                         testing::case_name);

struct BurnCase : testing::Case {
  // A plain shot takes one life, so a crate with 1 is killed and a crate with 3 goes on with 2.
  int life;
  bool kill;
};

class BurningShotTest : public HeroAttackTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurningShotTest, AKillSetsTheTargetAblazeWithFiveBurstsAndAHitSetsItBurningQuietly) {
  const BurnCase& c = GetParam();
  obj& crate = place("crate", {3, 0, 2}, [&](obj& o) { o.life = c.life; });
  start();
  game->start_hero_attak({3, 0, 2});
  // Stops before the rest of the turn is played, while the killed crate can still be looked at and
  // `skip_burning_dmg` is still set.
  finish_attack();
  EXPECT_TRUE(crate.burning);
  EXPECT_TRUE(crate.skip_burning_dmg) << "the burning check of this turn leaves it be";
  // A burning object gives off at most one burst of each a frame by itself.
  if (c.kill) {
    // A lower bound, because the crate's own burst may come on top of the five from the kill. The
    // quiet case has an upper bound for the same reason.
    EXPECT_GE(emitted("burning_glow"), 5u);
    EXPECT_GE(emitted("burning"), 5u);
  } else {
    EXPECT_LE(emitted("burning_glow"), 1u);
    EXPECT_LE(emitted("burning"), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BurningShotTest,
                         ::testing::Values(BurnCase{{"a kill"}, 1, true}, BurnCase{{"a hit"}, 3, false}),
                         testing::case_name);

// ---- the grenade

struct GrenadeCase : testing::Case {
  bool powered;
  // The event the grenade must start. A plain blast takes two of the enemy's three lives and
  // leaves 1; the poison takes none in this turn and leaves 3.
  const char* blast;
  int life_after;
};

class GrenadeTest : public HeroAttackTest, public ::testing::WithParamInterface<GrenadeCase> {};

TEST_P(GrenadeTest, AGrenadeBlowsUpItsCellOrPoisonsItWithThePowerUp) {
  const GrenadeCase& c = GetParam();
  obj& ene = enemy({5, 0, 2}, 3);
  start();
  take(1, 2);
  if (c.powered) power_up(1, "grenade_powerUP", 2);
  EventTrace trace(world, {"EV_bang", "EV_eye_poison"});
  game->start_hero_attak({5, 0, 2});
  finish_queue();
  // Comparing the whole list also proves that the other kind of blast did not start and that this
  // one started once.
  EXPECT_EQ(trace.names(), std::vector<std::string>{c.blast});
  EXPECT_EQ(ene.life, c.life_after);
  EXPECT_EQ(h->items[1].count, 1);
  EXPECT_EQ(h->cur_item, 1) << "a grenade left: it stays selected";
}

INSTANTIATE_TEST_SUITE_P(Cases, GrenadeTest,
                         ::testing::Values(GrenadeCase{{"a plain grenade"}, false, "EV_bang", 1},
                                           GrenadeCase{{"a powered grenade"}, true, "EV_eye_poison", 3}),
                         testing::case_name);

TEST_F(HeroAttackTest, TheLastGrenadeSwitchesToTheShotgun) {
  start();
  // A single charge, so the throw takes the count to 0 and the grenade can't stay selected.
  take(1, 1);
  game->start_hero_attak({5, 0, 2});
  finish_queue();
  EXPECT_EQ(h->items[1].count, 0);
  EXPECT_EQ(h->cur_item, 0);
  EXPECT_TRUE(h->items[0].AIM->object()->active_self());
  EXPECT_FALSE(h->items[1].AIM->object()->active_self());
}

// ---- the jetpack

TEST_F(HeroAttackTest, ThePlainJetpackCarriesTheHeroToItsCellWithoutHarmAndLetsCalmEnemiesBe) {
  obj& ene = enemy({5, 0, 2}, 3);
  start();
  take(2, 1);
  game->start_hero_attak({4, 0, 2});
  // Set by the call itself, before a frame has been played, and cleared again by the time the
  // queue is empty.
  EXPECT_TRUE(game->skip_AI_start);
  // Twenty frames end in mid-flight: the hero has left its old cell in the grid and has not yet
  // taken the new one.
  step(20);
  EXPECT_EQ(game->get_obj(kHero), nullptr) << "a flying hero takes no cell";
  EXPECT_EQ(game->get_obj({4, 0, 2}), nullptr);
  EXPECT_TRUE(h->AUV_jet->object()->active_self());
  EXPECT_GT(body().object()->position().z, 2) << "lifted by the jetpack's curve";
  finish_queue();
  EXPECT_FALSE(game->skip_AI_start);
  // Both ends of the move must be the landing cell once the flight is over, in step with the grid
  // and the object's position, or the next move would start from the wrong place.
  EXPECT_EQ(body().Vfrom, Vec3(4, 0, 2));
  EXPECT_EQ(body().Vto, Vec3(4, 0, 2));
  EXPECT_EQ(body().object()->position(), Vec3(4, 0, 2));
  EXPECT_EQ(game->get_obj({4, 0, 2}), &body());
  EXPECT_FALSE(h->AUV_jet->object()->active_self());
  EXPECT_EQ(ene.life, 3);
  EXPECT_EQ(h->items[2].count, 0);
  EXPECT_EQ(h->cur_item, 0) << "the last charge switches to the shotgun";
}

TEST_F(HeroAttackTest, ThePoweredJetpackSmashesItsLandingSquareAndSparesTheHeroAndVictims) {
  // Everything placed below is one cell from here, sideways or diagonally. A smash takes two
  // lives, so 3 becomes 1 and the box's 5 becomes 3.
  const Vec3 land{4, 0, 2};
  obj& side = enemy({5, 0, 2}, 3);
  obj& diagonal = enemy({5, 0, 3}, 3);
  obj& victim = place("victim", {3, 0, 3}, [](obj& o) { o.npc = 1; });
  // Its life of 3 must not change, because `skip_dmg` is set on it below.
  obj& hit_before = enemy({4, 0, 1}, 3, [](obj& o) { o.velocable = false; });
  obj& knocked_before = place("box", {4, 0, 3}, [](obj& o) { o.life = 5; });
  // Makes a floor object and enters it in the grid's floor layer, where it lies apart from the
  // objects standing on the cells.
  auto floor = [&](const char* name, Vec3 at) -> Fobj& {
    Fobj& f = make<Fobj>(name, at, [&](Fobj& x) { x.name = name; });
    game->grid_add_Fobj(at, &f);
    return f;
  };
  Fobj& mine = floor("mine", {5, 0, 1});
  Fobj& broken = floor("broken_place", {3, 0, 1});
  start();
  take(2, 1);
  power_up(2, "jetpack_powerUP", 2);
  // These two flags act as a hit and a knock already taken this turn. They work separately: the
  // box with `veloced` set still loses its two lives and merely stays where it is.
  hit_before.skip_dmg = true;
  knocked_before.veloced = true;
  body().life = h->max_life + 2;  // spare lives for the mine's blast
  EventTrace trace(world, {"EV_mine_bang"});
  game->start_hero_attak(land);
  // The lives are read before the mine goes off, since its blast reaches the cells around (5, 0,
  // 1) and would blur what the smash itself did.
  finish_attack();
  EXPECT_EQ(side.life, 1);
  EXPECT_EQ(side.Vto, Vec3(6, 0, 2)) << "a side neighbour is knocked away";
  EXPECT_EQ(diagonal.life, 1);
  EXPECT_EQ(diagonal.Vto, Vec3(5, 0, 3)) << "a diagonal neighbour is never knocked";
  EXPECT_EQ(victim.life, 1);
  EXPECT_EQ(body().life, h->max_life + 2);
  EXPECT_EQ(hit_before.life, 3) << "one smash a turn";
  EXPECT_EQ(knocked_before.life, 3);
  EXPECT_EQ(knocked_before.Vto, Vec3(4, 0, 3)) << "knocked once a turn";
  // The smash only marks the mine and the broken place here; the mine's own event follows later in
  // the turn.
  EXPECT_TRUE(mine.check);
  EXPECT_TRUE(broken.check);
  EXPECT_EQ(body().Vto, land);
  finish_queue();
  EXPECT_TRUE(traced(trace, "EV_mine_bang"));
  // The mine is diagonal to the landing cell, so its blast takes the two spare lives: `max_life +
  // 2` becomes `max_life`.
  EXPECT_EQ(body().life, h->max_life) << "the mine goes off and its blast is no smash: it hurts the hero";
  EXPECT_EQ(side.object()->position(), Vec3(6, 0, 2));
  EXPECT_EQ(h->items[2].modifer_count, 1);
}

// ---- switching items

struct SwitchCase : testing::Case {
  // In the order of the hero's items: shotgun, grenade, jetpack.
  std::vector<std::pair<bool, int>> items;  // enable, count
  int from;
  // A step and not an item's index: 1 goes onwards, -1 back. From item 2 a step of 1 wraps to item
  // 0, skips it when its count is 0, and selects item 1.
  int to;
  int selected;
};

class SwitchTest : public HeroAttackTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, SwitchingStepsToTheNextUsableItemAndWraps) {
  const SwitchCase& c = GetParam();
  start();
  for (size_t i = 0; i < c.items.size(); ++i) {
    h->items[i].enable = c.items[i].first;
    h->items[i].count = c.items[i].second;
  }
  game->set_hero_item(c.from);
  game->change_hero_item(c.to);
  EXPECT_EQ(h->cur_item, c.selected);
  // Exactly one aim may show, so the aim of the item left behind has to be hidden as well.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h->items[i].AIM->object()->active_self(), i == c.selected) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchTest,
    ::testing::Values(SwitchCase{{"onwards"}, {{true, 2}, {true, 1}, {true, 1}}, 0, 1, 1},
                      SwitchCase{{"back past the start"}, {{true, 2}, {true, 1}, {true, 1}}, 0, -1, 2},
                      SwitchCase{{"past the end skipping the empty shotgun"}, {{true, 0}, {true, 1}, {true, 1}}, 2, 1, 1},
                      SwitchCase{{"over a disabled item"}, {{true, 2}, {false, 1}, {true, 1}}, 0, 1, 2},
                      SwitchCase{{"nowhere when nothing else is usable"}, {{true, 2}, {false, 1}, {true, 0}}, 0, 1, 0}),
    testing::case_name);

TEST_F(HeroAttackTest, TheItemButtonsSelectOnlyBetweenTurns) {
  start();
  h->items[1].count = 1;
  play_turn("move_up");
  // Any event still waiting in the queue counts as a turn in progress, so the button press that
  // follows is ignored. The same press works once the queue is drained.
  queue->add_EV("EV_pause", false);
  game->select_hero_item_if_no_ev("grenade");
  EXPECT_EQ(h->cur_item, 0);
  finish_queue();
  game->select_hero_item_if_no_ev("grenade");
  EXPECT_EQ(h->cur_item, 1);
  EXPECT_EQ(body().switch_stretch, 1);
  EXPECT_TRUE(h->items[1].AIM->object()->active_self());
  game->select_hero_item_if_no_ev("rocket");
  EXPECT_EQ(h->cur_item, 1) << "no such item";
}

// ---- the HUD's counters

class IndicatorTest : public HeroAttackTest {
 protected:
  void SetUp() override {
    // The icons and the `hud` that holds them are made before `start()`, after which the hero's
    // items are expected to point at these counters.
    HeroAttackTest::SetUp();
    shotgun = hud_icon("it_shotgun");
    grenade = hud_icon("it_grenade");
    jetpack = hud_icon("it_jetpack");
    make<hud>("hud", {}, [&](hud& screen) {
      screen.it_shotgun = shotgun.button;
      screen.it_grenade = grenade.button;
      screen.it_jetpack = jetpack.button;
    });
    start();
  }
  static bool shown(const eng::Component* c) { return c->object()->active_self(); }
  static bool icon_shown(const Icon& i) { return shown(i.button); }
  // The badge is the parent of the power-up's text, so its visibility is read one level up.
  static bool badge_shown(const Icon& i) { return i.power_up->object()->parent()->active_self(); }

  Icon shotgun{}, grenade{}, jetpack{};
};

TEST_F(IndicatorTest, TheCountersShowStockAndCapacityAndTheHighlightMarksTheCurrentItem) {
  EXPECT_EQ(h->items[0].indicator.get(), shotgun.counter);
  EXPECT_EQ(h->items[0].modiferT.get(), shotgun.power_up);
  // Stock before capacity. In a story level the shotgun starts full, while the grenade and the
  // jetpack start empty.
  EXPECT_EQ(shotgun.counter->text, "2/2");
  EXPECT_EQ(grenade.counter->text, "0/2");
  EXPECT_EQ(jetpack.counter->text, "0/1");
  EXPECT_TRUE(shown(shotgun.highlight));
  EXPECT_FALSE(shown(grenade.highlight));
  EXPECT_EQ(shotgun.highlight->colour, eng::Color(0.8549f, 0.5764f, 0.1647f));
  EXPECT_TRUE(shotgun.button->interactable);
  EXPECT_FALSE(grenade.button->interactable) << "nothing to throw";
  EXPECT_FALSE(badge_shown(shotgun));

  h->set_item_enable(grimstep::hero_item::jetpack, false);
  EXPECT_FALSE(icon_shown(jetpack));
  // The setters bring the icon up to date at once; no frame is played before the checks.
  h->set_item_count(grimstep::hero_item::grenade, 1);
  EXPECT_TRUE(grenade.button->interactable);
}

TEST_F(IndicatorTest, AnEmptyShotgunStaysUsableInRed) {
  h->set_item_count(grimstep::hero_item::shotgun, 0);
  EXPECT_EQ(shotgun.counter->text, "0/2");
  // Unlike the grenade, whose button is dead at 0, the shotgun gets its shells back turn by turn,
  // so it can be chosen while empty.
  EXPECT_TRUE(shotgun.button->interactable);
  EXPECT_EQ(shotgun.highlight->colour, eng::Color(0.61176f, 0.035f, 0.035f));
}

TEST_F(IndicatorTest, APowerUpShowsItsUsesAndNinetyOrMoreShowAsInfinity) {
  // The name is written first, because `set_item_modifer_count` then updates the badge from it: 3
  // shows as a number, 90 as infinity, and 0 hides the badge.
  h->items[1].modifer = "grenade_powerUP";
  h->set_item_modifer_count(grimstep::hero_item::grenade, 3);
  EXPECT_TRUE(badge_shown(grenade));
  EXPECT_EQ(grenade.power_up->text, "3");
  h->set_item_modifer_count(grimstep::hero_item::grenade, 90);
  EXPECT_EQ(grenade.power_up->text, "<size=40>∞</size>");
  h->set_item_modifer_count(grimstep::hero_item::grenade, 0);
  EXPECT_FALSE(badge_shown(grenade));

  h->infinity_GUN_powerUP = true;
  // The flag alone changes nothing on the screen. This call gives the shotgun its power-up, though
  // no test code named it for that item.
  h->update_indicators();
  EXPECT_EQ(h->items[0].modifer, "shotgun_powerUP");
  EXPECT_EQ(shotgun.power_up->text, "<size=40>∞</size>");
}

// ---- the hero's start and end

struct StockCase : testing::Case {
  bool daily;
  int life;
  std::vector<std::pair<int, int>> stock;  // count, capacity of shotgun, grenade, jetpack
  bool endless_gun;
};

class HeroStartTest : public HeroAttackTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(HeroStartTest, TheHeroIsStockedByTheStoryOrByTheDailysCharacter) {
  const StockCase& c = GetParam();
  // All the sources of the stock are set before `start()`, which is when the hero is stocked.
  script->is_daily = c.daily;
  pl->MAX_LIFE = 3;
  // The character is there in the story case too, with numbers that differ from the story's, so a
  // hero stocked from the wrong source would fail: life 1 instead of 3, or 3 shells instead of 2.
  G::_chars& ch = game->CHARS.emplace_back();
  ch.max_health = 1;
  ch.max_shotgun = 3;
  ch.max_grenade = 1;
  ch.max_jetpack = 2;
  ch.infinity_shotgun_powerUP = true;
  start();
  EXPECT_EQ(h->max_life, c.life);
  EXPECT_EQ(body().life, c.life);
  for (size_t i = 0; i < c.stock.size(); ++i) {
    EXPECT_EQ(h->items[i].count, c.stock[i].first) << h->items[i].name;
    EXPECT_EQ(h->items[i].maxcount, c.stock[i].second) << h->items[i].name;
  }
  EXPECT_EQ(h->infinity_GUN_powerUP, c.endless_gun);
  EXPECT_EQ(h->cur_item, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroStartTest,
                         ::testing::Values(StockCase{{"a story level"}, false, 3, {{2, 2}, {0, 2}, {0, 1}}, false},
                                           StockCase{{"the daily level"}, true, 1, {{3, 3}, {0, 1}, {0, 2}}, true}),
                         testing::case_name);

TEST_F(HeroAttackTest, EachItemGetsItsOwnAimBesideTheHero) {
  // Kept from before the start, to show at the end that the item has been given a different aim
  // from the one it came with.
  const aim* shotgun_template = h->items[0].AIM.get();
  start();
  for (const hero::_item& it : h->items) {
    ASSERT_TRUE(it.AIM) << it.name;
    EXPECT_FALSE(it.AIM->object()->is_template());
    EXPECT_EQ(it.AIM->npc, 1);
    EXPECT_EQ(it.AIM->root.get(), h->object());
    // As a sibling the aim is not removed along with the hero by the object tree, so the hero's
    // end has to take care of it, which `HeroEndTest` checks.
    EXPECT_EQ(it.AIM->object()->parent(), h->object()->parent()) << "beside the hero";
    EXPECT_EQ(it.AIM->object()->active_self(), &it == &h->items[0]) << "only the current item's aim shows";
    EXPECT_TRUE(eng::contains(game->cur_level.AIMS, it.AIM.get()));
  }
  EXPECT_NE(h->items[0].AIM.get(), shotgun_template);
}

TEST_F(HeroAttackTest, AfterATurnOnlyTheCurrentEnabledItemsAimIsShown) {
  start();
  play_turn("move_up");
  EXPECT_TRUE(h->items[0].AIM->object()->active_self());
  // Written directly, so the aim is not expected to go until the next turn has been played.
  h->items[0].enable = false;
  play_turn("move_down");
  EXPECT_FALSE(h->items[0].AIM->object()->active_self()) << "no gun on this level";
}

struct EndCase : testing::Case {
  int life;
  bool death_screen;
};

class HeroEndTest : public HeroAttackTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(HeroEndTest, TheDeathScreenFollowsOnlyAHeroWithoutLife) {
  const EndCase& c = GetParam();
  start();
  // A `Ref` held apart from the hero, since `h` must not be used once its object is destroyed.
  const eng::Ref<aim> shotgun_aim = h->items[0].AIM;
  EventTrace trace(world, {"EV_show_dead_screen"});
  // The life left at the moment of destruction decides the case: 0 means the hero was killed, 2
  // that the level went away around it.
  body().life = c.life;
  world.destroy(h->object());
  step(2);
  EXPECT_EQ(traced(trace, "EV_show_dead_screen"), c.death_screen);
  EXPECT_EQ(ui->cur_group, c.death_screen ? "" : "game_level");
  // The aim goes with the hero in both cases, whether or not the death screen follows.
  EXPECT_TRUE(shotgun_aim.gone());
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroEndTest,
                         ::testing::Values(EndCase{{"killed"}, 0, true}, EndCase{{"unloaded with the level"}, 2, false}),
                         testing::case_name);

}  // namespace
}  // namespace grimstep

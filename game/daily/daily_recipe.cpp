/*
 * Turns a series of draws into the ordered block names of a daily board, and maps each name to the
 * function that builds it. draw_daily_recipe picks one of five lists, shuffles it, drops names
 * from the front and, for recipe 0, parts equal neighbours; build_daily_block then builds one
 * named block per call. The choices all come from the builder's draws, so adding, removing or
 * reordering one can change whatever is drawn after it.
 */
#include "game/daily/daily_recipe.h"

#include <utility>

#include "game/daily/daily_blocks.h"
#include "game/daily/daily_builder.h"

namespace grimstep {

namespace {

// One of two names by one draw: the first on 1, the second on 0.
std::string either(daily_builder& b, const char* on_one, const char* on_zero) {
  return b.draw(0, 2) == 1 ? on_one : on_zero;
}

void add(std::vector<std::string>& list, const std::string& name, int times = 1) {
  for (int i = 0; i < times; ++i) list.push_back(name);
}

// The recipe's names before shuffling; each choice draws as it is reached.
// The second result is how many shuffled names are dropped.
std::pair<std::vector<std::string>, int> recipe_names(daily_builder& b, int r) {
  std::vector<std::string> l;
  // Recipes 1, 3 and 4 have ten names of their own and four from the shared ending, so dropping 4
  // leaves ten blocks.
  int dropped = 4;
  switch (r) {
    case 0:
      // Seven names, then six without 3_boxes, then the four of the shared ending make 17;
      // dropping 3 leaves the 14 that kSpreadCount expects.
      for (int twice = 0; twice < 2; ++twice) {
        add(l, "half_house");
        add(l, "fort_v1");
        add(l, "duel_v1");
        if (twice == 0) add(l, "3_boxes");
        add(l, "jet_choise");
        add(l, "burning_line");
        add(l, "simple_house");
      }
      dropped = 3;
      break;
    case 1:
      add(l, "half_house", 3);
      add(l, "simple_house", 4);
      add(l, either(b, "3_boxes", "burning_line"));
      add(l, "jet_choise");
      add(l, "burning_line");
      break;
    case 2: {
      // One draw settles all four copies and the next all three, so the list may hold mine_field
      // eight times, counting the fixed one below. The early return skips the shared ending: 13
      // names less 3 is again ten blocks.
      const std::string x = either(b, "mine_field", "burning_line");
      add(l, x, 4);
      const std::string y = either(b, "mine_field", "burning_line");
      add(l, y, 3);
      add(l, either(b, "3_boxes", "fort_v1"));
      add(l, either(b, "half_house", "duel_v1"));
      add(l, either(b, "simple_house", "jet_choise"));
      add(l, b.draw(0, 2) != 0 ? "cars" : "teleports", 2);
      add(l, "mine_field");
      return {l, 3};
    }
    case 3:
      add(l, "fort_v1", 2);
      add(l, "jet_choise");
      add(l, "fort_v1");
      add(l, "duel_v1", 3);
      add(l, "burning_line", 2);
      add(l, either(b, "simple_house", "half_house"));
      break;
    default:
      add(l, "3_boxes", 2);
      add(l, either(b, "burning_line", "3_boxes"));
      add(l, "burning_line", 2);
      add(l, "half_house", 3);
      add(l, "jet_choise");
      add(l, "simple_house");
      break;
  }
  // Every recipe but the one of mine fields and fires ends alike.
  add(l, "teleports");
  add(l, "cars");
  add(l, either(b, "cars", "teleports"));
  add(l, "mine_field");
  return {l, dropped};
}

// The recipe that is long enough to repeat blocks, and how long it is once shortened.
constexpr int kSpreadRecipe = 0;
constexpr int kSpreadCount = 14;

using block_builder = void (*)(daily_builder&);
struct named_block {
  const char* name;
  block_builder build;
};
// A recipe name must be spelled exactly as here, or build_daily_block builds nothing and returns
// false.
constexpr named_block kBlocks[] = {
    {"half_house", build_half_house},     {"fort_v1", build_fort_v1},
    {"duel_v1", build_duel_v1},           {"3_boxes", build_3_boxes},
    {"burning_line", build_burning_line}, {"simple_house", build_simple_house},
    {"jet_choise", build_jet_choise},     {"cars", build_cars},
    {"mine_field", build_mine_field},     {"teleports", build_teleports},
};

}  // namespace

std::vector<std::string> draw_daily_recipe(daily_builder& b) {
  const int r = b.draw(0, 5);
  auto [names, dropped] = recipe_names(b, r);
  names = b.shuffled(std::move(names));
  // Cutting after the shuffle leaves it to chance which names go; cutting before it would lose the
  // ones listed first.
  names.erase(names.begin(), names.begin() + dropped);
  if (r == kSpreadRecipe) spread_equal_neighbours(names, kSpreadCount);
  return names;
}

void spread_equal_neighbours(std::vector<std::string>& names, int count) {
  std::string previous;
  for (int j = 0; j < count && j < static_cast<int>(names.size());) {
    if (names[j] != previous) {
      previous = names[j];
      ++j;
      continue;
    }
    // j stays where it is, as erasing brings the next name under it. The loop relies on a
    // different name still following: recipe 0 holds no name more than twice, so one does.
    std::string moved = std::move(names[j]);
    names.erase(names.begin() + j);
    // With a count of 4, B C A A becomes A B C A; the last A still equals previous and moves too,
    // giving A A B C, where C ends the walk.
    if (j < count - 1) names.push_back(std::move(moved));
    else names.insert(names.begin(), std::move(moved));
  }
}

bool build_daily_block(daily_builder& b, const std::string& name) {
  for (const named_block& block : kBlocks)
    if (name == block.name) {
      block.build(b);
      return true;
    }
  return false;
}

}  // namespace grimstep

// Signals: subscribers run in order for as long as their subscription lives,
// a copied subscription listens to nothing, and a question is "no" until a
// subscriber answers it.

#include "game/core/signal.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/core/game_signals.h"

namespace grimstep {
namespace {

TEST(Signal, SubscribersRunInOrderUntilTheirSubscriptionGoes) {
  signal<int> changed;
  std::vector<int> heard;
  subscription first = changed.subscribe([&](int v) { heard.push_back(v); });
  {
    const subscription second = changed.subscribe([&](int v) { heard.push_back(10 * v); });
    changed.emit(1);
  }
  changed.emit(2);
  first.reset();
  changed.emit(3);
  EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
  EXPECT_TRUE(changed.empty());
}

TEST(Signal, ACopiedSubscriptionIsEmptyAndTheOriginalKeepsListening) {
  signal<> ping;
  int heard = 0;
  const subscription original = ping.subscribe([&] { ++heard; });
  std::optional<subscription> copy(original);
  EXPECT_FALSE(copy->active());
  copy.reset();
  ping.emit();
  EXPECT_EQ(heard, 1);
}

TEST(Signal, ChangesDuringAnEmitTakeEffectForTheNextOne) {
  signal<> ping;
  std::vector<char> heard;
  subscription late;
  subscription second;
  const subscription first = ping.subscribe([&] {
    heard.push_back('a');
    second.reset();
    if (!late.active()) late = ping.subscribe([&] { heard.push_back('c'); });
  });
  second = ping.subscribe([&] { heard.push_back('b'); });
  ping.emit();
  ping.emit();
  EXPECT_EQ(heard, (std::vector<char>{'a', 'a', 'c'}));
}

TEST(Signal, AQuestionIsNoUntilASubscriberSaysYes) {
  signal<int, bool&> is_even;
  EXPECT_FALSE(ask(is_even, 4));
  const subscription answer = is_even.subscribe([](int v, bool& yes) { yes = yes || v % 2 == 0; });
  EXPECT_TRUE(ask(is_even, 4));
  EXPECT_FALSE(ask(is_even, 3));
}

}  // namespace
}  // namespace grimstep

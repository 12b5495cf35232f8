/*
 * Pins down the contract between a signal and the subscription objects it hands out. A listener is
 * called in the order it subscribed and stays connected only while its own subscription is held,
 * whether that ends by reset or by destruction. The later tests cover copies, changes made from
 * inside a running emit, a subscription left over after its signal, and yes-or-no questions
 * answered through a reference argument.
 */
#include "game/core/signal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/game_signals.h"

namespace grimstep {
namespace {

TEST(Signal, SubscribersRunInOrderUntilTheirSubscriptionEnds) {
  signal<int> changed;
  std::vector<std::string> calls;
  subscription first = changed.subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
  std::optional<subscription> second = changed.subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });

  changed.emit(1);
  second.reset();
  changed.emit(2);

  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
}

TEST(Signal, ACopiedSubscriptionListensToNothing) {
  signal<> fired;
  int count = 0;
  subscription original = fired.subscribe([&] { ++count; });
  {
    // The copy's end at the closing brace must not disconnect the original either, which the count
    // of 1 confirms.
    subscription copy = original;
    EXPECT_FALSE(copy.active());
  }
  fired.emit();
  EXPECT_EQ(count, 1);
}

TEST(Signal, ChangesDuringAnEmitApplyFromTheNextOne) {
  signal<> fired;
  std::vector<std::string> calls;
  subscription late;
  subscription removed;
  subscription remover = fired.subscribe([&] {
    calls.push_back("remover");
    removed.reset();
    // Without this check the second emit would subscribe again and replace the listener it is
    // about to call.
    if (!late.active()) late = fired.subscribe([&] { calls.push_back("late"); });
  });
  removed = fired.subscribe([&] { calls.push_back("removed"); });

  fired.emit();
  fired.emit();

  // A listener reset before its turn is skipped at once, even in the first emit, while one added
  // during an emit waits for the next.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "remover", "late"}));
}

TEST(Signal, ASubscriptionMayOutliveItsSignal) {
  subscription kept;
  {
    signal<> gone;
    kept = gone.subscribe([] {});
  }
  kept.reset();
  EXPECT_FALSE(kept.active());
}

TEST(Signal, AQuestionIsNoUntilASubscriberSaysYes) {
  signal<int, bool&> is_even;
  EXPECT_FALSE(ask(is_even, 4));
  // Or-ing with the value passed in keeps a yes that an earlier subscriber gave.
  const subscription answer = is_even.subscribe([](int v, bool& yes) { yes = yes || v % 2 == 0; });
  EXPECT_TRUE(ask(is_even, 4));
  EXPECT_FALSE(ask(is_even, 3));
}

}  // namespace
}  // namespace grimstep

// The game's random generator: fixed sequences per seed, so that saved
// seeds and replays give the same game everywhere, and honest ranges.

#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using eng::Random;

struct Golden {
  int64_t seed;
  std::vector<uint32_t> raw;
  std::vector<int> dice;      // range(-3, 7)
  std::vector<int> wide;      // range(-2000000000, 2000000000)
  std::vector<float> unit;    // value()
  std::vector<float> spread;  // range(-2.5f, 4.0f)
};

// Checked against an independent implementation of xoroshiro128+ seeded by
// splitmix64. Any change here changes every seeded game.
const std::vector<Golden> kGolden = {
    {0,
     {1352222372u, 3624271020u, 3671851763u, 1647201753u, 2865747245u, 2840576814u, 2665699715u,
      3656483040u, 3598868093u, 143126864u},
     {0, 5, 5, 0, 3, 3, 3, 5, 5, -3},
     {-740644780, 1375365417, 1419678437, -465923823, 668935102, 645493311, 482626321, 1405365198,
      1351707098, -1866702721},
     {0.314838797f, 0.843841374f, 0.854919612f, 0.383519024f, 0.667233825f, 0.661373377f,
      0.62065661f, 0.851341307f, 0.837926805f, 0.033324305f},
     {-0.453547835f, 2.9849689f, 3.05697751f, -0.00712621212f, 1.83701992f, 1.79892695f, 1.5342679f,
      3.03371859f, 2.94652414f, -2.28339195f}},
    {20240611,
     {4238268967u, 1154211410u, 1789978874u, 1318858075u, 3856914549u, 1335003974u, 1145581664u,
      2658742447u, 1769681501u, 386113630u},
     {6, -1, 1, 0, 5, 0, -1, 3, 1, -3},
     {1947195566, -332952267, -771717703, 1592031587, -756680662, -933093936, 476146860, -351855669,
      -1640403661, 811224064},
     {0.986798942f, 0.268735796f, 0.416761905f, 0.307070583f, 0.898007929f, 0.310829848f,
      0.266726524f, 0.619036734f, 0.412036091f, 0.0898990706f},
     {3.91419315f, -0.75321734f, 0.208952308f, -0.504041076f, 3.33705163f, -0.479605913f,
      -0.766277671f, 1.52373874f, 0.178234458f, -1.91565609f}},
};

template <class T, class Draw>
std::vector<T> draws(int64_t seed, size_t n, Draw draw) {
  Random r;
  r.seed(seed);
  std::vector<T> out;
  for (size_t i = 0; i < n; ++i) out.push_back(draw(r));
  return out;
}

TEST(Random, EachSeedGivesItsFixedSequence) {
  for (const Golden& g : kGolden) {
    SCOPED_TRACE(g.seed);
    EXPECT_EQ(draws<uint32_t>(g.seed, 10, [](Random& r) { return r.next_u32(); }), g.raw);
    EXPECT_EQ(draws<int>(g.seed, 10, [](Random& r) { return r.range(-3, 7); }), g.dice);
    EXPECT_EQ(draws<int>(g.seed, 10, [](Random& r) { return r.range(-2000000000, 2000000000); }),
              g.wide);
    EXPECT_EQ(draws<float>(g.seed, 10, [](Random& r) { return r.value(); }), g.unit);
    EXPECT_EQ(draws<float>(g.seed, 10, [](Random& r) { return r.range(-2.5f, 4.0f); }), g.spread);
  }
}

TEST(Random, DefaultIsSeedZeroAndReseedingRestarts) {
  Random fresh;
  EXPECT_EQ(fresh.next_u32(), kGolden[0].raw[0]);
  Random r;
  r.seed(20240611);
  r.next_u32();
  r.seed(20240611);
  EXPECT_EQ(r.next_u32(), kGolden[1].raw[0]);
  // Neighbouring seeds do not start alike.
  Random a, b;
  a.seed(1);
  b.seed(2);
  EXPECT_NE(a.next_u32(), b.next_u32());
}

TEST(Random, EmptyAndSingleIntegerRangesGiveTheirMinimum) {
  Random r;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.range(-4, -3), -4);
  }
}

TEST(Random, IntegerRangesCoverEveryValueEvenly) {
  Random r;
  r.seed(99);
  // A span of 3 does not divide 2^32; a plain modulo would favour its low values.
  std::vector<int> counts(3);
  const int n = 30000;
  for (int i = 0; i < n; ++i) {
    const int v = r.range(10, 13);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 13);
    ++counts[v - 10];
  }
  for (int c : counts) EXPECT_NEAR(c, n / 3, n / 100);
  // The widest range stays inside the ints and reaches both halves.
  bool low = false, high = false;
  for (int i = 0; i < 200; ++i) {
    const int v = r.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    (v < 0 ? low : high) = true;
  }
  EXPECT_TRUE(low && high);
}

TEST(Random, FloatsStayInsideTheirClosedRange) {
  Random r;
  r.seed(7);
  for (int i = 0; i < 5000; ++i) {
    const float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    // Every value is a whole number of 2^24 - 1 steps, so 0 and 1 are among
    // the values and both ends of a range can come up.
    const float steps = u * 16777215.0f;
    ASSERT_EQ(steps, std::round(steps));
    const float f = r.range(-1.5f, 0.25f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 0.25f);
    const float backwards = r.range(3.0f, -3.0f);
    ASSERT_GE(backwards, -3.0f);
    ASSERT_LE(backwards, 3.0f);
  }
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

}  // namespace

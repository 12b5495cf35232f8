#include "engine/random.h"

#include <algorithm>

namespace eng {

namespace {

uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr uint32_t kValueSteps = (1u << 24) - 1;  // a float holds 24 bits exactly

}  // namespace

void Random::seed(int64_t s) {
  // splitmix64 is a bijection of its counter, so the two words are never both zero.
  uint64_t x = static_cast<uint64_t>(s);
  state_[0] = splitmix64(x);
  state_[1] = splitmix64(x);
}

uint64_t Random::next_u64() {
  const uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  const uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = rotl(s0, 24) ^ s1 ^ (s1 << 16);
  state_[1] = rotl(s1, 37);
  return result;
}

uint32_t Random::next_u32() { return static_cast<uint32_t>(next_u64() >> 32); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-and-reject: the high word of draw * span is uniform in
  // [0, span) once the low words that would favour some values are rejected.
  uint64_t m = static_cast<uint64_t>(next_u32()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(next_u32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::range(float min, float max) {
  const float t = value();
  // The two-term blend lands exactly on min at t = 0 and on max at t = 1;
  // the clamp catches the last-bit rounding in between. The products are
  // separate statements so that no compiler fuses them into one
  // multiply-add, which would change the last bit on some machines.
  const float from_min = min * (1 - t);
  const float from_max = max * t;
  const float v = from_min + from_max;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Random::value() {
  return static_cast<float>(next_u32() >> 8) / static_cast<float>(kValueSteps);
}

}  // namespace eng

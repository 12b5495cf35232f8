#pragma once
// Numbers for generated art and sound that depend on nothing but a name, so
// every build draws the same pictures and plays the same sounds.

#include <cstdint>
#include <string_view>

namespace grimstep::assets {

// FNV-1a hash of the name: the seed of everything generated for it.
uint64_t name_hash(std::string_view name);

// splitmix64: tiny, fast and the same on every machine and library.
class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}
  // A generator seeded from the name's hash.
  static SeededRandom for_name(std::string_view name) { return SeededRandom(name_hash(name)); }

  uint64_t next();
  // In [0, 1).
  float unit();
  // In [lo, hi).
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // In [-1, 1): a signed jitter.
  float signed_unit() { return range(-1.f, 1.f); }
  // In [0, n); 0 when n is not positive.
  int below(int n);

 private:
  uint64_t state_;
};

}  // namespace grimstep::assets

#pragma once
// The one random generator of the game: portable and seedable, so that the
// same seed gives the same numbers on every machine and standard library.
//
// The generator is xoroshiro128+ (the 2018 constants 24, 16, 37), seeded by
// two rounds of splitmix64 so that nearby seeds start far apart. Every draw
// is defined here bit for bit; nothing comes from the standard library's
// distributions, whose results differ between implementations.

#include <cstdint>

namespace eng {

class Random {
 public:
  Random() { seed(0); }
  // Restarts the sequence; equal seeds give equal sequences.
  void seed(int64_t s);
  // The high half of the next 64-bit output (the better half of xoroshiro128+).
  uint32_t next_u32();
  // Integer in [min, max); min when max <= min. Every value is equally likely.
  int range(int min, int max);
  // Float in [min, max], both ends included.
  float range(float min, float max);
  // Float in [0, 1], one of 2^24 evenly spaced values, both ends included.
  float value();

 private:
  uint64_t next_u64();
  uint64_t state_[2] = {0, 0};
};

}  // namespace eng

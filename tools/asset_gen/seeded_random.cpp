/*
 * Hashes a name to a seed and steps a 64-bit state from it; the arithmetic relies on unsigned
 * wrap-around.
 */
#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

uint64_t name_hash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

uint64_t SeededRandom::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float SeededRandom::unit() {
  // The top 24 bits fit a float exactly, so the quotient never rounds up to 1.
  return static_cast<float>(next() >> 40) / static_cast<float>(1u << 24);
}

int SeededRandom::below(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(next() % static_cast<uint64_t>(n));
}

}  // namespace grimstep::assets

#pragma once
// Random reordering with the game's shared generator, so that a fixed seed
// gives the same order on every machine.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace grimstep {

// The elements of `source` in random order: each draw takes a uniformly
// random one of those left. `source` is left empty.
template <class T>
std::vector<T> take_shuffled(std::vector<T>& source, eng::Random& random) {
  std::vector<T> shuffled;
  shuffled.reserve(source.size());
  while (!source.empty()) {
    const auto i = static_cast<std::ptrdiff_t>(random.range(0, static_cast<int>(source.size())));
    shuffled.push_back(std::move(source[i]));
    source.erase(source.begin() + i);
  }
  return shuffled;
}

}  // namespace grimstep

#pragma once
// A headless play that cannot go on: a bad input script, a missing level, a
// level that never starts. Bad content throws eng::ContentError instead.

#include <stdexcept>

namespace app {

class PlayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace app

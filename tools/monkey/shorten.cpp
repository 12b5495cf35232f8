#include "tools/monkey/shorten.h"

namespace monkey {

Script shorten(const Script& script, const std::function<bool(const Script&)>& fails, int tries) {
  const auto failing = [&](const Script& s) { return tries-- > 0 && fails(s); };
  // The shortest failing head, by bisection: the whole script fails, so
  // the answer lies in (low, high].
  size_t low = 0;
  size_t high = script.size();
  while (high - low > 1) {
    const size_t mid = low + (high - low) / 2;
    if (failing(Script(script.begin(), script.begin() + mid)))
      high = mid;
    else
      low = mid;
  }
  Script best(script.begin(), script.begin() + high);
  for (size_t chunk = best.size() / 2; chunk >= 1; chunk /= 2) {
    for (size_t at = 0; at + chunk <= best.size();) {
      Script cut = best;
      cut.erase(cut.begin() + at, cut.begin() + at + chunk);
      if (failing(cut))
        best = std::move(cut);
      else
        at += chunk;
    }
  }
  return best;
}

}  // namespace monkey

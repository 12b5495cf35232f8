#pragma once
// The looping background sounds: built sample by sample rather than from
// envelope voices, since they never start or end.

#include <vector>

#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

// Six seconds of daytime wind with a few far-off birds.
std::vector<float> day_ambience(SeededRandom& rng);
// Six seconds of a low night drone with crickets.
std::vector<float> night_ambience(SeededRandom& rng);
// One second of a copter: rotor thumps, engine hum and turbine whine.
std::vector<float> copter_engine(SeededRandom& rng);

}  // namespace grimstep::assets

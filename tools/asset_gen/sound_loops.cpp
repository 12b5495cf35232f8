#include "tools/asset_gen/sound_loops.h"

#include <cmath>

#include "tools/asset_gen/synth.h"

namespace grimstep::assets {

namespace {

constexpr float kTwoPi = 6.28318531f;
// Extra samples rendered past the loop and folded back over its start.
constexpr size_t kSeam = kSampleRate / 4;

// Every wobble below makes whole cycles over the loop, so the fold only has
// to hide the noise.
float cycle(float t, float loop_seconds, int cycles) {
  return std::sin(kTwoPi * float(cycles) * t / loop_seconds);
}

// Brownish noise: white noise through a one-pole low-pass whose opening
// moves with `opening` (0..1).
struct Wind {
  float low = 0;
  float next(SeededRandom& rng, float opening) {
    low += opening * opening * (rng.signed_unit() - low);
    return low;
  }
};

std::vector<float> finish_loop(std::vector<float> samples, size_t length) {
  close_loop(samples, length);
  return samples;
}

}  // namespace

std::vector<float> day_ambience(SeededRandom& rng) {
  constexpr float kSeconds = 6;
  const size_t length = size_t(kSeconds * kSampleRate);
  std::vector<float> out(length + kSeam);
  Wind wind;
  const float chirp_at[] = {1.3f, 1.45f, 4.1f};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    const float gust = 0.5f + 0.3f * cycle(t, kSeconds, 1) + 0.2f * cycle(t, kSeconds, 3);
    float s = wind.next(rng, 0.1f + 0.12f * gust) * (0.6f + 0.4f * gust) * 3;
    for (float at : chirp_at) {
      const float local = std::fmod(t, kSeconds) - at;
      if (local < 0 || local > 0.09f) continue;
      const float hz = 3200 + 1400 * std::sin(kTwoPi * 11 * local);
      s += 0.12f * std::sin(kTwoPi * hz * local) * std::sin(3.14159265f * local / 0.09f);
    }
    out[i] = s;
  }
  return finish_loop(std::move(out), length);
}

std::vector<float> night_ambience(SeededRandom& rng) {
  constexpr float kSeconds = 6;
  const size_t length = size_t(kSeconds * kSampleRate);
  std::vector<float> out(length + kSeam);
  Wind wind;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    const float drone = std::sin(kTwoPi * 55 * t) * 0.5f + std::sin(kTwoPi * 82.5f * t) * 0.3f;
    const float swell = 0.7f + 0.3f * cycle(t, kSeconds, 2);
    // Crickets chirp three times a second in pairs of short trills.
    const float beat = std::fmod(t * 3, 1.f);
    const float trill = beat < 0.12f ? (std::sin(kTwoPi * 40 * t) > 0 ? 1.f : 0.f) : 0.f;
    const float cricket = trill * std::sin(kTwoPi * 4400 * t) * 0.12f;
    out[i] = drone * swell * 0.5f + cricket + wind.next(rng, 0.08f) * 0.8f;
  }
  return finish_loop(std::move(out), length);
}

std::vector<float> copter_engine(SeededRandom& rng) {
  constexpr float kSeconds = 1;
  const size_t length = size_t(kSeconds * kSampleRate);
  std::vector<float> out(length + kSeam);
  Wind thump;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    // Twelve blade passes a second, each a sharp swell of low noise.
    const float blade = std::fmod(t * 12, 1.f);
    const float pass = std::exp(-blade * 9);
    const float rotor = thump.next(rng, 0.22f) * pass * 4;
    const float hum = (std::fmod(t * 110, 1.f) * 2 - 1) * 0.18f;
    const float whine = std::sin(kTwoPi * 1800 * t) * 0.04f;
    out[i] = rotor + hum + whine;
  }
  return finish_loop(std::move(out), length);
}

}  // namespace grimstep::assets

/*
 * Mixes voices into one buffer of float samples. render sizes it for the voice that ends last,
 * then add_voice adds each voice on top: pitch advances the phase, the phase gives the wave, two
 * filters shape it and envelope scales it. The sum is not clamped; normalise and close_loop rework
 * a finished buffer in place.
 */
#include "tools/asset_gen/synth.h"

#include <algorithm>
#include <cmath>

namespace grimstep::assets {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kTail = 0.02f;  // seconds of quiet after the last voice
// The shortest rise a voice gets: a jump from silence to full would click.
constexpr float kMinAttack = 0.002f;

// The hold falls from 1 + punch to 1, where the release takes over without a step; halfway through
// the release the gain is 0.25. A zero release skips its branch, and so the division.
float envelope(const Voice& v, float t) {
  const float attack = std::max(v.attack, kMinAttack);
  if (t < attack) return t / attack;
  t -= attack;
  if (t < v.hold) return 1 + v.punch * (1 - t / std::max(v.hold, 1e-6f));
  t -= v.hold;
  if (t < v.release) {
    const float left = 1 - t / v.release;
    return left * left;
  }
  return 0;
}

float pitch(const Voice& v, float t) {
  const float span = v.repeat > 0 ? v.repeat : std::max(v.length(), 1e-6f);
  const float progress = std::fmod(t, span) / span;
  // Equal times give equal ratios: a slide from 440 to 880 Hz passes about 622 Hz halfway. from_hz
  // must not be zero, since it divides.
  float hz = v.from_hz * std::pow(v.to_hz / v.from_hz, progress);
  if (v.jump_at >= 0 && t >= v.jump_at) hz *= v.jump_ratio;
  if (v.vibrato_depth > 0) hz *= 1 + v.vibrato_depth * std::sin(kTwoPi * v.vibrato_hz * t);
  return std::max(hz, 1.f);
}

void add_voice(const Voice& v, std::vector<float>& out, SeededRandom& rng) {
  const size_t first = size_t(v.start * kSampleRate);
  // envelope stretches a shorter attack to kMinAttack, so without the extra time the end of the
  // release would be cut.
  const size_t count = size_t((v.length() + kMinAttack) * kSampleRate);
  // Drawn for every voice, noise or not, so adding a voice shifts the noise of those after it.
  float phase = 0, noise = rng.signed_unit();
  float low = 0, slow = 0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = float(i) / kSampleRate;
    const float step = pitch(v, t) / kSampleRate;
    const float before = phase;
    phase += step;
    if (phase >= 1) phase -= std::floor(phase);
    // Noise takes a new value twice a period, so its pitch can slide too.
    if (v.wave == Wave::noise && (phase < before || (before < 0.5f && phase >= 0.5f)))
      noise = rng.signed_unit();
    float s = 0;
    switch (v.wave) {
      case Wave::square:
        s = phase < v.duty ? 1.f : -1.f;
        break;
      case Wave::saw:
        s = 2 * phase - 1;
        break;
      case Wave::triangle:
        s = 1 - 4 * std::abs(phase - 0.5f);
        break;
      case Wave::sine:
        s = std::sin(kTwoPi * phase);
        break;
      case Wave::noise:
        s = noise;
        break;
    }
    // A lowpass of 0.5 moves low a quarter of the way to s per sample. slow trails low in the same
    // way, and subtracting it removes the lows.
    low += v.lowpass * v.lowpass * (s - low);
    slow += v.highpass * v.highpass * (low - slow);
    s = low - slow;
    float gain = envelope(v, t) * v.volume;
    if (v.tremolo_depth > 0)
      gain *= 1 - v.tremolo_depth * (0.5f + 0.5f * std::sin(kTwoPi * v.tremolo_hz * t));
    out[first + i] += s * gain;
  }
}

}  // namespace

Voice tone(Wave wave, float from_hz, float to_hz, float attack, float hold, float release) {
  Voice v;
  v.wave = wave;
  v.from_hz = from_hz;
  v.to_hz = to_hz;
  v.attack = attack;
  v.hold = hold;
  v.release = release;
  return v;
}

std::vector<float> render(const std::vector<Voice>& voices, SeededRandom& rng) {
  float length = 0;
  for (const Voice& v : voices) length = std::max(length, v.start + v.length());
  std::vector<float> out(size_t((length + kTail) * kSampleRate), 0.f);
  for (const Voice& v : voices) add_voice(v, out, rng);
  return out;
}

void normalise(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0) return;
  for (float& s : samples) s *= peak / loudest;
}

void close_loop(std::vector<float>& samples, size_t loop_length) {
  if (samples.size() <= loop_length) return;
  // With 1000 samples and a loop of 800, sample 0 becomes old sample 800, and sample 100 is an
  // even mix of old 100 and 900.
  const size_t fade = samples.size() - loop_length;
  // The start fades in while the overflow fades out over it: the last loop
  // sample is then followed, on the wrap, by what truly came after it.
  for (size_t i = 0; i < fade; ++i) {
    const float t = float(i) / float(fade);
    samples[i] = samples[i] * t + samples[loop_length + i] * (1 - t);
  }
  samples.resize(loop_length);
}

}  // namespace grimstep::assets

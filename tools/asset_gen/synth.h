#pragma once
// An 8-bit style sound synthesiser: square, saw, triangle, sine and noise
// voices with pitch slides, jumps, vibrato and simple filters under an
// attack-hold-release envelope. Sounds are made of a few such voices.

#include <vector>

#include "tools/asset_gen/seeded_random.h"

namespace grimstep::assets {

inline constexpr int kSampleRate = 22050;

enum class Wave { square, saw, triangle, sine, noise };

struct Voice {
  Wave wave = Wave::square;
  float from_hz = 440, to_hz = 440;  // the pitch slides exponentially over the voice
  float attack = 0.005f, hold = 0.05f, release = 0.2f;  // seconds
  float start = 0;                                      // seconds into the sound
  float punch = 0;    // extra loudness at the start of the hold, fading over it
  float duty = 0.5f;  // share of a square wave's period spent high
  float vibrato_hz = 0, vibrato_depth = 0;  // depth as a share of the pitch
  float jump_at = -1, jump_ratio = 1;       // the pitch is multiplied after jump_at seconds
  float repeat = 0;                         // the slide starts over every `repeat` seconds
  float tremolo_hz = 0, tremolo_depth = 0;  // loudness wobble
  float lowpass = 1;                        // 0..1, 1 lets everything through
  float highpass = 0;                       // 0..1, 0 keeps the lows
  float volume = 1;

  // The voice's length in seconds, from its start.
  float length() const { return attack + hold + release; }

  // Chained settings, so a sound reads as one line per voice.
  Voice& after(float seconds) {
    start = seconds;
    return *this;
  }
  Voice& punchy(float amount) {
    punch = amount;
    return *this;
  }
  Voice& pulse(float share) {
    duty = share;
    return *this;
  }
  Voice& vibrato(float hz, float depth) {
    vibrato_hz = hz, vibrato_depth = depth;
    return *this;
  }
  Voice& jump(float at, float ratio) {
    jump_at = at, jump_ratio = ratio;
    return *this;
  }
  Voice& repeating(float seconds) {
    repeat = seconds;
    return *this;
  }
  Voice& tremolo(float hz, float depth) {
    tremolo_hz = hz, tremolo_depth = depth;
    return *this;
  }
  Voice& muffled(float amount) {
    lowpass = amount;
    return *this;
  }
  Voice& thin(float amount) {
    highpass = amount;
    return *this;
  }
  Voice& loud(float amount) {
    volume = amount;
    return *this;
  }
};

// A voice of the given wave sliding from `from_hz` to `to_hz`.
Voice tone(Wave wave, float from_hz, float to_hz, float attack, float hold, float release);

// The voices mixed at kSampleRate, as long as the longest voice plus a
// short tail; noise comes from `rng`.
std::vector<float> render(const std::vector<Voice>& voices, SeededRandom& rng);

// Scales the sound so its loudest sample is `peak`; silence stays silent.
void normalise(std::vector<float>& samples, float peak);

// Folds the part past `loop_length` samples back over the start, so that
// the first `loop_length` samples play round and round without a click.
void close_loop(std::vector<float>& samples, size_t loop_length);

}  // namespace grimstep::assets

#pragma once
// Every sound clip of the game by name, and its synthesis. A clip's voices
// come from its recipe; its noise and small variations are seeded from its
// name, so each build makes the same bytes.

#include <cstdint>
#include <string_view>
#include <vector>

namespace grimstep::assets {

struct SoundInfo {
  std::string_view name;  // file name without ".wav"
  bool loop = false;      // made to play round and round without a click
  std::string_view what;  // what it sounds like, for people making content
};

// Every clip, in a fixed order.
const std::vector<SoundInfo>& sound_list();

// The clip's description; nullptr when there is no such clip.
const SoundInfo* find_sound(std::string_view name);

struct SoundClip {
  int sample_rate = 0;
  std::vector<int16_t> samples;  // mono
  bool loop = false;
  float seconds() const { return sample_rate > 0 ? float(samples.size()) / sample_rate : 0; }
};

// The clip synthesised; empty (no samples) for an unknown name.
SoundClip make_sound(std::string_view name);

}  // namespace grimstep::assets

#pragma once
// WAV files of 16-bit mono PCM: the form every sound clip is written in.

#include <cstdint>
#include <string>
#include <vector>

namespace grimstep::assets {

// The whole file: a RIFF header, a "fmt " chunk and the "data" chunk.
std::vector<uint8_t> encode_wav(const std::vector<int16_t>& samples, int sample_rate);

// Writes the file, replacing any old one at once; false when it cannot.
bool save_wav(const std::string& path, const std::vector<int16_t>& samples, int sample_rate);

}  // namespace grimstep::assets

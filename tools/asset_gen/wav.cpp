/*
 * Builds a WAV file in memory, a 44-byte header and then the samples, and hands it to the file
 * writer in one piece. The put helpers append low byte first, as RIFF requires, whatever the
 * host's byte order.
 */
#include "tools/asset_gen/wav.h"

#include "engine/files.h"

namespace grimstep::assets {

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put_u16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

// The array type admits only four-character literals; their closing zero is not written.
void put_tag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> encode_wav(const std::vector<int16_t>& samples, int sample_rate) {
  const uint32_t data_bytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  // Counts what follows this field, so the 44 header bytes less 8: 100 samples give 200 data bytes
  // and 236 here.
  put_u32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);  // chunk size
  put_u16(out, 1);   // PCM
  put_u16(out, 1);   // mono
  put_u32(out, uint32_t(sample_rate));
  put_u32(out, uint32_t(sample_rate) * 2);  // bytes per second
  put_u16(out, 2);                          // bytes per frame
  put_u16(out, 16);                         // bits per sample
  put_tag(out, "data");
  put_u32(out, data_bytes);
  for (int16_t s : samples) put_u16(out, uint16_t(s));
  return out;
}

bool save_wav(const std::string& path, const std::vector<int16_t>& samples, int sample_rate) {
  const std::vector<uint8_t> bytes = encode_wav(samples, sample_rate);
  return eng::write_file_atomic(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace grimstep::assets

/*
 * Compares the world's audio sources with the mixer on each update and starts, halts or adjusts
 * channels to match. A voice ties one source to the channel of the same index, and remembers the
 * last play count it saw. Clips are loaded on first use and cached, with a further cached copy for
 * each pitch step.
 */
#include "app/front/audio_out.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "app/front/assets.h"
#include "engine/world.h"

namespace front {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
constexpr float kPitchSteps = 20;  // per unit of pitch
constexpr float kSilentPitch = 0.01f;

// Rounding limits how many copies a clip can have: 1.03 becomes 1.05, while 1.02 becomes 1 and
// plays the original.
float quantised_pitch(float pitch) { return std::round(pitch * kPitchSteps) / kPitchSteps; }

// The clip's frames played `pitch` times as fast, by linear interpolation.
std::vector<int16_t> resampled(const Mix_Chunk& chunk, int channels, float pitch) {
  const auto* in = reinterpret_cast<const int16_t*>(chunk.abuf);
  // In stereo a frame is four bytes, so 4096 bytes hold 1024 frames, and pitch 2 gives 512. An
  // empty clip gives no output frames, so the loop never computes frames - 1 from zero.
  const size_t frames = chunk.alen / sizeof(int16_t) / static_cast<size_t>(channels);
  const auto out_frames = static_cast<size_t>(static_cast<double>(frames) / pitch);
  std::vector<int16_t> out(out_frames * static_cast<size_t>(channels));
  for (size_t f = 0; f < out_frames; ++f) {
    const double at = static_cast<double>(f) * pitch;
    const auto i = static_cast<size_t>(at);
    // The last frame has no successor and is blended with itself.
    const size_t j = std::min(i + 1, frames - 1);
    const double t = at - static_cast<double>(i);
    for (int c = 0; c < channels; ++c) {
      const double a = in[i * channels + c], b = in[j * channels + c];
      out[f * channels + c] = static_cast<int16_t>(a + (b - a) * t);
    }
  }
  return out;
}

}  // namespace

AudioOut::AudioOut(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // Kept even when the mixer cannot open: quitting the subsystem waits for
  // the driver's device watcher to wind down (about a tenth of a second with
  // ALSA and no sound card), which would hold back the first frame.
  subsystem_ = true;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) return;
  // The device may have opened with other settings than requested, and resampling depends on the
  // real format and channel count.
  open_ = Mix_QuerySpec(&frequency_, &format_, &channels_) != 0;
}

AudioOut::~AudioOut() {
  if (open_) {
    Mix_HaltChannel(-1);
    // Chunks have to be freed while the mixer is still open; left to the member destructors, they
    // would go after it had closed.
    sounds_.clear();
    Mix_CloseAudio();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::update(eng::World& world) {
  if (!open_) return;
  for (size_t c = 0; c < voices_.size(); ++c)
    if (voices_[c].source.gone() && Mix_Playing(static_cast<int>(c))) Mix_HaltChannel(static_cast<int>(c));
  for (eng::AudioSource* source : world.find_all<eng::AudioSource>(true)) {
    // The reference points into voices_, which the next call may reallocate, so it must not be
    // kept beyond this pass of the loop.
    Voice& voice = voice_for(*source);
    const int channel = static_cast<int>(&voice - voices_.data());
    // Comparing counts catches a restart of a sound that never stopped. A sound that started and
    // ended between two updates is noted but not played.
    if (source->play_count() != voice.seen_play_count) {
      voice.seen_play_count = source->play_count();
      if (source->is_playing()) start(voice, *source, world);
    } else if (!source->is_playing() && Mix_Playing(channel)) {
      Mix_HaltChannel(channel);
    }
    if (Mix_Playing(channel))
      Mix_Volume(channel, source->mute ? 0 : static_cast<int>(std::clamp(source->volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
}

// Slots of sources that are gone are reused in place, since erasing one would shift the later
// voices onto other channels. Only a new slot needs another mixer channel.
AudioOut::Voice& AudioOut::voice_for(eng::AudioSource& source) {
  for (Voice& v : voices_)
    if (v.source == &source) return v;
  // A new voice has heard no start yet, so a sound its source started
  // before the voice was made is still played.
  const Voice fresh{&source, 0};
  auto free_slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.source.gone(); });
  if (free_slot != voices_.end()) return *free_slot = fresh;
  voices_.push_back(fresh);
  Mix_AllocateChannels(static_cast<int>(voices_.size()));
  return voices_.back();
}

void AudioOut::start(Voice& voice, const eng::AudioSource& source, eng::World& world) {
  const int channel = static_cast<int>(&voice - voices_.data());
  // Halting comes first, so the old sound also ends when the pitch is too low or no chunk can be
  // loaded.
  Mix_HaltChannel(channel);
  if (source.pitch < kSilentPitch) return;
  Mix_Chunk* chunk = sound(source.clip, clip_file(source, world), source.pitch);
  if (chunk) Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0);
}

std::string AudioOut::clip_file(const eng::AudioSource& source, eng::World& world) const {
  if (const eng::AudioClip* clip = world.audio().find(source.clip))
    if (!clip->source.empty() && std::filesystem::is_regular_file(clip->source)) return clip->source;
  return sound_path(asset_dir_, source.clip);
}

Mix_Chunk* AudioOut::sound(const std::string& clip, const std::string& file, float pitch) {
  auto base = sounds_.find(clip);
  if (base == sounds_.end()) base = sounds_.emplace(clip, Sound{ChunkPtr(Mix_LoadWAV(file.c_str())), {}}).first;
  Mix_Chunk* original = base->second.chunk.get();
  const float step = quantised_pitch(pitch);
  // Resampling reads 16-bit samples, the format asked for when opening.
  if (!original || step == 1 || format_ != AUDIO_S16SYS) return original;
  const std::string key = clip + '@' + std::to_string(step);
  auto it = sounds_.find(key);
  if (it == sounds_.end()) {
    Sound pitched{nullptr, resampled(*original, channels_, step)};
    // QuickLoad_RAW keeps pointing at the samples, which the Sound owns.
    pitched.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                                          static_cast<Uint32>(pitched.samples.size() * sizeof(int16_t))));
    // Moving the Sound hands over the vector's buffer without copying it, so the chunk's pointer
    // to the samples stays valid.
    it = sounds_.emplace(key, std::move(pitched)).first;
  }
  return it->second.chunk.get();
}

void AudioOut::set_paused(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

int AudioOut::playing_channel(const eng::AudioSource& source) const {
  if (!open_) return -1;
  for (size_t c = 0; c < voices_.size(); ++c)
    if (voices_[c].source == &source && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
  return -1;
}

}  // namespace front

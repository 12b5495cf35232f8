#pragma once
// Turns the world's audio channels into sound with SDL_mixer. Every
// eng::AudioSource gets a mixer channel of its own; a source whose
// play_count changed while it plays has been (re)started, one that stopped
// playing is halted, and volume and mute follow the source every frame.
//
// Pitch: SDL_mixer has no pitch control, so a pitched sound plays a copy
// of its clip resampled at start, in steps of 1/20, which changes speed and
// pitch together as the engine's own time keeping assumes. A pitch changed
// while the sound plays is heard from the next start.
//
// Without an audio device everything here does nothing, without an error.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/front/sdl_ptr.h"
#include "engine/audio.h"
#include "engine/ref.h"

namespace eng {
class World;
}

namespace front {

class AudioOut {
 public:
  explicit AudioOut(std::string asset_dir);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  bool has_device() const { return open_; }
  // Matches the sounds to the state of the world's audio sources.
  void update(eng::World& world);
  // Holds every sound while the window is in the background.
  void set_paused(bool paused);
  // The mixer channel sounding `source` now; -1 when it is silent.
  int playing_channel(const eng::AudioSource& source) const;

 private:
  struct Voice {
    eng::Ref<eng::AudioSource> source;  // empty: the channel is free
    int seen_play_count = 0;
  };
  // A clip as the mixer plays it; pitched copies own their samples.
  struct Sound {
    ChunkPtr chunk;
    std::vector<int16_t> samples;
  };

  Voice& voice_for(eng::AudioSource& source);
  void start(Voice& voice, const eng::AudioSource& source, eng::World& world);
  Mix_Chunk* sound(const std::string& clip, const std::string& file, float pitch);
  std::string clip_file(const eng::AudioSource& source, eng::World& world) const;

  std::string asset_dir_;
  bool subsystem_ = false;  // SDL's audio is initialised, whether or not the mixer opened
  bool open_ = false;
  int frequency_ = 0;
  uint16_t format_ = 0;
  int channels_ = 0;
  std::vector<Voice> voices_;  // a voice's index is its mixer channel
  std::map<std::string, Sound> sounds_;  // by clip and pitch step
};

}  // namespace front

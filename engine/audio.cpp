/*
 * Finds clips by name and tracks how far each channel has played. A source holds only the clip's
 * name and looks it up in the world's library on play and on every update while playing, so a
 * changed name or replaced clip takes effect at the next update.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect.h"
#include "engine/world.h"

namespace eng {

const AudioClip& AudioLibrary::add(AudioClip clip) {
  auto it = clips_.find(clip.name);
  if (it != clips_.end()) {
    *it->second = std::move(clip);
    return *it->second;
  }
  auto owned = std::make_unique<AudioClip>(std::move(clip));
  // The reference is to the heap clip, so its name stays readable while emplace takes over the
  // pointer.
  const AudioClip& out = *owned;
  clips_.emplace(out.name, std::move(owned));
  return out;
}

const AudioClip* AudioLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AudioLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, c] : clips_) out.push_back(name);
  return out;
}

void AudioSource::reflect(Reflector<AudioSource>& r) {
  r.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("play_on_start", &AudioSource::play_on_start)
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop);
}

const AudioClip* AudioSource::resolved_clip() const {
  return object() ? world().audio().find(clip) : nullptr;
}

void AudioSource::play() {
  if (!resolved_clip()) return;
  playing_ = true;
  time_ = 0;
  ++play_count_;
}

void AudioSource::stop() {
  playing_ = false;
  time_ = 0;
}

void AudioSource::on_start() {
  if (play_on_start) play();
}

void AudioSource::on_update() {
  if (!playing_) return;
  const AudioClip* c = resolved_clip();
  if (!c) {
    stop();
    return;
  }
  // A negative pitch counts as 0: the position holds still instead of running backwards.
  time_ += world().time().unscaled_delta * std::max(pitch, 0.0f);
  if (time_ < c->length) return;
  // The remainder carries the overshoot into the next pass: 2.1 s into a 2 s clip resumes at 0.1.
  // A zero-length clip stops even when looping, as fmod by 0 gives NaN.
  if (loop && c->length > 0)
    time_ = std::fmod(time_, c->length);
  else
    stop();
}

}  // namespace eng

// The game manager's sound and effect service: one-shot clips on a small
// pool of channels, a short muting window that defers sounds, and particle
// bursts fired by emitter name.

#include <algorithm>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"

namespace grimstep {

namespace {
// A sound that refuses overlap is not started again within this many seconds.
constexpr float kOverlapWindow = 0.1f;
// Frames during which set_mute_sound defers sounds.
constexpr int kMuteFrames = 2;
// A varied pitch lies within this much of 1.
constexpr float kPitchSpread = 0.1f;
}  // namespace

bool G::hold_back_sound(const std::string& name) {
  sound_requested.emit(name);  // every request passes here first
  if (mute_sound > 0) {
    muted_sounds.push_back(name);
    return true;
  }
  return ask(signals().sound_off_asked);
}

bool G::started_lately(const std::string& name) const {
  return std::any_of(audio.Asource.begin(), audio.Asource.end(), [&](const auto& ch) {
    return ch && ch->is_playing() && ch->clip == name && ch->time() < kOverlapWindow;
  });
}

const eng::AudioClip* G::find_clip(const std::string& name) const {
  const auto& allowed = audio.Aclip;
  if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), name) == allowed.end())
    return nullptr;
  return world().audio().find(name);
}

void G::start_on_free_channel(const eng::AudioClip& clip, float volume, float pitch) {
  for (const auto& ch : audio.Asource) {
    if (!ch || ch->is_playing()) continue;
    ch->set_clip(clip);
    ch->volume = volume;
    ch->pitch = pitch;
    ch->play();
    return;
  }
}

void G::play_sound(const std::string& name, bool multiplay, bool randomize_speed) {
  if (hold_back_sound(name)) return;
  if (!multiplay && started_lately(name)) return;
  const eng::AudioClip* clip = find_clip(name);
  if (!clip) return;
  const float pitch =
      randomize_speed ? world().cosmetic_random().range(1 - kPitchSpread, 1 + kPitchSpread) : 1.0f;
  start_on_free_channel(*clip, 1, pitch);
}

void G::play_sound(const std::string& name) { play_sound(name, true, false); }

void G::play_sound_volume(const std::string& name, float V) {
  if (hold_back_sound(name)) return;
  if (const eng::AudioClip* clip = find_clip(name)) start_on_free_channel(*clip, V, 1);
}

void G::play_sound_pitch(const std::string& name, float P) {
  if (hold_back_sound(name)) return;
  if (const eng::AudioClip* clip = find_clip(name)) start_on_free_channel(*clip, 1, P);
}

void G::play_AC(const eng::AudioClip& AC) {
  if (hold_back_sound(AC.name)) return;
  start_on_free_channel(AC, 1, 1);
}

void G::set_mute_sound() { mute_sound = kMuteFrames; }

void G::update_mute_sound() {
  if (mute_sound <= 0 || --mute_sound > 0) return;
  // Only the names were kept: every deferred sound refuses overlap and varies its pitch.
  std::vector<std::string> deferred;
  deferred.swap(muted_sounds);
  for (const std::string& name : deferred) play_sound(name, false, true);
}

void G::add_effect(const std::string& name, eng::Vec3 pos, int count) {
  for (const auto& emitter : effects) {
    if (!emitter || emitter->name() != name) continue;
    emitter->object()->set_position(pos);
    emitter->emit(count);
    return;
  }
}

}  // namespace grimstep

#pragma once
// Sound clips by name and the channels that play them. The engine only keeps
// the state of each channel (what plays, how far it got); the front end
// turns that into sound, and a headless run simply keeps time.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace eng {

template <class T>
class Reflector;

struct AudioClip {
  std::string name;
  float length = 0;    // seconds
  std::string source;  // file path or sample data id, for the front end
};

class AudioLibrary {
 public:
  // Adds the clip, or replaces the one of the same name in place, so
  // pointers handed out before stay good.
  const AudioClip& add(AudioClip clip);
  // nullptr when no clip has that name.
  const AudioClip* find(std::string_view name) const;
  std::vector<std::string> names() const;  // sorted

 private:
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

// One channel. Time runs on real (unscaled) frame time times the pitch, so
// sounds keep going while the game is paused or slowed.
class AudioSource : public Behaviour<AudioSource> {
 public:
  std::string clip;  // name in the world's audio library
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; 2 plays an octave up in half the time
  bool loop = false;
  bool mute = false;  // keeps time but makes no sound
  bool play_on_start = false;

  static void reflect(Reflector<AudioSource>& r);

  // The clip named by `clip`; nullptr when the library has none.
  const AudioClip* resolved_clip() const;
  void set_clip(const AudioClip& c) { clip = c.name; }
  // Starts the clip from the beginning; nothing plays without a known clip.
  void play();
  // Stops and rewinds.
  void stop();
  bool is_playing() const { return playing_; }
  float time() const { return time_; }  // seconds into the clip
  // Goes up by one with every play() that started the clip, so the front end
  // can tell a restart from a sound that is still going.
  int play_count() const { return play_count_; }

 protected:
  void on_start() override;
  void on_update() override;
  // A channel whose object goes away falls silent.
  void on_disable() override { stop(); }

 private:
  bool playing_ = false;
  float time_ = 0;
  int play_count_ = 0;
};

}  // namespace eng

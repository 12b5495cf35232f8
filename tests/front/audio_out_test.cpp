// Sound channels on SDL_mixer's dummy device: what plays, stops, restarts
// and how loud; silence without any device.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/front/audio_out.h"
#include "engine/audio.h"
#include "engine/world.h"
#include "tests/engine/scratch_dir.h"

namespace front {
namespace {

// Used for both the samples and the header, so the tone's pitch and length agree with what the
// file declares.
constexpr int kRate = 44100;

// A mono 16-bit PCM WAV of a tone.
void write_tone(const std::string& path, float seconds) {
  const auto frames = static_cast<uint32_t>(kRate * seconds);
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i)
    samples[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / kRate));
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // Two bytes for each mono frame: half a second is 22050 frames, or 44100 bytes.
  const uint32_t bytes = frames * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // Length of the format fields that follow, up to the bits per sample.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second, then bytes per frame, then bits per sample; the three must agree for 16-bit
  // mono.
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Gives each test a world with one source and a real sound file on disk. Tests build their own
// AudioOut, since some change the driver first.
class AudioPlaying : public ::testing::Test {
 protected:
  AudioPlaying() {
    // Has to be set before an AudioOut opens the device. It overwrites an earlier value, so a test
    // that picked another driver does not affect the next.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(assets.path("sounds"));
    write_tone(assets.path("sounds/beep.wav"), 0.5f);
    world.audio().add({"beep", 0.5f, ""});
    source = world.create_object("channel")->add_component<eng::AudioSource>();
    source->clip = "beep";
  }

  eng::test_support::ScratchDir assets;
  eng::World world;
  eng::AudioSource* source = nullptr;
};

TEST_F(AudioPlaying, APlayStartsTheSoundAndAStopHaltsIt) {
  AudioOut audio(assets.root().string());
  ASSERT_TRUE(audio.has_device());
  audio.update(world);
  EXPECT_EQ(audio.playing_channel(*source), -1);
  // play() and stop() are requests on the source; the mixer follows at the next update().
  source->play();
  audio.update(world);
  const int channel = audio.playing_channel(*source);
  ASSERT_GE(channel, 0);
  // A volume of -1 asks for the current value without changing it.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
  source->stop();
  audio.update(world);
  EXPECT_EQ(audio.playing_channel(*source), -1);
}

TEST_F(AudioPlaying, VolumeAndMuteFollowTheSourceWhilePlaying) {
  AudioOut audio(assets.root().string());
  ASSERT_TRUE(audio.has_device());
  // Looping keeps the half-second sound from ending by itself before the checks.
  source->loop = true;
  source->play();
  audio.update(world);
  const int channel = audio.playing_channel(*source);
  ASSERT_GE(channel, 0);
  source->volume = 0.5f;
  audio.update(world);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  source->mute = true;
  audio.update(world);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  EXPECT_EQ(audio.playing_channel(*source), channel);  // muted sounds keep going
}

TEST_F(AudioPlaying, APitchedSoundPlaysAResampledCopy) {
  AudioOut audio(assets.root().string());
  ASSERT_TRUE(audio.has_device());
  source->play();
  audio.update(world);
  // Length in bytes, kept as a number for comparing with the second chunk.
  const Uint32 normal = Mix_GetChunk(audio.playing_channel(*source))->alen;
  source->pitch = 2;
  // The sound is started again after the pitch change, and the chunk is read once update() has
  // run.
  source->play();
  audio.update(world);
  ASSERT_GE(audio.playing_channel(*source), 0);
  const Uint32 fast = Mix_GetChunk(audio.playing_channel(*source))->alen;
  // Twice the pitch needs half the samples; the margin of 0.01 leaves room for rounding in the
  // resampling.
  EXPECT_NEAR(static_cast<double>(fast) / normal, 0.5, 0.01);
}

TEST_F(AudioPlaying, ASourceThatGoesAwayFallsSilent) {
  AudioOut audio(assets.root().string());
  ASSERT_TRUE(audio.has_device());
  source->loop = true;
  source->play();
  audio.update(world);
  // Remembered now, because the source must not be used once its object is destroyed; the mixer
  // itself is asked afterwards.
  const int channel = audio.playing_channel(*source);
  ASSERT_GE(channel, 0);
  world.destroy(source->object());
  world.step(1 / 60.f);
  audio.update(world);
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(AudioPlaying, AMissingClipFileIsSilence) {
  AudioOut audio(assets.root().string());
  // The world knows this clip, but no sound file was written for it, so the failure comes at
  // loading.
  world.audio().add({"nothing_here", 1, ""});
  source->clip = "nothing_here";
  source->play();
  audio.update(world);
  EXPECT_EQ(audio.playing_channel(*source), -1);
}

TEST_F(AudioPlaying, WithoutADeviceEverythingIsSilentAndFine) {
  SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  AudioOut audio(assets.root().string());
  EXPECT_FALSE(audio.has_device());
  source->play();
  audio.update(world);
  audio.set_paused(true);
  EXPECT_EQ(audio.playing_channel(*source), -1);
}

// A driver that starts but whose device will not open (a sound file that
// cannot be written) keeps SDL's audio up for the mixer's life; the next
// mixer on a working device plays all the same.
TEST_F(AudioPlaying, AfterADeviceThatWouldNotOpenTheNextOnePlays) {
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  // The folder is not created, so the driver has nowhere to write its file and the device fails to
  // open.
  SDL_setenv("SDL_DISKAUDIOFILE", assets.path("no_such_folder/sound.raw").c_str(), 1);
  {
    // The inner block ends this mixer before the next one is built.
    AudioOut silent(assets.root().string());
    EXPECT_FALSE(silent.has_device());
    source->play();
    silent.update(world);
    EXPECT_EQ(silent.playing_channel(*source), -1);
  }
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioOut audio(assets.root().string());
  ASSERT_TRUE(audio.has_device());
  // Played again, as the first request was already handled by the silent mixer.
  source->play();
  audio.update(world);
  EXPECT_GE(audio.playing_channel(*source), 0);
}

}  // namespace
}  // namespace front

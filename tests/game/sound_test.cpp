// The game manager's sound and effect service: channels, the overlap window,
// the muting window with its deferred sounds, the sound setting, and effect
// bursts by emitter name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/particles.h"
#include "game/progress/player.h"
#include "game_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::GameWorld;

// A game with three sound channels, three one-second clips and three effect emitters. The tests
// look at the channels directly to see which clip, volume and pitch each request ended up with.
class SoundTest : public GameWorld {
 protected:
  void SetUp() override {
    for (const char* clip : {"move_obj", "coin", "door"}) world.audio().add({clip, 1.0f, ""});
    eng::Object* pool = world.create_object("effects");
    // The name "dust" appears twice so that a test can tell the first match from a later one.
    for (const char* name : {"dust", "spark", "dust"})
      world.create_object(name, pool)->add_component<eng::ParticleEmitter>();
    game = &make_game([&](G& g) {
      g.effects_pool = pool;
      for (int i = 0; i < 3; ++i)
        g.audio.Asource.emplace_back(
            world.create_object("channel")->add_component<eng::AudioSource>());
    });
    // One frame runs before each test body, so the tests act on a game that has already been
    // stepped.
    step();
  }

  // Collects the channels still sounding, in channel order; one whose clip has ended or was
  // stopped does not count.
  std::vector<eng::AudioSource*> playing() {
    std::vector<eng::AudioSource*> out;
    for (const auto& ch : game->audio.Asource)
      if (ch->is_playing()) out.push_back(ch.get());
    return out;
  }
  eng::AudioSource& channel(size_t i) { return *game->audio.Asource[i]; }

  G* game = nullptr;
};

TEST_F(SoundTest, OverlapRefusedWithinATenthOfASecond) {
  game->play_sound("move_obj", false, false);
  game->play_sound("move_obj", false, false);
  EXPECT_EQ(playing().size(), 1u);

  // At 0.05 s the first sound is still inside the tenth of a second, so the same clip is refused
  // although two channels are free.
  step(1, 0.05f);
  game->play_sound("move_obj", false, false);
  EXPECT_EQ(playing().size(), 1u);
  step(1, 0.06f);  // the first one is 0.11 s in
  game->play_sound("move_obj", false, false);
  EXPECT_EQ(playing().size(), 2u);
}

// With the arguments left out, overlap is allowed and the pitch is not varied: two requests in the
// same frame take channels 0 and 1.
TEST_F(SoundTest, OverlapAllowedUsesAChannelPerRequest) {
  game->play_sound("move_obj");
  game->play_sound("move_obj");
  ASSERT_EQ(playing().size(), 2u);
  EXPECT_EQ(channel(0).clip, "move_obj");
  EXPECT_EQ(channel(1).clip, "move_obj");
  EXPECT_EQ(channel(0).pitch, 1);
  EXPECT_EQ(channel(0).volume, 1);
}

TEST_F(SoundTest, WhenEveryChannelIsBusyASoundIsDropped) {
  for (const char* clip : {"move_obj", "coin", "door"}) game->play_sound(clip);
  // A fourth request finds no free channel. Channel 2 keeping "door" at volume 1 shows that the
  // request neither replaced a running sound nor changed its volume.
  game->play_sound_volume("coin", 0.3f);
  ASSERT_EQ(playing().size(), 3u);
  EXPECT_EQ(channel(2).clip, "door");
  EXPECT_EQ(channel(2).volume, 1);

  step(1, 1.01f);  // everything has ended, and nothing was kept waiting
  EXPECT_TRUE(playing().empty());
}

// Each request sets both values on its channel: the one not asked for is 1, so a volume request
// plays at normal pitch and a pitch request at full volume.
TEST_F(SoundTest, VolumeAndPitchRequestsSetTheirChannel) {
  game->play_sound_volume("coin", 0.25f);
  game->play_sound_pitch("coin", 1.5f);
  EXPECT_EQ(channel(0).volume, 0.25f);
  EXPECT_EQ(channel(0).pitch, 1);
  EXPECT_EQ(channel(1).volume, 1);
  EXPECT_EQ(channel(1).pitch, 1.5f);

  game->play_AC(*world.audio().find("door"));
  EXPECT_EQ(channel(2).clip, "door");
  EXPECT_EQ(channel(2).pitch, 1);
}

TEST_F(SoundTest, VariedPitchStaysWithinTenPercent) {
  std::vector<float> pitches;
  for (int i = 0; i < 20; ++i) {
    game->play_sound("coin", true, true);
    pitches.push_back(channel(0).pitch);
    // Stopping the channel frees it, so the next request lands on channel 0 again and its pitch
    // can be read there.
    channel(0).stop();
  }
  for (float p : pitches) {
    EXPECT_GE(p, 0.9f);
    EXPECT_LE(p, 1.1f);
  }
  // The range check alone would also pass with a constant pitch of 1; this shows that the pitch
  // really varies.
  EXPECT_NE(pitches.front(), pitches.back());
}

// While muted, requests are only queued by clip name, including one made with a clip object. The
// queue is played on the second frame, not the first.
TEST_F(SoundTest, SoundsRequestedWhileMutedPlayRightAfterWithVariedPitch) {
  game->set_mute_sound();
  game->play_sound("coin");
  game->play_AC(*world.audio().find("door"));
  game->play_sound("coin");  // a deferred request refuses overlap
  EXPECT_TRUE(playing().empty());
  EXPECT_EQ(game->muted_sounds, (std::vector<std::string>{"coin", "door", "coin"}));

  step();
  EXPECT_TRUE(playing().empty());
  step();
  // Three names were queued but only two channels play: the second "coin" comes in the same frame
  // as the first and is refused as an overlap.
  ASSERT_EQ(playing().size(), 2u);
  EXPECT_EQ(channel(0).clip, "coin");
  EXPECT_EQ(channel(1).clip, "door");
  EXPECT_NE(channel(0).pitch, 1);
  EXPECT_TRUE(game->muted_sounds.empty());
  EXPECT_EQ(game->mute_sound, 0);
}

// Turning the setting off does not stop a muted game from queuing a request. The queue is still
// emptied when the muting ends, but nothing is heard, so no old sounds pile up.
TEST_F(SoundTest, SoundSettingOffSilencesEverythingAndDropsTheDeferred) {
  player* settings = world.create_object("player")->add_component<player>();
  settings->enable_sound = false;
  game->shares.PL = settings;
  // The player is put into the shared references first, then set_all runs, before any sound is
  // requested.
  game->set_all();
  game->play_sound("coin");
  game->play_sound_pitch("door", 2);
  EXPECT_TRUE(playing().empty());

  game->set_mute_sound();
  game->play_sound("coin");
  EXPECT_EQ(game->muted_sounds.size(), 1u);
  step(2);
  EXPECT_TRUE(game->muted_sounds.empty());
  EXPECT_TRUE(playing().empty());
}

TEST_F(SoundTest, UnknownOrUnlistedNamesDoNothing) {
  game->play_sound("no_such_clip");
  game->add_effect("no_such_effect", {1, 1, 1}, 10);
  EXPECT_TRUE(playing().empty());
  // An unknown effect name must not fall back to some other emitter, so none of them may hold
  // particles.
  for (const auto& e : game->effects) EXPECT_TRUE(e->particles().empty());

  // A clip list, when given, limits what one-shot sounds may play.
  game->audio.Aclip = {"coin"};
  // "door" is a loaded clip that played in other tests; here only its absence from the list keeps
  // it silent.
  game->play_sound("door");
  EXPECT_TRUE(playing().empty());
  game->play_sound("coin");
  EXPECT_EQ(playing().size(), 1u);
}

// The emitters are indexed in the order they were created: 0 and 2 are "dust", 1 is "spark". Only
// index 0 may move and burst, with exactly the four particles asked for.
TEST_F(SoundTest, EffectMovesTheFirstEmitterOfThatNameAndBursts) {
  ASSERT_EQ(game->effects.size(), 3u);
  game->add_effect("dust", {2, 0, 3}, 4);
  eng::ParticleEmitter& first_dust = *game->effects[0];
  EXPECT_EQ(first_dust.object()->position(), Vec3(2, 0, 3));
  EXPECT_EQ(first_dust.particles().size(), 4u);
  EXPECT_TRUE(game->effects[2]->particles().empty());
  EXPECT_TRUE(game->effects[1]->particles().empty());
}

}  // namespace
}  // namespace grimstep

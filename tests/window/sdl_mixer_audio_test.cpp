#include <gtest/gtest.h>

#include <cstdlib>

#include "app/window/sdl_mixer_audio.h"
#include "platform/services/log.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

TEST(ClipNames, OnlyNamesThatStayInsideTheAudioFolderAreSafe) {
  struct Case {
    const char* clip;
    bool safe;
  } cases[] = {
      {"engine", true},       {"ui/click", true},     {"Buy Car-2_b", true},
      {"", false},            {"../secret", false},   {"/etc/passwd", false},
      {"ui//click", false},   {"ui/", false},         {"a\\b", false},
      {"clip.ogg", false},    // no extensions, and so no ".."
  };
  for (const Case& c : cases) EXPECT_EQ(is_safe_clip_name(c.clip), c.safe) << c.clip;
}

// Both with the dummy device (mixing, nothing heard) and with none at all, the
// bookkeeping the game reads is the same.
class SdlMixerAudioTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", GetParam(), 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
  World world;
};

TEST_P(SdlMixerAudioTest, LoopsCountAsPlayingUntilStoppedOrReplaced) {
  SdlMixerAudio audio(std::filesystem::path(DEALERSHIP_SOURCE_ASSETS) / "audio", world.log());
  EXPECT_EQ(audio.has_device(), std::string(GetParam()) == "dummy");
  audio.play(1, "engine", true, 0.5f);
  audio.play(2, "btnClick", false, 1.0f);
  EXPECT_TRUE(audio.is_playing(1));
  EXPECT_FALSE(audio.is_playing(2));   // one-shots never count
  audio.set_volume(1, 2.0f);           // clamped, still playing
  audio.set_muted(true);
  audio.set_paused(true);
  EXPECT_TRUE(audio.is_playing(1));
  audio.play(1, "buycarClci", false, 1.0f);   // a new clip replaces the loop
  EXPECT_FALSE(audio.is_playing(1));
  audio.play(3, "engine", true, 1.0f);
  audio.stop(3);
  audio.stop(99);                      // unknown: ignored
  EXPECT_FALSE(audio.is_playing(3));
}

TEST_P(SdlMixerAudioTest, MissingAndUnsafeClipsAreRefusedWithAWarningNotACrash) {
  SdlMixerAudio audio(std::filesystem::path(DEALERSHIP_SOURCE_ASSETS) / "audio", world.log());
  audio.play(1, "../../etc/passwd", true, 1.0f);
  audio.play(2, "no-such-clip", true, 1.0f);
  EXPECT_TRUE(audio.is_playing(2));    // the game asked for a loop: it counts as one
}

// The master volume scales every channel, the ones sounding and the ones started later;
// muting silences them without losing it. Without a device nothing sounds to scale.
TEST_P(SdlMixerAudioTest, TheMasterVolumeScalesEveryChannel) {
  SdlMixerAudio audio(std::filesystem::path(DEALERSHIP_SOURCE_ASSETS) / "audio", world.log());
  audio.play(1, "engine", true, 0.5f);
  if (!audio.has_device()) {
    EXPECT_EQ(audio.channel_volume(1), std::nullopt);
    return;
  }
  EXPECT_EQ(audio.channel_volume(1), 64);
  audio.set_master_volume(0.5f);
  EXPECT_EQ(audio.channel_volume(1), 32);
  audio.play(2, "engine", true, 1.0f);
  EXPECT_EQ(audio.channel_volume(2), 64);
  audio.set_muted(true);
  EXPECT_EQ(audio.channel_volume(1), 0);
  audio.set_muted(false);
  EXPECT_EQ(audio.channel_volume(1), 32);
  audio.set_master_volume(0.0f);
  EXPECT_EQ(audio.channel_volume(2), 0);
  audio.set_master_volume(1.0f);
  EXPECT_EQ(audio.channel_volume(2), 128);
}

INSTANTIATE_TEST_SUITE_P(Devices, SdlMixerAudioTest, ::testing::Values("dummy", "no-such-driver"));

}  // namespace
}  // namespace dealership

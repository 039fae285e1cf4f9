/*
 * Checks the audio backend that makes no sound but records what it was asked to play. The cue
 * history and the playing state are separate: each play() adds a cue, while only a looping cue
 * marks its source as playing. Volumes are limited on the way in, so both the history and the
 * queries show the kept value.
 */
#include "platform/services/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace dealership {
namespace {

TEST(NullAudio, RecordsEveryCueInOrder) {
  NullAudio audio;
  // Plays through the interface, as game code would, and reads the record from the concrete type.
  AudioBackend& backend = audio;
  backend.play(1, "BTNClick", false, 1.0f);
  backend.play(2, "engine", true, 0.5f);
  const std::vector<AudioCue> expected{{1, "BTNClick", false, 1.0f}, {2, "engine", true, 0.5f}};
  EXPECT_EQ(audio.played(), expected);
  EXPECT_EQ(audio.take_new(), expected);
  backend.play(1, "BidStart", false, 1.0f);
  EXPECT_EQ(audio.take_new(), (std::vector<AudioCue>{{1, "BidStart", false, 1.0f}}));
  EXPECT_EQ(audio.played().size(), 3u);
}

TEST(NullAudio, OnlyLoopsCountAsPlayingUntilStopped) {
  NullAudio audio;
  audio.play(1, "BTNClick", false, 1.0f);
  audio.play(2, "engine", true, 1.0f);
  // A one-shot does not count as playing even right after its play() call.
  EXPECT_FALSE(audio.is_playing(1));
  EXPECT_TRUE(audio.is_playing(2));
  EXPECT_FALSE(audio.is_playing(3));
  audio.stop(2);
  audio.stop(3);  // unknown source: ignored
  EXPECT_FALSE(audio.is_playing(2));
  // A one-shot on a looping source replaces the loop.
  audio.play(4, "rain", true, 1.0f);
  audio.play(4, "thunder", false, 1.0f);
  EXPECT_FALSE(audio.is_playing(4));
}

TEST(NullAudio, VolumesAreKeptInsideZeroToOne) {
  struct Case { float given, kept; };
  // NaN needs its own handling: it fails both comparisons of a plain clamp and would pass through
  // unchanged.
  for (const Case c : {Case{0.25f, 0.25f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{std::nanf(""), 0.0f}}) {
    NullAudio audio;
    audio.play(7, "engine", true, c.given);
    EXPECT_EQ(audio.played().back().volume, c.kept) << c.given;
    EXPECT_EQ(audio.volume(7), c.kept);
    audio.set_volume(7, c.given);
    EXPECT_EQ(audio.volume(7), c.kept);
  }
  NullAudio audio;
  // The value must not be remembered for an idle source; getting 0.5 back would fail the check
  // below.
  audio.set_volume(9, 0.5f);  // nothing playing there
  EXPECT_FALSE(audio.volume(9));
}

TEST(NullAudio, MasterVolumeIsKeptInsideZeroToOne) {
  NullAudio audio;
  EXPECT_EQ(audio.master_volume(), 1.0f);
  struct Case { float given, kept; };
  for (const Case c : {Case{0.4f, 0.4f}, Case{-2.0f, 0.0f}, Case{9.0f, 1.0f}, Case{std::nanf(""), 0.0f}}) {
    audio.set_master_volume(c.given);
    EXPECT_EQ(audio.master_volume(), c.kept) << c.given;
  }
}

TEST(NullAudio, MuteAndPauseApplyToEverything) {
  NullAudio audio;
  EXPECT_FALSE(audio.muted());
  EXPECT_FALSE(audio.paused());
  audio.play(2, "engine", true, 1.0f);
  audio.set_muted(true);
  audio.set_paused(true);
  EXPECT_TRUE(audio.muted());
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(audio.is_playing(2));  // paused, not stopped
  audio.set_paused(false);
  audio.set_muted(false);
  EXPECT_FALSE(audio.muted());
  EXPECT_FALSE(audio.paused());
}

}  // namespace
}  // namespace dealership

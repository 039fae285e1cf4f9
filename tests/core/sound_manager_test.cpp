/*
 * Checks which sound cues reach the audio service, when, and on which source. The fixture owns a
 * world whose audio records cues instead of sounding them; the tests build a manager or a panel in
 * it, tick the world past the flip delay and read the recorded cues back. The manager in charge
 * sits in a static pointer, whose changes are checked too. The clip names are compared with the
 * shipped assets without a world.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"
#include "platform/services/audio.h"

namespace dealership {
namespace {

struct Sounds : ::testing::Test {
  World world{WorldConfig{.echo_log = false}};
  NullAudio& audio = static_cast<NullAudio&>(world.audio());

  SoundManager& make_manager() {
    GameObject& o = world.create("SoundManager");
    SoundManager& sm = o.add_component<SoundManager>();
    GameObject& a = world.create("source", o.id());
    GameObject& b = world.create("source1", o.id());
    a.add_component<AudioSource>();
    b.add_component<AudioSource>();
    sm.source = a.id();
    sm.source1 = b.id();
    return sm;
  }
  GameObject& panel(bool shown = true) {
    GameObject& p = world.create("panel");
    // Hidden before flipSound is added, so that set_active(shown) below is what starts its delay.
    p.set_active(false);
    p.add_component<flipSound>();
    p.set_active(shown);
    return p;
  }
  std::vector<std::string> clips() {
    std::vector<std::string> out;
    // Hands over just the cues since the last call, so a second clips() is empty unless something
    // new played; played() still holds the older ones.
    for (const AudioCue& c : audio.take_new()) out.push_back(c.clip);
    return out;
  }
  void seconds(double s) {
    // One tick more than the truncated product: 0.05 s gives 4 ticks, still short of the 0.1 s
    // delay.
    for (int i = 0; i < static_cast<int>(s * 60) + 1; ++i) world.tick();
  }
};

TEST_F(Sounds, CuesShareOneSourceSoAClickCutsTheSaleSound) {
  SoundManager& sm = make_manager();
  sm.salecarClcik();
  sm.BTNClick();
  const auto cues = audio.played();
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_EQ(cues[0].source, cues[1].source);
  EXPECT_EQ(cues[0].clip, "salecarlclcikc");
  EXPECT_EQ(cues[1].clip, "btnClick");
}

TEST_F(Sounds, PanelFlipsAfterATenthUnlessHiddenFirst) {
  SoundManager& sm = make_manager();
  GameObject& shown = panel();
  seconds(0.05);
  EXPECT_TRUE(clips().empty());
  seconds(0.1);
  EXPECT_EQ(clips(), std::vector<std::string>{"flipsound"});
  EXPECT_EQ(audio.played().back().source, world.get(sm.source1).get_component<AudioSource>()->source_id());

  // The flip started by showing the panel again is still pending when it is hidden one tick later.
  shown.set_active(false);
  shown.set_active(true);
  world.tick();
  shown.set_active(false);
  seconds(0.2);
  EXPECT_TRUE(clips().empty()) << "dropped with the panel";
}

TEST_F(Sounds, PanelsShownBeforeOrWithoutAManagerDoNotCrash) {
  panel();
  SoundManager::cue(&SoundManager::BTNClick);
  seconds(0.2);
  EXPECT_TRUE(clips().empty());

  panel();
  make_manager();   // registers on creation, inside the panel's 0.1 s
  seconds(0.2);
  EXPECT_EQ(clips(), std::vector<std::string>{"flipsound"});
}

TEST_F(Sounds, ADestroyedManagerIsUnregisteredAndASecondOneTakesOver) {
  SoundManager& first = make_manager();
  EXPECT_EQ(SoundManager::instnace, &first);
  SoundManager& second = make_manager();
  EXPECT_EQ(SoundManager::instnace, &first) << "a second manager does not replace the first";
  world.destroy(first.object_id());
  world.tick();
  // The second manager is still alive here, yet it is not promoted.
  EXPECT_EQ(SoundManager::instnace, nullptr);
  world.destroy(second.object_id());
  world.tick();
  SoundManager& third = make_manager();
  EXPECT_EQ(SoundManager::instnace, &third);
}

// A cue whose clip is not shipped is silent in the window (a warning, no sound).
TEST(SoundClips, EveryCueTheManagerPlaysHasItsClipInTheAssets) {
  const SoundManager sm;
  const std::filesystem::path audio = std::filesystem::path(DEALERSHIP_SOURCE_ASSETS) / "audio";
  for (const std::string& clip : {sm.btnClick, sm.auctionCarSound, sm.playerBid, sm.bidStartSound, sm.buycarClci,
                                  sm.salecarlclcikc, sm.flipsound}) {
    EXPECT_TRUE(std::filesystem::exists(audio / (clip + ".ogg"))) << clip;
  }
}

}  // namespace
}  // namespace dealership

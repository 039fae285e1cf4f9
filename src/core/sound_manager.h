// SoundManager: the interface and trading sound cues, and flipSound, which makes a
// panel play the flip sound when it is shown.
//
// Offers: the scene-wide `instnace` (registered when its object is created, so panels
// shown during scene building find it), one operation per cue on the two players
// `source` and `source1`, and SoundManager::cue(&SoundManager::BTNClick), which does
// nothing when the scene has no SoundManager. Each cue cuts off what its player was
// playing. Does not offer: volumes or music.
#pragma once

#include <string>

#include "platform/scene/object.h"

namespace dealership {

class SoundManager : public Component {
  DEALERSHIP_COMPONENT(SoundManager)
 public:
  static inline SoundManager* instnace = nullptr;

  ObjectId source;    // AudioSource for clicks and trading sounds
  ObjectId source1;   // AudioSource for the panel flip
  std::string btnClick = "btnClick";
  std::string auctionCarSound = "auctionCarSound";
  std::string playerBid = "playerBid";
  std::string bidStartSound = "bidStartSound";
  std::string buycarClci = "buycarClci";
  std::string salecarlclcikc = "salecarlclcikc";
  std::string flipsound = "flipsound";

  static constexpr double kFlipDelay = 0.1;   // real seconds before the flip sounds

  void BTNClick();
  void PlayerBoghtacar();
  void PlayerBidSound();
  void BidStart();
  void BuyClickSound();
  void salecarClcik();
  // Waits kFlipDelay real seconds, then plays the flip on `source1` of whichever
  // SoundManager is registered then (none: silent). Run it on the panel's component.
  static Sequence panelflipsound();

  // Plays a cue when the scene has a SoundManager.
  static void cue(void (SoundManager::*play)()) {
    if (instnace) (instnace->*play)();
  }

  static void describe(Describe<SoundManager>& d);

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  void play_on(ObjectId player, const std::string& clip);
};

// Builds an object "SoundManager" under parent with its two players "source" and
// "source1" (AudioSource objects); the manager registers at once.
SoundManager& make_sound_manager(World& world, ObjectId parent);

// Put on a panel: each time it is shown, the flip sound plays 0.1 s later unless
// the panel is hidden again first.
class flipSound : public Component {
  DEALERSHIP_COMPONENT(flipSound)
 protected:
  void on_enable() override;
};

}  // namespace dealership

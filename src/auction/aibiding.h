// Aibiding: a computer bidder in the hall, switched on for each of its bids.
//
// Offers: its amounts `aiBidAmount`, and when switched on: the cheer on its figure, the
// amount of this bid (`bidAmount`, drawn uniformly from the seeded random numbers),
// its sound 0.1 s later and switching itself off 2 s after that, so the next bid finds
// it off again. The label shows the figure's object name.
// Does not offer: when it bids (AuctionFlow's AICallforBid).
#pragma once

#include <vector>

#include "platform/scene/object.h"

namespace dealership {

class Aibiding final : public Component {
  DEALERSHIP_COMPONENT(Aibiding)
 public:
  std::vector<int> aiBidAmount;   // coins; never empty (checked at load)
  int bidAmount = 0;
  ObjectId aud;                   // AudioSource played with each bid

  static constexpr double kSoundDelay = 0.1;   // seconds of game time
  static constexpr double kRestAfter = 2.0;

  static void describe(Describe<Aibiding>& d);

 protected:
  void on_enable() override;

 private:
  Sequence cheer();
};

}  // namespace dealership

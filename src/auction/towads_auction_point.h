// TowadsAuctionPoint: on each car of a line-up, its way onto the stage.
//
// Offers: `id` (its place in the line-up: its gate and its after-auction point), the
// stage point, the roll's speed, and MoveToAuction (marks the car as in the auction,
// rolls it straight onto the stage by moveSpeed a second of game time, never past it,
// then 0.5 s on the stage). The car's "in the auction" flag is its CarBuyCheck's, the
// one the tow flow clears.
// Does not offer: which car rolls when (AuctionFlow).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class TowadsAuctionPoint final : public Component {
  DEALERSHIP_COMPONENT(TowadsAuctionPoint)
 public:
  int id = 0;
  ObjectId auctionStage;
  float moveSpeed = 5.0f;   // metres per second

  void MoveToAuction();
  bool rolling() const { return sequence_running("MoveToAuction"); }

  static void describe(Describe<TowadsAuctionPoint>& d);

 private:
  Sequence roll();
};

}  // namespace dealership

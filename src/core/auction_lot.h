// AuctionLot: how the game controller's per-frame check closes the auction's open lot
// when its bar fills, without knowing the auction flow that holds it.
//
// Offers: CloseLot, and `beside`, which finds the one on the GameManager object. The
// auction flow implements it.
#pragma once

#include "core/game_manager.h"

namespace dealership {

class AuctionLot {
 public:
  // The bar filled: the lot goes to whoever bid last; then the next car or the panel.
  virtual void CloseLot() = 0;

  static AuctionLot* beside(const GameManager& gm) { return gm.flow<AuctionLot>(); }

 protected:
  ~AuctionLot() = default;
};

}  // namespace dealership

// AuctionSeatPrompt: the area in front of the hall's seats ("SitInAuction"). The
// walking character entering it is offered the seat; leaving it hides the offer.
//
// Offers: the prompt's two lines (the fee while the seat can be taken, the hall's hours
// and the countdown otherwise) and its Sit button, interactable exactly while taking
// the seat would be accepted, so the player is never seated when the hall is shut.
// Does not offer: the seating itself (AuctionFlow::ChairSit).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class AuctionSeatPrompt final : public Component {
  DEALERSHIP_COMPONENT(AuctionSeatPrompt)
 public:
  ObjectId openLine, closedLine;   // under the prompt panel

  static void describe(Describe<AuctionSeatPrompt>& d);

 protected:
  void on_trigger_enter(GameObject& other) override;
  void on_trigger_exit(GameObject& other) override;
  void update() override;

 private:
  void refresh();
  bool inside_ = false;
};

}  // namespace dealership

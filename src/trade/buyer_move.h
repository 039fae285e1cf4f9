// BuyerMove: takes a private seller away after the player bought the seller's car.
//
// Offers: switched on (the component's enabled flag) by the purchase, it switches its
// figure's NavAgent on and walks the figure over the walk graph to movePoint,
// playing "Walk" and facing the way; within kArrival of movePoint it switches itself
// off and hides the figure. Each walk plans afresh from where the figure stands, so a
// seller put back at its start point after a sale walks the sidewalks again.
// Does not offer: bringing the seller back (the sale flow does that).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class Animator;
class NavAgent;

class BuyerMove : public Component {
  DEALERSHIP_COMPONENT(BuyerMove)
 public:
  ObjectId movePoint;                       // where the seller walks off to
  static constexpr float kArrival = 2.0f;   // metres: strictly closer is there

  static void describe(Describe<BuyerMove>& d);

 protected:
  void on_enable() override;
  void update() override;

 private:
  Animator* anim = nullptr;
  NavAgent* nav = nullptr;
};

}  // namespace dealership

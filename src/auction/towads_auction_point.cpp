/*
 * Takes a car onto the auction stage by moving its object frame by frame: MoveToAuction marks the
 * car and freezes its body, then starts roll, which steps towards the stage until within
 * AuctionFlow's reach and waits there.
 */
#include "auction/towads_auction_point.h"

#include <glm/geometric.hpp>

#include "auction/auction_flow.h"
#include "garage/car_buy_check.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"

namespace dealership {

void TowadsAuctionPoint::MoveToAuction() {
  if (CarBuyCheck* check = object().get_component<CarBuyCheck>()) check->isInAuction = true;
  // Moved by hand: the body must not fall or push while it rolls.
  if (RigidBody* rb = object().get_component<RigidBody>()) {
    rb->stop();
    rb->set_kinematic(true);
  }
  // This name must match the one rolling() asks for.
  start_sequence(roll(), "MoveToAuction");
}

Sequence TowadsAuctionPoint::roll() {
  for (;;) {
    // Looked up again each frame, so a stage that goes away ends the roll without the closing
    // wait.
    const GameObject* stage = world().find(auctionStage);
    if (!stage) co_return;
    const Vec3 to = stage->position();
    const Vec3 at = object().position();
    const float left = glm::distance(at, to);
    if (left <= AuctionFlow::kStageReach) break;
    const float step = moveSpeed * static_cast<float>(world().time().delta);
    // At 5 m/s a 0.02 s frame moves the car 0.1 m.
    object().set_position(step >= left ? to : at + (to - at) / left * step);
    co_await next_frame();
  }
  co_await wait_seconds(AuctionFlow::kAfterRoll);
}

void TowadsAuctionPoint::describe(Describe<TowadsAuctionPoint>& d) {
  d.op(MEMBER(MoveToAuction)).field(MEMBER(id)).field(MEMBER(moveSpeed)).ref(MEMBER(auctionStage));
}

}  // namespace dealership

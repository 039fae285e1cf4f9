// A bought car's seller walks off over the sidewalks (BuyerMove with a NavAgent).
#include <gtest/gtest.h>

#include "core/car_keys.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "scenes/town_fixture.h"
#include "trade/purchase_flow.h"
#include "trade/buyer_move.h"

namespace dealership {
namespace {

constexpr int kWalkingCar = 0;   // VantorSable: buy point (-60, 0, 114), walks off to (-74, 0, 88)
// Where the sellers' sidewalk meets the west walkway: the walk turns here.
const Vec3 kCorner{-74.0f, 0.0f, 114.5f};

struct SellerWalk : ::testing::Test {
  testing::Town town;
  GameManager& gm() { return town.gm(); }
  PurchaseFlow& purchase() { return town.flow<PurchaseFlow>(); }
  GameObject& seller() { return town.world.get(gm().buyer[kWalkingCar]); }
  BuyerMove& walker() { return *seller().get_component<BuyerMove>(); }

  void buy() {
    town.store().set_int(keys::Coins, 20000);
    town.store().set_int(gm().car(kWalkingCar).carBuyPrise, 10000);
    purchase().StartCommunication(kWalkingCar);
    purchase().GetCarDataOnSpecificID();
    purchase().BarGinStart();
    town.world.component<Slider>(purchase().negotiate)->set_value(100);
    purchase().UserOffer();
    purchase().BuyCar();
  }
  // Runs frames until the seller is gone; returns its closest pass by kCorner.
  float walk_off(int max_frames = 60 * 60) {
    float closest = 1e9f;
    for (int f = 0; f < max_frames && seller().active_self(); ++f) {
      town.world.tick();
      closest = std::min(closest, glm::distance(seller().position(), kCorner));
    }
    return closest;
  }
};

TEST_F(SellerWalk, BuyingSendsTheSellerOffOverTheSidewalks) {
  ASSERT_FALSE(walker().enabled()) << "sellers stand still until their car is bought";
  ASSERT_FALSE(seller().get_component<NavAgent>()->enabled());
  buy();
  ASSERT_EQ(town.store().get_string(gm().car(kWalkingCar).saveCarBuy), keys::kOwned);
  EXPECT_FALSE(walker().enabled()) << "switched on one frame after the purchase";
  town.world.tick();
  EXPECT_TRUE(walker().enabled());
  EXPECT_TRUE(seller().get_component<NavAgent>()->enabled());
  EXPECT_FALSE(town.shown(gm().carBuyPoints[kWalkingCar]));
  town.world.tick();
  EXPECT_TRUE(seller().get_component<Animator>()->is_in("Walk"));

  EXPECT_LT(walk_off(), 0.05f) << "the seller cut across instead of following the sidewalk";
  EXPECT_FALSE(seller().active_self());
  EXPECT_FALSE(walker().enabled());
  const Vec3 point = town.world.get(walker().movePoint).position();
  EXPECT_LT(glm::distance(seller().position(), point), BuyerMove::kArrival);
}

// After a sale the seller is put back at its start point with its agent off (the sale
// flow); buying again must plan a new walk from there, not resume the old one's last
// straight stretch across the town.
TEST_F(SellerWalk, ASellerPutBackWalksTheSidewalksAgain) {
  buy();
  walk_off();
  ASSERT_FALSE(seller().active_self());
  const GameObject& home = town.world.get(gm().buyerStartPoint[kWalkingCar]);
  seller().set_position(home.position());
  seller().get_component<NavAgent>()->set_enabled(false);
  seller().set_active(true);
  walker().set_enabled(true);
  EXPECT_LT(walk_off(), 0.05f);
  EXPECT_FALSE(seller().active_self());
}

}  // namespace
}  // namespace dealership

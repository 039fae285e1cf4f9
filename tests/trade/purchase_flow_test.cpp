#include <gtest/gtest.h>

#include "core/car_keys.h"
#include "platform/services/adverts.h"
#include "scenes/town_fixture.h"
#include "trade/auto_scroll.h"

namespace dealership {
namespace {

constexpr int kCar = 2;   // 20 % bargaining range

struct Buying : ::testing::Test {
  testing::Town town;
  GameManager& gm() { return town.gm(); }
  CarData& car() { return gm().car(kCar); }

  void open(int id = kCar, int price = 10000) {
    town.store().set_int(gm().car(id).carBuyPrise, price);
    gm().StartCommunication(id);
    gm().GetCarDataOnSpecificID();
  }
  void offer(float slider) {
    gm().BarGinStart();
    town.world.component<Slider>(gm().negotiate)->set_value(slider);
    gm().UserOffer();
  }
  int feed_count() { return static_cast<int>(town.world.component<AutoScroll>(gm().scroll)->items.size()); }
};

TEST_F(Buying, NoSheetForCarsWithoutASeller) {
  struct Case {
    const char* why;
    int id;
    std::function<void(Buying&)> setup;
  };
  const Case cases[] = {
      {"entry 14", 14, [](Buying&) {}},
      {"entry 16", 16, [](Buying&) {}},
      {"sold for good", 3, [](Buying& t) { t.town.store().set_int(t.town.car_check(3).saleOutSave, 1); }},
      {"already owned", 4, [](Buying& t) { t.town.store().set_string(t.gm().car(4).saveCarBuy, keys::kOwned); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.setup(*this);
    gm()._tempValue = 0;
    gm().StartCommunication(c.id);
    EXPECT_FALSE(town.shown(gm().barginStartBtn));
    gm()._tempValue = c.id;
    gm().GetCarDataOnSpecificID();
    EXPECT_FALSE(town.shown(gm().carBuyPanel));
  }
}

// A counter price kept across a restart would give three fresh offers from an ever
// lower price; only a closed bargain's price is stored.
TEST_F(Buying, ACounterPriceDoesNotSurviveARestart) {
  open();
  offer(0);
  EXPECT_EQ(gm()._buyValue, 9000);
  town.load();
  gm().StartCommunication(kCar);
  gm().GetCarDataOnSpecificID();
  EXPECT_EQ(gm()._buyValue, 10000);
  EXPECT_EQ(gm().minimumCarBuyValue, 8000);
}

TEST_F(Buying, BuyingDuringTheAcceptWaitPaysTheAcceptedPriceAndNoLateLineFollows) {
  town.store().set_int(keys::Coins, 20000);
  open();
  offer(85);
  gm().BuyCar();
  EXPECT_EQ(town.store().get_int(keys::Coins), 20000 - 9700);
  EXPECT_EQ(town.store().get_int(car().negitionSave), 1);
  EXPECT_EQ(feed_count(), 0);
  town.seconds(3);
  EXPECT_EQ(feed_count(), 0);
  EXPECT_EQ(town.store().get_int(car().carBuyPrise), 9700);
}

TEST_F(Buying, ReopeningAnOpenSheetDoesNotRestartTheOffers) {
  open();
  offer(0);
  gm().GetCarDataOnSpecificID();
  EXPECT_EQ(gm()._offerCount, 1);
  EXPECT_EQ(gm()._buyValue, 9000);
}

TEST_F(Buying, InspectionHoldsAtTimeScaleZero) {
  open();
  gm().inspectcheck();
  town.world.time().time_scale = 0.0;
  town.ticks(120);
  EXPECT_EQ(town.world.component<Image>(gm().inspectionfillimage1)->fill_amount, 0.0f);
  town.world.time().time_scale = 1.0;
  town.seconds(1.0);
  EXPECT_FALSE(gm().inspectionstart);
}

// A simulated advert pays after its countdown; by then the scene may be gone.
TEST_F(Buying, ARewardAfterTheSceneWasRebuiltIsSafe) {
  town.world.adverts().set_mode(AdvertMode::Simulated);
  open();
  offer(85);
  town.seconds(3);
  gm().RewardedDiscount();
  gm().RewardedDiscount();   // one advert at a time
  town.load();
  town.world.adverts().tick(10.0);
  EXPECT_EQ(town.store().get_int(car().carBuyPrise), 9700);
}

}  // namespace
}  // namespace dealership

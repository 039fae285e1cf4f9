/*
 * Drives the purchase of a car in a full town, from opening its sheet through bargaining to
 * payment, and compares the sheet with the saved keys. Most tests call open() and then offer(),
 * which press the same steps as a player would. An accepted offer closes only after a wait, so
 * tests either let three seconds pass or act inside that wait on purpose. The store outlives
 * town.load(), which rebuilds the scene and so plays the part of a restart.
 */
#include <gtest/gtest.h>

#include "core/car_keys.h"
#include "core/car_lists.h"
#include "garage/confirmation.h"
#include "platform/services/adverts.h"
#include "scenes/town_fixture.h"
#include "trade/purchase_flow.h"
#include "trade/auto_scroll.h"

namespace dealership {
namespace {

constexpr int kBargainCar = 2;   // 20 % bargaining range

struct Buying : ::testing::Test {
  testing::Town town;
  GameManager& gm() { return town.gm(); }
  PurchaseFlow& purchase() { return town.flow<PurchaseFlow>(); }
  CarData& car() { return gm().car(kBargainCar); }

  // The price goes into the store first, because the sheet takes its asking price from there when
  // it opens.
  void open(int id = kBargainCar, int price = 10000) {
    town.store().set_int(gm().car(id).carBuyPrise, price);
    purchase().StartCommunication(id);
    purchase().GetCarDataOnSpecificID();
  }
  // The slider runs from the lowest price at 0 to the asking price at 100. With 10000 asked and a
  // 20 % range, 85 offers 8000 + 0.85 * 2000 = 9700, which is accepted, while 0 offers 8000 and is
  // countered half-way, at 9000.
  void offer(float slider) {
    purchase().BarGinStart();
    town.world.component<Slider>(purchase().negotiate)->set_value(slider);
    purchase().UserOffer();
  }
  int feed_count() { return static_cast<int>(town.world.component<AutoScroll>(purchase().scroll)->items.size()); }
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
      {"taken by a computer bidder", 5, [](Buying& t) { t.town.store().set_string(t.gm().car(5).AuctionAiCarBuy, keys::kOwned); }},
      {"already owned", 4, [](Buying& t) { t.town.store().set_string(t.gm().car(4).saveCarBuy, keys::kOwned); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The cases share one town and their saved changes add up, which works because each uses a
    // different car.
    c.setup(*this);
    gm()._tempValue = 0;
    purchase().StartCommunication(c.id);
    EXPECT_FALSE(town.shown(purchase().barginStartBtn));
    // Sets the chosen car by hand, so the sheet's own refusal is tested even though the step
    // before it has already refused.
    gm()._tempValue = c.id;
    purchase().GetCarDataOnSpecificID();
    EXPECT_FALSE(town.shown(purchase().carBuyPanel));
  }
}

// A counter price kept across a restart would give three fresh offers from an ever
// lower price; only a closed bargain's price is stored.
TEST_F(Buying, ACounterPriceDoesNotSurviveARestart) {
  open();
  offer(0);
  EXPECT_EQ(purchase()._buyValue, 9000);
  town.load();
  purchase().StartCommunication(kBargainCar);
  purchase().GetCarDataOnSpecificID();
  EXPECT_EQ(purchase()._buyValue, 10000);
  // 80 % of the original 10000. Had the counter price of 9000 been kept, the lowest price would
  // have sunk to 7200.
  EXPECT_EQ(purchase().minimumCarBuyValue, 8000);
}

TEST_F(Buying, BuyingDuringTheAcceptWaitPaysTheAcceptedPriceAndNoLateLineFollows) {
  town.store().set_int(keys::Coins, 20000);
  open();
  offer(85);
  // No time passes before the purchase, so buying itself has to close the pending deal at 9700 and
  // mark it as negotiated.
  purchase().BuyCar();
  EXPECT_EQ(town.store().get_int(keys::Coins), 20000 - 9700);
  EXPECT_EQ(town.store().get_int(car().negitionSave), 1);
  EXPECT_EQ(feed_count(), 0);
  // Outlasts the accept wait: a reply still scheduled would add its line to the emptied feed now.
  town.seconds(3);
  EXPECT_EQ(feed_count(), 0);
  EXPECT_EQ(town.store().get_int(car().carBuyPrise), 9700);
}

TEST_F(Buying, TheSheetShowsTheCarItOpensOn) {
  open();
  const ModelView& preview = *town.world.component<ModelView>(purchase().carPreview);
  EXPECT_EQ(preview.subject, car_entry(gm().cars, kBargainCar));
}

TEST_F(Buying, APurchaseEndsWithALineSayingWhatWasBoughtAndHowToBringItHome) {
  town.store().set_int(keys::Coins, 20000);
  open();
  purchase().BuyCar();
  const Confirmation& c = *town.world.find_component<Confirmation>();
  EXPECT_TRUE(town.shown(c.panel));
  EXPECT_EQ(town.text(c.label), "You bought the " + car().carName +
                                    " for 10000 coins. Press \"Drive or tow\" by the car to bring it to your lot.");
}

// The deal is saved as closed at the offer, but the discount waits for the close: the
// close would put the accepted price back over the cut one.
TEST_F(Buying, TheRewardedDiscountWaitsForTheAcceptedOfferToClose) {
  open();
  offer(85);
  // Asked for during the accept wait, the discount must leave both the price and its own saved key
  // untouched. The same call after the close takes effect at once.
  purchase().RewardedDiscount();
  town.seconds(3);
  EXPECT_EQ(town.store().get_int(car().carBuyPrise), 9700);
  EXPECT_EQ(town.store().get_int(PurchaseFlow::video_discount_key(car())), 0);
  purchase().RewardedDiscount();
  EXPECT_LT(purchase()._buyValue, 9700);
  EXPECT_EQ(town.store().get_int(car().carBuyPrise), purchase()._buyValue);
}

TEST_F(Buying, ReopeningAnOpenSheetDoesNotRestartTheOffers) {
  open();
  offer(0);
  // A second call on the open sheet must not read the price afresh, or the player would get the
  // spent offer back.
  purchase().GetCarDataOnSpecificID();
  EXPECT_EQ(purchase()._offerCount, 1);
  EXPECT_EQ(purchase()._buyValue, 9000);
}

// The sheet's "Price" row is the price the Buy button charges, at every step; the
// "Asking price" row stays the seller's first price.
TEST_F(Buying, ThePriceRowFollowsTheBuyButton) {
  // The steps build on each other in one sheet. From 9500 the lowest price is 7600, so the counter
  // is (9500 + 7600) / 2 = 8550. The next offer is 7600 + 0.85 * 950 = 8407.5, cut to 8407.
  const struct {
    const char* step;
    std::function<void(Buying&)> run;
    const char* price;
  } steps[] = {
      {"a price agreed earlier", [](Buying& t) { t.open(kBargainCar, 9500); }, "9500"},
      {"a counter-offer", [](Buying& t) { t.offer(0); }, "8550"},
      {"an accepted offer", [](Buying& t) { t.town.seconds(3); t.offer(85); }, "8407"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.run(*this);
    EXPECT_EQ(town.text(purchase().buyCoinsBtn), s.price);
    EXPECT_EQ(town.text(purchase().purchasePriceText1), s.price);
    EXPECT_EQ(town.text(purchase().purchasePriceText), std::to_string(car().prise));
  }
}

TEST_F(Buying, InspectionHoldsAtTimeScaleZero) {
  open();
  purchase().inspectcheck();
  town.world.time().time_scale = 0.0;
  // Many frames pass but no scaled time, so the bar has to stay empty. One second at normal scale
  // then fills both bars.
  town.ticks(120);
  EXPECT_EQ(town.world.component<Image>(purchase().inspectionfillimage1)->fill_amount, 0.0f);
  town.world.time().time_scale = 1.0;
  town.seconds(1.0);
  EXPECT_FALSE(purchase().inspectionstart);
  for (ObjectId bar : {purchase().inspectionfillimage, purchase().inspectionfillimage1}) {
    EXPECT_TRUE(town.world.get(bar).child(0)->active_self()) << "the result shows once filled";
  }
}

// A simulated advert pays after its countdown; by then the scene may be gone.
TEST_F(Buying, ARewardAfterTheSceneWasRebuiltIsSafe) {
  town.world.adverts().set_mode(AdvertMode::Simulated);
  open();
  offer(85);
  town.seconds(3);
  purchase().RewardedDiscount();
  purchase().RewardedDiscount();   // one advert at a time
  // Destroys the flow that asked for the advert while its countdown still runs. The reward then
  // arrives with nobody to receive it, and the agreed price stays as saved.
  town.load();
  town.world.adverts().tick(10.0);
  EXPECT_EQ(town.store().get_int(car().carBuyPrise), 9700);
}

}  // namespace
}  // namespace dealership

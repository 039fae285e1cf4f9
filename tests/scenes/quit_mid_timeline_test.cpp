// Quitting at any frame of the timelines that buy, sell and tow a car: the restarted town
// finds the books of before or of after, never half of each (restarts.h).
#include <gtest/gtest.h>

#include "garage/driving_fixture.h"
#include "scenes/restarts.h"
#include "trade/purchase_flow.h"
#include "trade/purchaser_ai.h"
#include "trade/sale_flow.h"

namespace dealership {
namespace {

using testing::Books;
using testing::Save;
using testing::Town;

constexpr int kSeconds = 60;   // frames

// --- the seller's acceptance and walk-off -----------------------------------------------------

constexpr int kBoughtCar = 2;   // 20 % bargaining range

struct SellerTown : Town {
  SellerTown() {
    store().set_int(keys::Coins, 20000);
    load();
  }
  PurchaseFlow& purchase() { return flow<PurchaseFlow>(); }
  void open_sheet() {
    purchase().StartCommunication(kBoughtCar);
    purchase().GetCarDataOnSpecificID();
  }
  void offer(float slider) {
    purchase().BarGinStart();
    world.component<Slider>(purchase().negotiate)->set_value(slider);
    purchase().UserOffer();
  }
};

struct Asking {
  int price = 0;
  bool closed = false;   // no offers left: the rewarded discount is all there is
  bool operator==(const Asking&) const = default;
};

Asking asking_after_restart(SellerTown& t, const Save& save) {
  testing::restart_on(t, save);
  t.open_sheet();
  return {t.purchase()._buyValue, t.store().get_int(t.gm().car(kBoughtCar).negitionSave) == 1};
}

// A restart inside the acceptance wait used to reopen the bargaining from the accepted
// price, so each quit ground the price lower; now the sheet comes back as it was before
// the offer or with the deal closed at the accepted price.
TEST(QuitMidTimeline, TheSellersAcceptanceIsClosedOrNotMadeAtAll) {
  SellerTown t;
  t.open_sheet();
  const int listed = t.purchase()._buyValue;
  int accepted = 0;
  const std::vector<Save> saves = testing::saves_around(t, [&] {
    t.offer(85);
    accepted = t.purchase().acceptedOffer;
  }, 3 * kSeconds);
  ASSERT_LT(accepted, listed);
  for (std::size_t i = 0; i < saves.size(); ++i) {
    SCOPED_TRACE("save " + std::to_string(i));
    const Asking a = asking_after_restart(t, saves[i]);
    EXPECT_TRUE(a == (Asking{listed, false}) || a == (Asking{accepted, true}))
        << "asks " << a.price << (a.closed ? " closed" : " open");
  }
  EXPECT_EQ(asking_after_restart(t, saves.back()), (Asking{accepted, true}));
}

TEST(QuitMidTimeline, PayingAndTheSellersWalkOffAreOneStep) {
  SellerTown t;
  t.open_sheet();
  const int price = t.purchase()._buyValue;
  const std::vector<Save> saves = testing::saves_around(t, [&] { t.purchase().BuyCar(); }, 2 * kSeconds);
  testing::expect_whole(t, saves, kBoughtCar, Books{20000, false, -1, false, true},
                        Books{20000 - price, true, -1, false, false});
}

// --- the sale and its after-sale timeline ---------------------------------------------------

constexpr int kSoldCar = 0;   // VantorSable, in Slot0

TEST(QuitMidTimeline, ASaleAndItsAfterSaleTimelineAreOneStep) {
  Town t;
  t.store().set_string("VantorSableBuy", "Buy");
  t.store().set_int("VantorSableBuyPrice", 7000);
  t.store().set_int("Slot0_EquippedCarID", kSoldCar);
  t.store().set_float("VantorSableMarketValue", 10000.0f);
  t.store().set_int("VantorSablefirstcheckid", 1);
  t.store().set_int(keys::Coins, 50000);
  t.car_check(kSoldCar).SavePose(t.slot(0).object().position(), t.slot(0).object().euler_angles());
  t.load();
  SaleFlow& sale = t.flow<SaleFlow>();
  t.gm()._putSaleIndex = kSoldCar;
  sale.PutForSale();
  sale.PutOnSaleSet();
  sale.PutSaleforBagin();
  t.seconds(3.1);
  t.customers_arrive();
  sale.CustomerContact(kSoldCar);
  sale.TalkToCustomer();
  ASSERT_EQ(sale.saleTalkCar, kSoldCar);
  const int paid = static_cast<int>(sale.Npcoffer);
  const std::vector<Save> saves = testing::saves_around(t, [&] { sale.SellCar(); }, 6 * kSeconds);
  testing::expect_whole(t, saves, kSoldCar, Books{50000, true, 0, true, false}, Books{50000 + paid, false, -1, false, true});
}

// --- the tow -----------------------------------------------------------------------------------

constexpr int kTowedCar = 0;

TEST(QuitMidTimeline, ATowIsPaidAndDeliveredInOneStep) {
  struct Delivery {
    const char* name;
    void (TowFlow::*press)();
    double lasts;   // seconds, with a few frames to spare
  };
  for (const Delivery& d : {Delivery{"truck", &TowFlow::TwOCar, 10.0}, Delivery{"direct", &TowFlow::TwOCarDirect, 1.5}}) {
    SCOPED_TRACE(d.name);
    testing::DrivingTown t;
    t.own(kTowedCar);
    t.store().set_int(keys::Coins, 500);
    t.walk_to(kTowedCar);
    const int fee = t.tow().twoPrice;
    const std::vector<Save> saves =
        testing::saves_around(t, [&] { (t.tow().*d.press)(); }, static_cast<int>(d.lasts * kSeconds));
    testing::expect_whole(t, saves, kTowedCar, Books{500, true, -1, false, false}, Books{500 - fee, true, 0, true, false});
  }
}

}  // namespace
}  // namespace dealership

// Two of the town's car actions asked for in one frame, in both orders: the first accepted
// wins and the other is refused; and a sale waits for a running tow.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/car_keys.h"
#include "garage/car_records.h"
#include "garage/driving_fixture.h"
#include "trade/purchase_flow.h"
#include "trade/purchaser_ai.h"
#include "trade/sale_flow.h"

namespace dealership {
namespace {

constexpr int kListedCar = 0;   // owned, listed, in Slot0, its customer talking
constexpr int kSellersCar = 2;  // at its seller, the car sheet open

struct ActionTown : testing::DrivingTown {
  // With `customer`, the listed car's customer has walked in (15 s) and talks.
  explicit ActionTown(bool customer) {
    own(kListedCar);
    store().set_int("Slot0_EquippedCarID", kListedCar);
    store().set_int(keys::Coins, 50000);
    load();
    ticks(10);
    if (customer) {
      gm()._putSaleIndex = kListedCar;
      sale().PutForSale();
      sale().PutOnSaleSet();
      sale().PutSaleforBagin();
      seconds(3.1);
      customers_arrive();
      sale().CustomerContact(kListedCar);
      sale().TalkToCustomer();
    }
    purchase().StartCommunication(kSellersCar);
    purchase().GetCarDataOnSpecificID();
  }
  SaleFlow& sale() { return flow<SaleFlow>(); }
  PurchaseFlow& purchase() { return flow<PurchaseFlow>(); }
};

enum class Act { drive, tow, buy, sell };

struct Action {
  Act act;
  int car;   // the car at hand (carEnterId) when it is asked for
};

void ask(ActionTown& t, Action a) {
  t.gm().carEnterId = a.car;
  switch (a.act) {
    case Act::drive: t.driving().EnterInCar(); break;
    case Act::tow: t.tow().TwOCar(); break;
    case Act::buy: t.purchase().BuyCar(); break;
    case Act::sell: t.sale().SellCar(); break;
  }
}

bool took_effect(ActionTown& t, Act act) {
  switch (act) {
    case Act::drive: return t.driving().drivenCarId >= 0;
    case Act::tow: return t.tow().towBusy;
    case Act::buy: return car_records::owned(t.gm(), kSellersCar);
    case Act::sell: return t.sale().soldCar >= 0;
  }
  return false;
}

const char* name(Act act) {
  constexpr const char* kNames[] = {"drive", "tow", "buy", "sell"};
  return kNames[static_cast<int>(act)];
}

TEST(PlayerActions, OfTwoInOneFrameTheFirstAcceptedWins) {
  struct Case {
    Action first, second;
    Act wins;
  };
  const Case cases[] = {
      // An unowned car is never driven, so the purchase wins in either order.
      {{Act::buy, kSellersCar}, {Act::drive, kSellersCar}, Act::buy},
      {{Act::drive, kSellersCar}, {Act::buy, kSellersCar}, Act::buy},
      // A tow of a car being bought: the car is not the dealer's yet.
      {{Act::buy, kSellersCar}, {Act::tow, kSellersCar}, Act::buy},
      {{Act::tow, kSellersCar}, {Act::buy, kSellersCar}, Act::buy},
      {{Act::sell, kListedCar}, {Act::tow, kListedCar}, Act::sell},
      {{Act::tow, kListedCar}, {Act::sell, kListedCar}, Act::tow},
      {{Act::sell, kListedCar}, {Act::drive, kListedCar}, Act::sell},
      {{Act::drive, kListedCar}, {Act::sell, kListedCar}, Act::drive},
      // Two cars, one player.
      {{Act::drive, kListedCar}, {Act::buy, kSellersCar}, Act::drive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(name(c.first.act)) + " then " + name(c.second.act));
    ActionTown t(c.first.act == Act::sell || c.second.act == Act::sell);
    const int coins = t.store().get_int(keys::Coins);
    ask(t, c.first);
    ask(t, c.second);
    for (Act act : {c.first.act, c.second.act}) EXPECT_EQ(took_effect(t, act), act == c.wins) << name(act);
    const int paid = t.store().get_int(keys::Coins) - coins;
    if (c.wins == Act::drive || c.wins == Act::tow) {
      EXPECT_EQ(paid, c.wins == Act::tow ? -t.tow().twoPrice : 0);
    }
    if (c.wins == Act::tow || c.wins == Act::sell) {
      t.seconds(c.wins == Act::tow ? 10.0 : 6.0);   // it runs to its end without the other
      EXPECT_EQ(car_records::owned(t.gm(), kListedCar), c.wins == Act::tow);
      EXPECT_EQ(car_records::slot(t.gm(), kListedCar), c.wins == Act::tow ? 1 : -1);
    }
  }
}

// Stands in for a key shortcut, which clicks its button in the frame's updates.
class UpdateStagePress : public Component {
  DEALERSHIP_COMPONENT(UpdateStagePress)
 public:
  std::function<void()> act;
  void update() override {
    if (act) std::exchange(act, nullptr)();
  }
};

TEST(PlayerActions, APressInTheInputStageAndAShortcutInTheUpdatesShareTheFrame) {
  ActionTown t(false);
  UpdateStagePress& shortcut = t.world.create("Shortcut").add_component<UpdateStagePress>();
  t.ticks(1);
  ask(t, {Act::buy, kSellersCar});   // between frames: for the frame about to run
  shortcut.act = [&t] { ask(t, {Act::drive, kListedCar}); };
  t.ticks(1);
  EXPECT_TRUE(took_effect(t, Act::buy));
  EXPECT_FALSE(took_effect(t, Act::drive));
  shortcut.act = [&t] { ask(t, {Act::drive, kListedCar}); };
  t.ticks(1);
  EXPECT_TRUE(took_effect(t, Act::drive)) << "the next frame is free";
}

TEST(PlayerActions, ASaleWaitsForTheTowOfItsCar) {
  ActionTown t(true);
  ask(t, {Act::tow, kListedCar});
  t.ticks(1);
  ask(t, {Act::sell, kListedCar});
  EXPECT_FALSE(took_effect(t, Act::sell));
  t.seconds(10.0);
  EXPECT_FALSE(t.tow().towBusy);
  ask(t, {Act::sell, kListedCar});
  EXPECT_TRUE(took_effect(t, Act::sell));
}

}  // namespace
}  // namespace dealership

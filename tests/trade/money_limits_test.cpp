// Money at its limits: hostile stored prices, huge market values and balances near
// the top, through the buying, selling and reward flows of the real town.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "menu/ad_reward_selector.h"
#include "menu/settings_flow.h"
#include "platform/services/log.h"
#include "scenes/town_fixture.h"
#include "trade/purchase_flow.h"
#include "trade/purchaser_ai.h"
#include "trade/sale_flow.h"

namespace dealership {
namespace {

constexpr int kCheapCar = 0;                      // VantorSable, 8000 in the catalogue
constexpr const char* kPriceKey = "VantorSableBuyPrice";
constexpr int kTop = 2'000'000'000;          // coins never pass this by a gain

struct StoredPrice {
  const char* what;
  std::function<void(SaveStore&)> store;     // writes the car's stored price
  int charged;                               // what buying at the asking price costs
  bool warns;
};

// A price in the save that is no price falls back to the catalogue's, with a warning;
// a lower slider offer accepted as offered never turns it into a free car.
TEST(MoneyLimits, AStoredPriceThatIsNoPriceFallsBackToTheCatalogue) {
  const StoredPrice cases[] = {
      {"a fair price", [](SaveStore& s) { s.set_int(kPriceKey, 9000); }, 9000, false},
      {"100 times the catalogue's", [](SaveStore& s) { s.set_int(kPriceKey, 800000); }, 800000, false},
      {"above 100 times", [](SaveStore& s) { s.set_int(kPriceKey, 800001); }, 8000, true},
      {"2147483584, a float rounds it past int", [](SaveStore& s) { s.set_int(kPriceKey, 2147483584); }, 8000, true},
      {"zero", [](SaveStore& s) { s.set_int(kPriceKey, 0); }, 8000, true},
      {"minus one", [](SaveStore& s) { s.set_int(kPriceKey, -1); }, 8000, true},
      {"a float", [](SaveStore& s) { s.set_float(kPriceKey, 5000.5f); }, 8000, true},
      {"text", [](SaveStore& s) { s.set_string(kPriceKey, "cheap"); }, 8000, true},
  };
  for (const StoredPrice& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Town t;
    c.store(t.store());
    t.store().set_int("Coins", 1'000'000);
    PurchaseFlow& buy = t.flow<PurchaseFlow>();
    buy.StartCommunication(kCheapCar);
    buy.GetCarDataOnSpecificID();
    EXPECT_EQ(buy._buyValue, c.charged);
    buy.BarGinStart();   // the slider at 100 offers the asking price, accepted as offered
    buy.UserOffer();
    t.seconds(3.0);
    buy.BuyCar();
    EXPECT_EQ(t.store().get_int("Coins"), 1'000'000 - c.charged);
    EXPECT_EQ(t.world.log().contains(kPriceKey), c.warns);
  }
}

// Car 0 owned, bought for `bought`, parked in Slot0 at market value `market`, with
// `coins` in the bank.
void own_car(testing::Town& t, int coins, float market, int bought) {
  SaveStore& s = t.store();
  s.set_string("VantorSableBuy", "Buy");
  s.set_int(kPriceKey, bought);
  s.set_int("Slot0_EquippedCarID", kCheapCar);
  s.set_float("VantorSableMarketValue", market);
  s.set_int("VantorSablefirstcheckid", 1);
  s.set_int("Coins", coins);
  t.load();
}

// Lists car 0 at its bought price and sells it to the first customer at the market value.
void sell_at_market_value(testing::Town& t) {
  SaleFlow& sale = t.flow<SaleFlow>();
  t.gm()._putSaleIndex = kCheapCar;
  sale.PutForSale();
  sale.PutOnSaleSet();
  sale.PutSaleforBagin();
  t.seconds(3.1);
  t.customers_arrive();  // the walk in is not what these cases test
  ASSERT_EQ(t.world.find_components<PurchaserAI>().size(), 1u);
  sale.CustomerContact(kCheapCar);
  sale.npcPercentageValue = {{{0}}, {{0}}};
  sale.TalkToCustomer();
  sale.SellCar();
}

struct Balance {
  const char* what;
  int coins;
  float market;     // coins: the sold car's market value
  int bought;
  int asking;       // the listing's price at slider 100
  int after;        // coins after the sale
};

TEST(MoneyLimits, ASaleNeverPaysNothingAndNeverWrapsTheBalance) {
  const Balance cases[] = {
      {"an ordinary sale", 50000, 10000.0f, 7000, 7000, 60000},
      {"a market value of 2^31 is none: never an offer of 0", 50000, 2147483648.0f, 7000, 7000, 58800},
      {"a gain stops at the top", kTop - 5000, 10000.0f, 7000, 7000, kTop},
      {"a balance above the top is neither raised nor wrapped", 2147480000, 10000.0f, 7000, 7000, 2147480000},
      {"a bought price of -1 lists at the catalogue's", 50000, 10000.0f, -1, 8000, 60000},
      // A saved market value that is none: the car's first one (8800) stands.
      {"a market value that is NaN", 50000, std::nanf(""), 7000, 7000, 58800},
      {"a market value above 100 times the first", 50000, 1e30f, 7000, 7000, 58800},
      {"a negative market value", 50000, -5.0f, 7000, 7000, 58800},
  };
  for (const Balance& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Town t;
    own_car(t, c.coins, c.market, c.bought);
    sell_at_market_value(t);
    EXPECT_EQ(t.store().get_int("sellcartotallamountcheckbuydailytaskset"), c.asking);
    EXPECT_EQ(t.store().get_int("Coins"), c.after);
  }
}

// A hostile save's sales count at the top of an int stays there instead of wrapping.
TEST(MoneyLimits, TheSalesCountStopsAtTheTop) {
  testing::Town t;
  own_car(t, 50000, 10000.0f, 7000);
  t.store().set_int("Sellcarrdailytask", std::numeric_limits<int>::max());
  sell_at_market_value(t);
  EXPECT_EQ(t.store().get_int("Sellcarrdailytask"), std::numeric_limits<int>::max());
  EXPECT_EQ(t.store().get_int("Coins"), 60000);
}

TEST(MoneyLimits, AnAdvertRewardNearTheTopSaturates) {
  const std::pair<int, int> cases[] = {
      {25000, 27000}, {kTop - 1000, kTop}, {kTop, kTop}, {2147483000, 2147483000}};
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    testing::Town t;
    t.store().set_int("Coins", before);
    ASSERT_TRUE(AdRewardSelector::_instance);
    AdRewardSelector::_instance->rewardedadspackage = RewardeadsReward::coins2000;
    t.flow<SettingsFlow>().RewardeadsRewardSet();
    EXPECT_EQ(t.store().get_int("Coins"), after);
  }
}

}  // namespace
}  // namespace dealership

// The listing, customer and sale flows on the real town.
#include <gtest/gtest.h>

#include "scenes/town_fixture.h"
#include "platform/nav/nav_agent.h"
#include "trade/purchaser_ai.h"
#include "trade/auto_scroll.h"

namespace dealership {
namespace {

constexpr int kCar = 0;   // VantorSable, in Slot0

struct SaleTown : testing::Town {
  // Car 0 owned (bought for `bought`), parked in Slot0, at market value `market`.
  explicit SaleTown(int bought = 7000, float market = 8000.0f) {
    store().set_string("VantorSableBuy", "Buy");
    store().set_int("VantorSableBuyPrice", bought);
    store().set_int("Slot0_EquippedCarID", kCar);
    store().set_float("VantorSableMarketValue", market);
    store().set_int("VantorSablefirstcheckid", 1);
    store().set_int("Coins", 50000);
    load();
  }
  CarData& entry() { return gm().car(kCar); }
  void list(float slider) {
    gm()._putSaleIndex = kCar;
    gm().PutForSale();
    world.component<Slider>(gm().salePutValueSlider)->slide(slider);
    gm().PutOnSaleSet();
    gm().PutSaleforBagin();
  }
  std::vector<PurchaserAI*> customers() { return world.find_components<PurchaserAI>(); }
  // Lists, waits for the customer to stand and touches it.
  void customer_waits(float slider = 100) {
    list(slider);
    seconds(3.1 + 12.0);
    ASSERT_EQ(customers().size(), 1u);
    ASSERT_TRUE(customers()[0]->talk);
    gm().CustomerContact(kCar);
  }
  std::vector<std::string> feed() {
    const AutoScroll& f = *world.component<AutoScroll>(gm().scollerScript1);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < f.items.size(); ++i) out.push_back(f.message_text(i));
    return out;
  }
  void bargain(float slider, std::vector<float> raises) {
    gm().npcPercentageValue[1].saleBuyerOfferPercentage = std::move(raises);
    gm().SallerBarginToBuyer();
    world.component<Slider>(gm().negotiateNPcBargin)->slide(slider);
    gm().PutSallerOtherValue();
  }
};

TEST(SaleListing, PricesFromTheSliderAndListsTheCar) {
  SaleTown t;
  t.gm()._putSaleIndex = kCar;
  t.gm().PutForSale();
  EXPECT_EQ(t.text(t.gm().originaprice1), "10000");
  EXPECT_EQ(t.text(t.gm().expectedProfitText), "+0");
  EXPECT_EQ(t.text(t.gm().salePercentageText), "100 %");
  EXPECT_EQ(t.entry().salePrise, 7000);
  t.world.component<Slider>(t.gm().salePutValueSlider)->slide(40);
  EXPECT_EQ(t.text(t.gm().expectedProfitText), "+1800");
  EXPECT_EQ(t.entry().salePrise, 8800);
  t.gm().PutOnSaleSet();
  t.gm().PutSaleforBagin();
  EXPECT_EQ(t.store().get_int("VantorSableOnSale"), 1);
  EXPECT_TRUE(t.shown(t.car_check(kCar).forSaleSign));
}

TEST(SaleListing, AskingPriceSurvivesARestart) {
  SaleTown t;
  t.list(40);
  t.load();
  EXPECT_EQ(t.gm().asking_price(kCar), 8800);
}

TEST(CustomerArrivals, OneCustomerPerListedCarAfterThreeSeconds) {
  SaleTown t;
  t.seconds(4);
  EXPECT_TRUE(t.customers().empty()) << "no customer for an unlisted car";
  t.list(40);
  t.seconds(2.9);
  EXPECT_TRUE(t.customers().empty());
  t.seconds(0.2);
  ASSERT_EQ(t.customers().size(), 1u);
  EXPECT_EQ(t.customers()[0]->id, kCar);
  t.gm().CustomerSpawn();
  t.gm().CustomerSpawn();
  t.seconds(3.1);
  EXPECT_EQ(t.customers().size(), 1u) << "overlapping passes bring one customer";
  EXPECT_FALSE(t.customers()[0]->talk) << "cannot be addressed while walking";
}

// Entrance (0, 0, 10) to Slot0's stand point (-8, 0, 2.5) over the lot's walkway: it turns at
// the walkway node by the slot, 1.46 m off the straight line a beeline would take.
TEST(CustomerArrivals, CustomersWalkTheWalkGraphToTheirCar) {
  SaleTown t;
  t.list(40);
  t.seconds(3.1);
  ASSERT_EQ(t.customers().size(), 1u);
  GameObject& figure = t.customers()[0]->object();
  const Vec3 walkway_corner{-8.0f, 0.0f, 4.5f};
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 12 && !t.customers()[0]->talk; ++frame) {
    t.world.tick();
    closest = std::min(closest, glm::distance(figure.position(), walkway_corner));
  }
  EXPECT_TRUE(t.customers()[0]->talk);
  EXPECT_LT(closest, 0.05f) << "walked past the walkway corner";
  EXPECT_FALSE(figure.get_component<NavAgent>()->enabled()) << "the agent rests while the customer waits";
  EXPECT_EQ(figure.rotation(), PurchaserAI::kWaitingPose);
}

TEST(CustomerArrivals, WithdrawingSendsTheCustomerHomeWhereItIsDestroyed) {
  SaleTown t;
  t.list(40);
  t.seconds(4);
  ASSERT_EQ(t.customers().size(), 1u);
  t.gm().RemoveOnSale();
  EXPECT_EQ(t.store().get_int("VantorSableOnSale"), 0);
  EXPECT_TRUE(t.customers()[0]->_back);
  EXPECT_FALSE(t.gm().customerSpawned[kCar]);
  t.seconds(10);
  EXPECT_TRUE(t.customers().empty());
  EXPECT_EQ(t.world.find_any_by_name("CustomerMan"), nullptr);
  EXPECT_EQ(t.world.find_any_by_name("CustomerWoman"), nullptr);
}

TEST(CustomerArrivals, MissingTablesOrTemplatesAreSkippedAndRetried) {
  SaleTown t;
  t.gm().customer.clear();
  t.list(40);
  t.seconds(3.5);
  EXPECT_TRUE(t.customers().empty());
  EXPECT_FALSE(t.gm().customerSpawned[kCar]);
  t.gm().customer = {"CustomerMan"};
  t.seconds(3.5);
  EXPECT_EQ(t.customers().size(), 1u);
}

TEST(SaleTalk, TheWorkedSale) {
  SaleTown t(7000, 10000.0f);
  t.customer_waits();
  t.entry().salePrise = 12000;
  t.gm().npcPercentageValue = {{{-10}}, {{5}}};
  t.gm().TalkToCustomer();
  EXPECT_EQ(t.gm().Npcoffer, 9000);
  t.seconds(1.1);
  const auto& lines = t.gm().carSaleBarnaningText;
  EXPECT_EQ(t.feed(), (std::vector<std::string>{lines[0], lines[1], lines[2] + " 12000", lines[3] + " 9000"}));
  EXPECT_TRUE(t.shown(t.gm().saleBarginBtn));

  t.bargain(50, {5});
  EXPECT_EQ(t.entry().salePrise, 10500);
  EXPECT_EQ(t.gm().Npcoffer, 9500);
  t.bargain(20, {5});
  EXPECT_EQ(t.entry().salePrise, 10300);
  EXPECT_EQ(t.gm().Npcoffer, 10000);
  t.bargain(0, {10});
  EXPECT_EQ(t.gm().Npcoffer, 11000);
  t.seconds(1.1);
  EXPECT_EQ(t.feed().back(), "This is my final offer. I'm not willing to pay more than this. 11000");
  EXPECT_FALSE(t.shown(t.gm().saleBarginBtn));

  t.gm().SellCar();
  t.gm().SellCar();   // a double press pays once
  EXPECT_EQ(t.store().get_int("Coins"), 50000 + 11000);
  EXPECT_EQ(t.store().get_int("Sellcarrdailytask"), 1);
  EXPECT_EQ(t.store().get_int("sellcartotallamountcheckbuydailytaskset"), 10300);
  EXPECT_FALSE(t.shown(t.gm().sellCarBtn));
}

TEST(SaleTalk, NoSellingWhileAPriceIsBeingNamed) {
  SaleTown t(7000, 10000.0f);
  t.customer_waits();
  t.entry().salePrise = 12000;
  t.gm().npcPercentageValue = {{{-10}}, {{5}}};
  t.gm().TalkToCustomer();
  t.gm().SallerBarginToBuyer();
  t.world.component<Slider>(t.gm().negotiateNPcBargin)->slide(0);
  EXPECT_FALSE(t.shown(t.gm().sellCarBtn));
  t.gm().CloseBargain();
  EXPECT_EQ(t.gm().Npcoffer, 9000) << "the named price is taken back";
}

TEST(SaleTalk, OneConversationKeepsItsCar) {
  SaleTown t(7000, 10000.0f);
  EXPECT_EQ(t.gm().customerTalkid, -1);
  t.gm().TalkToCustomer();
  EXPECT_EQ(t.gm().saleTalkCar, -1) << "no customer: no talk";
  t.customer_waits();
  t.gm().TalkToCustomer();
  t.gm().CustomerContact(3);
  EXPECT_EQ(t.gm()._putSaleIndex, kCar);
  EXPECT_EQ(t.gm().saleTalkCar, kCar);
}

TEST(SaleClosing, AfterTheSaleTheCarGoesBackToItsSeller) {
  SaleTown t(7000, 10000.0f);
  t.customer_waits(40);
  t.gm().TalkToCustomer();
  t.gm().SellCar();
  t.gm().carEnterId = 5;   // the after-sale steps do not follow the live index
  t.seconds(2.1);
  for (const char* key : {"VantorSableBuy", "VantorSableBuyPrice", "VantorSableMarketValue", "VantorSablefirstcheckid",
                          "VantorSableGarageSlot", "VantorSableGarageEntry", "Slot0_EquippedCarID"}) {
    EXPECT_FALSE(t.store().has_key(key)) << key;
  }
  EXPECT_EQ(t.store().get_int("VantorSableOnSale"), 0);
  EXPECT_FALSE(t.slot(0).equipSlot);
  EXPECT_FALSE(t.car(kCar).active_self());
  t.seconds(2.0);
  EXPECT_TRUE(t.car(kCar).active_self());
  // The car has a real body now: it settles on its springs at the spawn point.
  const Vec3 back = t.car(kCar).position(), spawn = t.world.get(t.gm().carFirstSpawnPoint[kCar]).position();
  EXPECT_NEAR(glm::distance(Vec3{back.x, 0.0f, back.z}, Vec3{spawn.x, 0.0f, spawn.z}), 0.0f, 0.01f);
  EXPECT_NEAR(back.y, spawn.y, 0.3f);
  EXPECT_TRUE(t.shown(t.gm().buyer[kCar]));
  t.seconds(1.5);
  EXPECT_EQ(t.gm().soldCar, -1) << "the next sale may start once the panel is gone";
  EXPECT_FALSE(t.shown(t.gm().saleoutcarPanel));
}

TEST(SaleClosing, AnAuctionCarIsGoneForGood) {
  testing::Town t;
  constexpr int kAuctionCar = 14;
  t.gm().car(kAuctionCar).salePrise = 1;
  t.store().set_string(t.gm().car(kAuctionCar).saveCarBuy, "Buy");
  t.store().set_int(t.gm().car(kAuctionCar).finalPutOnSale, 1);
  t.store().set_int("Slot1_EquippedCarID", kAuctionCar);
  t.load();
  t.seconds(3.1 + 15.0);
  t.gm().CustomerContact(kAuctionCar);
  t.gm().TalkToCustomer();
  ASSERT_EQ(t.gm().saleTalkCar, kAuctionCar);
  t.gm().SellCar();
  t.seconds(4.5);
  EXPECT_FALSE(t.car(kAuctionCar).active_self());
  EXPECT_EQ(t.store().get_int(t.car_check(kAuctionCar).saleOutSave), 1);
}

}  // namespace
}  // namespace dealership

// The listing, customer and sale flows on the real town.
#include <gtest/gtest.h>

#include "core/car_lists.h"
#include "garage/car_records.h"
#include "garage/confirmation.h"

#include "scenes/town_fixture.h"
#include "garage/driving_flow.h"
#include "platform/physics/rigid_body.h"
#include "platform/nav/nav_agent.h"
#include "platform/packages/particles/particle_burst.h"
#include "trade/purchaser_ai.h"
#include "trade/auto_scroll.h"
#include "trade/sale_flow.h"

namespace dealership {
namespace {

constexpr int kSlotCar = 0;   // VantorSable, in Slot0

// A town with one car ready to sell. The save keys are written before load(), so the flows start
// from them. The price panel shows the market value raised by a quarter: 8000 appears as 10000.
// The helpers build on one another: list() goes through the price panel, customer_waits() adds the
// customer's arrival and touch, and bargain() plays one round of haggling once the talk has begun.
struct SaleTown : testing::Town {
  // Car 0 owned (bought for `bought`), parked in Slot0, at market value `market`.
  explicit SaleTown(int bought = 7000, float market = 8000.0f) {
    store().set_string("VantorSableBuy", "Buy");
    store().set_int("VantorSableBuyPrice", bought);
    store().set_int("Slot0_EquippedCarID", kSlotCar);
    store().set_float("VantorSableMarketValue", market);
    store().set_int("VantorSablefirstcheckid", 1);
    store().set_int("Coins", 50000);
    load();
  }
  SaleFlow& sale() { return flow<SaleFlow>(); }
  CarData& entry() { return gm().car(kSlotCar); }
  // The car index comes first because PutForSale() fills the panel for that car, and the slider
  // has to move before the two confirming calls. At 100 the asking price is the buying price;
  // lower values add a share of the difference to the shown value.
  void list(float slider) {
    gm()._putSaleIndex = kSlotCar;
    sale().PutForSale();
    world.component<Slider>(sale().salePutValueSlider)->slide(slider);
    sale().PutOnSaleSet();
    sale().PutSaleforBagin();
  }
  std::vector<PurchaserAI*> customers() { return world.find_components<PurchaserAI>(); }
  // Lists, waits for the customer to stand and touches it.
  void customer_waits(float slider = 100) {
    list(slider);
    // The first 3.1 s cover the three-second wait for a customer, the other 12 s the walk to the
    // car.
    seconds(3.1 + 12.0);
    // A failed ASSERT_ returns from this helper only, which is why the helper has to stay void.
    ASSERT_EQ(customers().size(), 1u);
    ASSERT_TRUE(customers()[0]->talk);
    sale().CustomerContact(kSlotCar);
  }
  std::vector<std::string> feed() {
    const AutoScroll& f = *world.component<AutoScroll>(sale().scollerScript1);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < f.items.size(); ++i) out.push_back(f.message_text(i));
    return out;
  }
  // A list with a single percentage fixes the raise, so a test can work out the next offer. The
  // slider is a concession: at 0 the seller keeps the full gap above the customer's offer, at 50
  // half of it. It has to move after the panel opens and before PutSallerOtherValue() confirms the
  // price.
  void bargain(float slider, std::vector<float> raises) {
    sale().npcPercentageValue[1].saleBuyerOfferPercentage = std::move(raises);
    sale().SallerBarginToBuyer();
    world.component<Slider>(sale().negotiateNPcBargin)->slide(slider);
    sale().PutSallerOtherValue();
  }
};

TEST(SaleListing, PricesFromTheSliderAndListsTheCar) {
  SaleTown t;
  t.gm()._putSaleIndex = kSlotCar;
  t.sale().PutForSale();
  EXPECT_EQ(t.text(t.sale().originaprice1), "10000");
  EXPECT_EQ(t.text(t.sale().expectedProfitText), "+0");
  EXPECT_EQ(t.text(t.sale().salePercentageText), "100 %");
  EXPECT_EQ(t.entry().salePrise, 7000);
  // Sliding to 40 keeps 60 % of the difference: (10000 − 7000) × 0.6 = 1800, so the car is offered
  // at 7000 + 1800 = 8800.
  t.world.component<Slider>(t.sale().salePutValueSlider)->slide(40);
  EXPECT_EQ(t.text(t.sale().expectedProfitText), "+1800");
  EXPECT_EQ(t.entry().salePrise, 8800);
  t.sale().PutOnSaleSet();
  t.sale().PutSaleforBagin();
  EXPECT_EQ(t.store().get_int("VantorSableOnSale"), 1);
  EXPECT_TRUE(t.shown(t.car_check(kSlotCar).forSaleSign));
}

// A new player is told what the listing did and what comes next; the line then goes.
TEST(SaleListing, AListingEndsWithALineNamingTheCarThePriceAndTheNextStep) {
  SaleTown t;
  t.list(40);
  const Confirmation& c = *t.world.find_component<Confirmation>();
  EXPECT_TRUE(t.shown(c.panel));
  EXPECT_EQ(t.text(c.label),
            "The Vantor Sable is listed for 8800 coins. A customer will come to see it: press \"Talk\" by them.");
  t.seconds(c.seconds + 0.1);
  EXPECT_FALSE(t.shown(c.panel));
}

TEST(SaleListing, AskingPriceSurvivesARestart) {
  SaleTown t;
  t.list(40);
  // Loading again stands for the restart, so the asking price has to come back from the store.
  t.load();
  EXPECT_EQ(t.sale().asking_price(kSlotCar), 8800);
}

TEST(CustomerArrivals, OneCustomerPerListedCarAfterThreeSeconds) {
  SaleTown t;
  t.seconds(4);
  EXPECT_TRUE(t.customers().empty()) << "no customer for an unlisted car";
  t.list(40);
  // 2.9 s and then 0.2 s more close in on the three-second mark from both sides.
  t.seconds(2.9);
  EXPECT_TRUE(t.customers().empty());
  t.seconds(0.2);
  ASSERT_EQ(t.customers().size(), 1u);
  EXPECT_EQ(t.customers()[0]->id, kSlotCar);
  t.sale().CustomerSpawn();
  t.sale().CustomerSpawn();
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
  // The distance is sampled on every tick because the figure only passes the corner and ends up
  // elsewhere. The limit of 12 s at 60 ticks a second ends the loop when the customer never
  // arrives, and the check on talk then fails.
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
  t.sale().RemoveOnSale();
  EXPECT_EQ(t.store().get_int("VantorSableOnSale"), 0);
  EXPECT_TRUE(t.customers()[0]->_back);
  // With the flag cleared, the car no longer counts as having a customer, although the old one is
  // still walking home.
  EXPECT_FALSE(t.sale().customerSpawned[kSlotCar]);
  t.seconds(10);
  EXPECT_TRUE(t.customers().empty());
  // No PurchaserAI left does not prove that the figure itself is gone, so the objects are looked
  // up by name as well.
  EXPECT_EQ(t.world.find_any_by_name("CustomerMan"), nullptr);
  EXPECT_EQ(t.world.find_any_by_name("CustomerWoman"), nullptr);
}

// A pass that finds no template must leave customerSpawned false. Once the table is filled again,
// a customer comes within 3.5 s without the car being listed a second time.
TEST(CustomerArrivals, MissingTablesOrTemplatesAreSkippedAndRetried) {
  SaleTown t;
  t.sale().customer.clear();
  t.list(40);
  t.seconds(3.5);
  EXPECT_TRUE(t.customers().empty());
  EXPECT_FALSE(t.sale().customerSpawned[kSlotCar]);
  t.sale().customer = {"CustomerMan"};
  t.seconds(3.5);
  EXPECT_EQ(t.customers().size(), 1u);
}

// Three rounds traced with a market value of 10000, from which both the first offer and the raises
// are reckoned. The first offer is 10 % below it, 9000; raises of 5, 5 and 10 % add 500, 500 and
// 1000 and lead to 11000. The seller's price comes down from 12000 to 10500 and 10300 meanwhile.
TEST(SaleTalk, TheWorkedSale) {
  SaleTown t(7000, 10000.0f);
  t.customer_waits();
  // Listing at slider 100 left the price at 7000. It is replaced before the talk starts because
  // the customer's lines quote it.
  t.entry().salePrise = 12000;
  // The first list holds the percentage of the opening offer, the second that of the raises. The
  // opening one has to be in place before TalkToCustomer(), which makes the offer.
  t.sale().npcPercentageValue = {{{-10}}, {{5}}};
  t.sale().TalkToCustomer();
  EXPECT_EQ(t.sale().Npcoffer, 9000);
  // The lines reach the feed over time, so the clock has to run before it is read.
  t.seconds(1.1);
  const auto& lines = t.sale().carSaleBarnaningText;
  EXPECT_EQ(t.feed(), (std::vector<std::string>{lines[0], lines[1], lines[2] + " 12000", lines[3] + " 9000"}));
  EXPECT_TRUE(t.shown(t.sale().saleBarginBtn));

  // The gap is 12000 − 9000 = 3000; half of it on top of the offer names 10500.
  t.bargain(50, {5});
  EXPECT_EQ(t.entry().salePrise, 10500);
  EXPECT_EQ(t.sale().Npcoffer, 9500);
  // The gap is now 10500 − 9500 = 1000, and 80 % of it names 9500 + 800 = 10300.
  t.bargain(20, {5});
  EXPECT_EQ(t.entry().salePrise, 10300);
  EXPECT_EQ(t.sale().Npcoffer, 10000);
  // At 0 nothing is conceded and the price stays at 10300, so the last raise takes the offer above
  // it.
  t.bargain(0, {10});
  EXPECT_EQ(t.sale().Npcoffer, 11000);
  t.seconds(1.1);
  EXPECT_EQ(t.feed().back(), "This is my final offer. I'm not willing to pay more than this. 11000");
  EXPECT_FALSE(t.shown(t.sale().saleBarginBtn));

  t.sale().SellCar();
  t.sale().SellCar();   // a double press pays once
  EXPECT_EQ(t.store().get_int("Coins"), 50000 + 11000);
  EXPECT_EQ(t.store().get_int("Sellcarrdailytask"), 1);
  // The daily task counts the seller's last price, 10300, while the coins grow by the customer's
  // offer, 11000.
  EXPECT_EQ(t.store().get_int("sellcartotallamountcheckbuydailytaskset"), 10300);
  EXPECT_FALSE(t.shown(t.sale().sellCarBtn));
}

TEST(SaleTalk, NoSellingWhileAPriceIsBeingNamed) {
  SaleTown t(7000, 10000.0f);
  t.customer_waits();
  t.entry().salePrise = 12000;
  t.sale().npcPercentageValue = {{{-10}}, {{5}}};
  t.sale().TalkToCustomer();
  t.sale().SallerBarginToBuyer();
  t.world.component<Slider>(t.sale().negotiateNPcBargin)->slide(0);
  EXPECT_FALSE(t.shown(t.sale().sellCarBtn));
  // Closing without PutSallerOtherValue() leaves the round unplayed: the offer is still 10000 less
  // 10 %, with no 5 % raise added.
  t.sale().CloseBargain();
  EXPECT_EQ(t.sale().Npcoffer, 9000) << "the named price is taken back";
}

TEST(SaleTalk, OneConversationKeepsItsCar) {
  SaleTown t(7000, 10000.0f);
  EXPECT_EQ(t.sale().customerTalkid, -1);
  t.sale().TalkToCustomer();
  EXPECT_EQ(t.sale().saleTalkCar, -1) << "no customer: no talk";
  t.customer_waits();
  t.sale().TalkToCustomer();
  // Touching another car's customer in the middle of a talk must change neither index, or the talk
  // would go on about car 3.
  t.sale().CustomerContact(3);
  EXPECT_EQ(t.gm()._putSaleIndex, kSlotCar);
  EXPECT_EQ(t.sale().saleTalkCar, kSlotCar);
}

TEST(SaleClosing, AfterTheSaleTheCarGoesBackToItsSeller) {
  SaleTown t(7000, 10000.0f);
  t.customer_waits(40);
  t.sale().TalkToCustomer();
  t.flow<DrivingFlow>().offer_sale(kSlotCar);   // parked in its slot
  t.sale().SellCar();
  t.gm().carEnterId = 5;   // the after-sale steps do not follow the live index
  t.seconds(2.1);
  EXPECT_FALSE(t.shown(t.flow<DrivingFlow>().putsaleBtn)) << "no Sale button for a car that is gone";
  for (const char* key : {"VantorSableBuy", "VantorSableBuyPrice", "VantorSableMarketValue", "VantorSablefirstcheckid",
                          "VantorSableGarageSlot", "VantorSableGarageEntry", "Slot0_EquippedCarID"}) {
    EXPECT_FALSE(t.store().has_key(key)) << key;
  }
  EXPECT_EQ(t.store().get_int("VantorSableOnSale"), 0);
  EXPECT_FALSE(t.slot(0).equipSlot);
  EXPECT_FALSE(t.car(kSlotCar).active_self());
  t.seconds(2.0);
  EXPECT_TRUE(t.car(kSlotCar).active_self());
  // The car has a real body now: it settles on its springs at the spawn point.
  const Vec3 back = t.car(kSlotCar).position(), spawn = t.world.get(t.gm().carFirstSpawnPoint[kSlotCar]).position();
  EXPECT_NEAR(glm::distance(Vec3{back.x, 0.0f, back.z}, Vec3{spawn.x, 0.0f, spawn.z}), 0.0f, 0.01f);
  EXPECT_NEAR(back.y, spawn.y, 0.3f);
  EXPECT_TRUE(t.shown(t.gm().buyer[kSlotCar]));
  t.seconds(1.5);
  EXPECT_EQ(t.sale().soldCar, -1) << "the next sale may start once the panel is gone";
  EXPECT_FALSE(t.shown(t.sale().saleoutcarPanel));
}

// The Sale button opens the price panel of the car it was offered for, whatever car a
// customer or a sale made the car at hand since.
TEST(SaleClosing, TheSaleButtonOfAnotherCarOpensThatCarsPricesAfterASale) {
  constexpr int kOther = 1;   // CorvaneRidge, in Slot1
  SaleTown t(7000, 10000.0f);
  t.store().set_string("CorvaneRidgeBuy", "Buy");
  t.store().set_int("CorvaneRidgeBuyPrice", 5000);
  t.store().set_int("Slot1_EquippedCarID", kOther);
  t.store().set_float("CorvaneRidgeMarketValue", 6000.0f);
  t.store().set_int("CorvaneRidgefirstcheckid", 1);
  // The fixture has already loaded once, before the second car's keys were written, so it loads
  // again.
  t.load();
  t.list(40);
  t.seconds(3.1 + 12.0);
  // The other car rolls into its slot: the Sale button is its.
  GameObject& other = t.car(kOther);
  other.get_component<RigidBody>()->set_kinematic(false);
  other.set_position(t.slot(1).object().position());
  t.ticks(3);
  const ObjectId sale_button = t.flow<DrivingFlow>().putsaleBtn;
  ASSERT_TRUE(t.shown(sale_button));
  t.sale().CustomerContact(kSlotCar);
  t.sale().TalkToCustomer();
  t.sale().SellCar();
  // Six seconds outlast the closing steps of the sale, so the press below meets a finished one.
  t.seconds(6.0);

  ASSERT_TRUE(t.world.component<Button>(sale_button)->press());
  // 6000 raised by a quarter is 7500; the sold car's 10000 would show as 12500.
  EXPECT_EQ(t.text(t.sale().originaprice1), "7500") << "the other car's value, not the sold car's";
  EXPECT_EQ(t.text(t.sale().originaprice), "5000");
  EXPECT_EQ(t.text(t.sale().salePrise), "5000");
  EXPECT_EQ(t.gm()._putSaleIndex, kOther);
}

TEST(SaleClosing, TheSaleCelebratesWithABurstOverTheCarThatDiesAway) {
  SaleTown t(7000, 10000.0f);
  t.customer_waits(40);
  t.sale().TalkToCustomer();
  // The position is noted before the sale, since the car is hidden and moved in the steps after
  // it.
  const Vec3 car = t.car(kSlotCar).position();
  GameObject& effect = t.world.get(t.sale().part);
  ParticleBurst& burst = *effect.get_component<ParticleBurst>();
  EXPECT_FALSE(effect.active_self());
  t.sale().SellCar();
  EXPECT_TRUE(effect.active_in_hierarchy());
  EXPECT_EQ(burst.particles().size(), static_cast<std::size_t>(burst.count));
  EXPECT_NEAR(glm::distance(Vec3(effect.position().x, 0, effect.position().z), Vec3(car.x, 0, car.z)), 0.0f, 0.01f);
  EXPECT_GT(effect.position().y, car.y) << "over the car";
  t.seconds(burst.lifetime + 0.1);
  EXPECT_FALSE(burst.playing()) << "every particle has died";
  // Together with the wait above this makes 5.6 s since the sale, whatever lifetime the burst has.
  t.seconds(5.5 - burst.lifetime);
  EXPECT_FALSE(effect.active_self()) << "gone with the sold panel";
}

// An auction car, and a seller's car the player won at the auction, leave the game
// when sold: neither goes back to a seller, also after a reload.
TEST(SaleClosing, AnAuctionCarIsGoneForGood) {
  struct Case {
    int car;
    const char* won_key;   // the player won it at the auction; none: an auction car
  };
  for (const Case& c : {Case{14, nullptr}, Case{3, "HaldenGTAuctionWon"}}) {
    SCOPED_TRACE(c.car);
    // A plain town is used because SaleTown always sets up car 0. The keys mark the car as bought,
    // on sale and parked before load(), so a customer comes without going through list().
    testing::Town t;
    t.gm().car(c.car).salePrise = 1;
    t.store().set_string(t.gm().car(c.car).saveCarBuy, "Buy");
    t.store().set_int(t.gm().car(c.car).finalPutOnSale, 1);
    t.store().set_int("Slot1_EquippedCarID", c.car);
    if (c.won_key) t.store().set_int(c.won_key, 1);
    t.load();
    t.seconds(3.1 + 15.0);
    SaleFlow& sale = t.flow<SaleFlow>();
    sale.CustomerContact(c.car);
    sale.TalkToCustomer();
    ASSERT_EQ(sale.saleTalkCar, c.car);
    sale.SellCar();
    // A seller's car would be back at its spawn point after about 4.1 s, so by now a wrong return
    // would show.
    t.seconds(4.5);
    EXPECT_FALSE(t.car(c.car).active_self());
    EXPECT_TRUE(car_records::gone_for_good(t.gm(), c.car));
    // An id that find() cannot resolve counts as not shown.
    const auto shown = [&](ObjectId id) {
      const GameObject* o = t.world.find(id);
      return o && o->active_in_hierarchy();
    };
    // An offer needs both the buying point and the seller in view, so it is enough that one of
    // them is hidden.
    EXPECT_FALSE(shown(car_entry(t.gm().carBuyPoints, c.car)) && shown(car_entry(t.gm().buyer, c.car)))
        << "no seller offers it";
    t.load();
    t.seconds(0.2);
    EXPECT_FALSE(t.car(c.car).active_self()) << "nor after a reload";
  }
}

}  // namespace
}  // namespace dealership

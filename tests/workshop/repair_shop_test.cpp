/*
 * Runs repairs, parking and the ragdoll in a whole town, then reads coins, car value, saved keys
 * and shown objects. A lift repair takes its car from the repair bay: the conversation sets the
 * price, the payment starts the mechanic, and the damage is cleared only as game time passes. The
 * quick repair works on the car named by carEnterId and finishes at once. The parking tests move
 * real bodies, so they step the world before looking at what the bays recorded.
 */
#include <gtest/gtest.h>

#include "core/car_keys.h"
#include "menu/ad_reward_selector.h"
#include "menu/settings_flow.h"
#include "scenes/town_fixture.h"
#include "workshop/car_customization_ui.h"
#include "workshop/complete_car_damage_system.h"
#include "workshop/deactiveraggdoll.h"
#include "workshop/shop/repair_shop_flow.h"
#include "garage/slot_marker.h"
#include "workshop/garge_area.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace dealership {
namespace {

// The town with car 0 worth 10000, its one-end repair 800.5, the front hit once, and
// the player holding `coins`.
struct RepairTown {
  // Must stay the first member: the two references below are bound to objects inside this town,
  // and members are built in the order they are declared.
  testing::Town t;
  RepairShopFlow& shop;
  CompleteCarDamageSystem& damage;

  explicit RepairTown(int coins = 10000)
      : shop(t.flow<RepairShopFlow>()), damage(*t.car(0).get_component<CompleteCarDamageSystem>()) {
    t.seconds(1.2);   // the records have loaded
    CarData& car = t.gm().car(0);
    car.markeatValue = 10000.0f;
    car.halfDemadgeValue = 800.5f;
    car.fullDemadgeValue = 1500.0f;
    damage.HandleDamage("front");
    set_coins(coins);
  }
  void set_coins(int coins) { t.store().set_int(keys::Coins, coins); }
  int coins() { return t.store().get_int(keys::Coins); }
  float value() { return t.gm().car(0).markeatValue; }
  // The car stands in the repair bay, as its arrival leaves it.
  void in_bay(int car = 0) {
    t.gm().repairareaCheck = true;
    t.gm().repairAreaValue = car;
  }
  bool alert_shown() { return t.shown(CarCustomizationUI::instance->notEnoughCoinsAlert); }
};

// The value goes 10000 - 800.5 = 9199.5 at the first notice and stays there at the second. The
// finished repair adds 2 x 800.5 = 1601, which gives 10800.5. Coins move separately, by the whole
// number 800.
TEST(RepairShop, NoticeLowersTheValueOnceAndTheLiftRepairRaisesItTwiceTheClassValue) {
  RepairTown r;
  r.t.gm().carEnterId = 0;
  r.shop.showFullrepairPanel();
  r.shop.showFullrepairPanel();
  EXPECT_FLOAT_EQ(r.value(), 9199.5f);
  EXPECT_EQ(r.t.text(r.shop.repairAreademadgeText), "YOUR CAR IS DEMAGED");
  r.in_bay();
  r.shop.RepairPersonConversationStart();
  EXPECT_EQ(r.shop.repairCarAmount, 800) << "the fraction dropped";
  EXPECT_EQ(r.t.text(r.shop.repairamountText), "800");
  r.shop.RePairCar();
  EXPECT_EQ(r.coins(), 9200);
  r.shop.RePairCar();
  EXPECT_EQ(r.coins(), 9200) << "a second press while he works charges nothing";
  r.t.seconds(14.0);   // his walk there and back, his work
  EXPECT_FLOAT_EQ(r.value(), 10800.5f);
  EXPECT_EQ(r.t.store().get_string(r.damage.damageKey), "0,0,0,0");
  EXPECT_EQ(r.t.store().get_int(keys::repair(r.t.car(0).name)), 1);
  // The pending mark lasts only as long as the job; left behind, it would make the next scene
  // start complete this repair again.
  EXPECT_FALSE(r.t.store().has_key(RepairShopFlow::kPendingRepair));
  EXPECT_EQ(r.shop.liftedCar, -1) << "the mechanic is home";
  EXPECT_FALSE(r.t.gm().lifter);
}

TEST(RepairShop, TheCarLiftedIsTheBaysCapturedAtPayment) {
  RepairTown r;
  r.in_bay();
  r.shop.RepairPersonConversationStart();
  r.shop.RePairCar();
  const Vec3 other = r.t.car(3).position();
  // Payment has already fixed which car is worked on, so changing carEnterId now must not redirect
  // the lift.
  r.t.gm().carEnterId = 3;   // the character walks past another car
  r.t.seconds(3.0);
  EXPECT_GT(r.t.car(0).position().y, 1.0f) << "the bay's car is up";
  EXPECT_EQ(r.t.car(3).position(), other);
  // With the 3 seconds above this makes 14, the same time the full repair is given in the first
  // test.
  r.t.seconds(11.0);
  EXPECT_LT(r.t.car(0).position().y, 0.5f) << "and down again";
  EXPECT_FALSE(r.t.car(0).parent_object()) << "off the lift";
}

TEST(RepairShop, AnUndamagedCarIsNeitherChargedNorLifted) {
  RepairTown r;
  // The fixture has already hit the front once, so the record has to be cleared first.
  r.damage.RepairCar();
  r.in_bay();
  r.shop.RepairPersonConversationStart();
  EXPECT_EQ(r.t.text(r.shop.repairAreademadgeText), "This car Already Repair");
  EXPECT_FALSE(r.t.shown("repairOffer"));
  // Pressed even though no offer is shown: the payment itself has to refuse, not just the panel.
  r.shop.RePairCar();
  EXPECT_EQ(r.coins(), 10000);
  EXPECT_FALSE(r.t.gm().lifter);
  EXPECT_EQ(r.shop.liftedCar, -1);
}

TEST(RepairShop, APaidRepairCutShortByTheSceneEndIsCompletedAtTheNextStart) {
  RepairTown r;
  r.in_bay();
  r.shop.RepairPersonConversationStart();
  r.shop.RePairCar();
  r.t.seconds(2.0);
  // Two seconds into the job the coins are gone but the damage is not yet cleared. The pending
  // mark in the store outlives the scene and lets the next start finish the work without a second
  // charge.
  r.t.load();   // the scene goes while the mechanic works
  EXPECT_EQ(r.coins(), 9200) << "charged once";
  EXPECT_FALSE(r.t.store().has_key(RepairShopFlow::kPendingRepair));
  // The key is built from the car's name because r.damage refers to a component of the scene that
  // has gone.
  EXPECT_EQ(r.t.store().get_string("CarDamageState_" + r.t.car(0).name), "0,0,0,0");
  EXPECT_EQ(r.t.store().get_int(keys::repair(r.t.car(0).name)), 1);
}

TEST(RepairShop, QuickRepairCostsItsPriceWhateverTheDamageAndNeedsIt) {
  // The price is 1000, so 1000 coins just suffice and 999 leave the purse untouched and raise the
  // alert.
  struct Case { int coins; int left; bool repaired; } cases[] = {{1000, 0, true}, {999, 999, false}};
  for (const Case& c : cases) {
    RepairTown r(c.coins);
    r.t.gm().carEnterId = 0;
    r.shop.RepairDemadgeInGamePlay();
    EXPECT_EQ(r.coins(), c.left) << c.coins;
    EXPECT_EQ(r.alert_shown(), !c.repaired) << c.coins;
    // One front hit costs 2 of 100 health, hence 98 when the repair is refused.
    EXPECT_EQ(r.damage.carHealth, c.repaired ? 100.0f : 98.0f) << c.coins;
    // No notice lowered the value here, so the repair adds 1601 to the full 10000.
    EXPECT_FLOAT_EQ(r.value(), c.repaired ? 11601.0f : 10000.0f) << c.coins;
  }
}

TEST(RepairShop, QuickRepairIsOfferedFromTwelvePercentItsOfferASecondLater) {
  RepairTown r;
  r.t.gm().carEnterId = 0;
  r.shop.demadgeCheck();
  EXPECT_FALSE(r.t.shown("repairsmallPanel")) << "2 %";
  // Five more hits make six, and 6 x 2 % = 12 %, exactly the share at which the panel appears.
  for (int hit = 0; hit < 5; ++hit) r.damage.HandleDamage("front");
  r.shop.demadgeCheck();
  EXPECT_TRUE(r.t.shown("repairsmallPanel"));
  EXPECT_FALSE(r.t.shown("repairsmallOffer"));
  r.t.seconds(1.1);
  EXPECT_TRUE(r.t.shown("gamePlayrepairBtn"));
}

TEST(RepairShop, TheNoticeNeverTakesTheValueBelowNothing) {
  RepairTown r;
  r.t.gm().car(0).markeatValue = 500.0f;
  r.t.gm().carEnterId = 0;
  r.shop.showFullrepairPanel();
  // 500 - 800.5 would be -300.5; the value stops at zero instead.
  EXPECT_EQ(r.value(), 0.0f);
}

TEST(RepairShop, TheAdvertsTwoThousandCoinsArePaidOnceAndOtherChoicesPayNothing) {
  RepairTown r(0);
  AdRewardSelector& selector = *AdRewardSelector::_instance;
  selector.rewardedadspackage = RewardeadsReward::coins1000;
  r.t.flow<SettingsFlow>().RewardeadsRewardSet();
  EXPECT_EQ(r.coins(), 0);
  selector.rewardedadspackage = RewardeadsReward::coins2000;
  r.t.flow<SettingsFlow>().RewardeadsRewardSet();
  // The first payment reset the choice to None, so this second call finds nothing to pay.
  r.t.flow<SettingsFlow>().RewardeadsRewardSet();
  EXPECT_EQ(r.coins(), 2000);
  EXPECT_EQ(selector.rewardedadspackage, RewardeadsReward::None);
}

TEST(Ragdoll, GoesFourGameSecondsAfterItIsSwitchedOn) {
  testing::Town t;
  GameObject& doll = t.world.create("Ragdoll");
  doll.set_active(false);
  doll.add_component<deactiveraggdoll>();
  // Keep the id, not the reference: the object is destroyed during the test, and an id can still
  // be looked up afterwards.
  const ObjectId id = doll.id();
  // Longer than the four-second limit, which shows that time spent switched off does not count.
  t.seconds(5.0);
  ASSERT_TRUE(t.world.find(id)) << "off, it waits";
  t.world.get(id).set_active(true);
  t.seconds(3.9);
  EXPECT_TRUE(t.world.find(id));
  t.seconds(0.2);
  EXPECT_FALSE(t.world.find(id));
}

}  // namespace
}  // namespace dealership

namespace dealership {
namespace {

TEST(WorkshopEntrance, ParksTheCarDrivenInAndIsApartFromTheRepairBay) {
  testing::Town t;
  t.seconds(1.2);
  GameObject& entrance = *t.world.find_by_name("RepairShop");
  GameObject& car = t.car(0);
  // A kinematic body would ignore the velocity set below and never roll in.
  car.get_component<RigidBody>()->set_kinematic(false);
  car.set_position(entrance.position() + Vec3{0.0f, 0.4f, -3.0f});
  car.get_component<RigidBody>()->set_velocity({0.0f, 0.0f, 4.0f});
  t.ticks(30);
  const GargeArea& bay = *entrance.get_component<GargeArea>();
  EXPECT_TRUE(bay.equipSlot);
  EXPECT_EQ(bay.car, car.id());
  EXPECT_EQ(t.store().get_int("garageenterdailytaskset"), 1);
  EXPECT_EQ(t.store().get_int(t.gm().car(0).garageSlotEntryCheck), 1);
  EXPECT_EQ(car.get_component<RigidBody>()->constraints, RigidBody::kFreezeAll);
  EXPECT_FLOAT_EQ(t.store().get_float(t.car_check(0).positionx), entrance.position().x);
  EXPECT_FALSE(entrance.get_component<BoxCollider>()->enabled()) << "until the car leaves by the exit";
  EXPECT_TRUE(t.shown(t.gm().garageExitPoint));
  EXPECT_FALSE(t.gm().repairareaCheck) << "the repair bay's area did not fire";
  EXPECT_EQ(t.gm().carEnterId, 0);
}

// A car driven onto a bay's floor parks there; only that car leaving frees the bay.
TEST(WorkshopBay, ACarDrivenInParksThereUntilThatCarLeaves) {
  testing::Town t;
  t.seconds(1.2);
  GargeArea& bay = *t.world.component<GargeArea>(t.gm().garageAreaPoint[2]);   // by the door
  const Vec3 floor = bay.object().position();
  // Half a turn about the up axis points the nose along -z, the way the car drives in below.
  const Quat facing_in = glm::angleAxis(glm::pi<float>(), Vec3{0.0f, 1.0f, 0.0f});
  int parked = 0, left = 0;
  bay.onClick.add_listener([&] { ++parked; });
  bay.exitClick.add_listener([&] { ++left; });
  // Places a car, sets it moving and steps 30 ticks, so that the bay can notice the entry or exit
  // before the next check.
  const auto put = [&](int car, Vec3 at, Vec3 velocity) {
    RigidBody& body = *t.car(car).get_component<RigidBody>();
    body.set_kinematic(false);
    body.teleport(at, facing_in);
    body.set_velocity(velocity);
    t.ticks(30);
  };
  // The car index spreads the cars along z, car 0 at 60 and car 3 at 78, so that they do not land
  // on each other.
  const auto take_away = [&](int car) { put(car, {60.0f, 0.4f, 60.0f + 6.0f * car}, {}); };
  const auto marker = [&] { return t.world.component<SlotMarker>(bay.checkpoint)->color_name(); };
  // Switched on first, so that finding it hidden later proves that parking hid it.
  t.world.set_active(t.gm().mapRoutes, true);
  put(0, floor + Vec3{0.0f, 0.4f, 5.0f}, {0.0f, 0.0f, -4.0f});   // in through the door
  EXPECT_TRUE(bay.equipSlot);
  EXPECT_EQ(bay.car, t.car(0).id());
  EXPECT_EQ(marker(), "red");
  EXPECT_EQ(t.store().get_int(bay.garageSlotFill), 1);
  EXPECT_EQ(t.store().get_int(t.gm().car(0).garageSlot), 1);
  EXPECT_EQ(t.store().get_int(t.gm().car(0).garageSlotEntryCheck), 1);
  EXPECT_FALSE(t.shown(t.gm().mapRoutes));
  EXPECT_EQ(parked, 1);

  // Set down at rest inside the occupied bay, then removed: neither its entry nor its exit may
  // touch the record of car 0 or fire a listener.
  put(3, floor + Vec3{0.0f, 0.4f, -1.5f}, {});
  take_away(3);
  EXPECT_EQ(bay.car, t.car(0).id()) << "a second car changes nothing";
  EXPECT_TRUE(bay.equipSlot) << "nor does it free the bay when it leaves";
  EXPECT_EQ(parked, 1);
  EXPECT_EQ(left, 0);

  take_away(0);
  EXPECT_FALSE(bay.equipSlot);
  EXPECT_EQ(marker(), "green");
  EXPECT_EQ(left, 1);
  // The list includes this bay too, which car 0 has just freed, so every bay must be empty here.
  for (ObjectId other : t.gm().garageAreaPoint) {
    EXPECT_FALSE(t.world.component<GargeArea>(other)->equipSlot) << t.world.get(other).name << " saw none of it";
  }
}

}  // namespace
}  // namespace dealership

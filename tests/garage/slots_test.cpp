/*
 * Exercises parking, the saved car records and the per-car checks that turn triggers and movement
 * into progress, each against a freshly built Town. The tests fire triggers through Lifecycle or
 * move objects and advance frames, then compare slots, game manager and store. The store is the
 * link across t.load(): a value meant to be restored has to be written before the load. Slot
 * searches answer with an index or -1, because 0 is a real slot and a real car.
 */
#include <gtest/gtest.h>

#include "core/car_keys.h"
#include "garage/car_records.h"
#include "garage/office_flow.h"
#include "garage/slots.h"
#include "garage/slot_marker.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/lifecycle.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "progression/achievement_manager.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

using testing::Town;

std::string marker(Town& t, std::size_t slot) {
  return t.world.component<SlotMarker>(t.slot(slot).checkPoint)->color_name();
}

// Fires the trigger without first moving the car to the slot, so a changed place comes from the
// handler or from later frames. The slot is the first argument here; tests of the car's own
// handler pass the car first.
void drive_into(Town& t, int car, std::size_t slot) {
  Lifecycle::trigger_enter(t.slot(slot).object(), t.car(car));
}

TEST(Slots, ParkingSavesSlotAndPlaceAndAReloadRestoresThem) {
  Town t;
  GameObject& slot = t.slot(1).object();
  // A turned slot gives the yaw check something to find: -90 + 360 = 270, the form that both the
  // store and the reloaded car report.
  slot.set_euler_angles({0, -90, 0});
  drive_into(t, 2, 1);
  const CarBuyCheck& c = t.car_check(2);
  EXPECT_EQ(t.store().get_int("Slot1_EquippedCarID"), 2);
  EXPECT_EQ(marker(t, 1), "red");
  EXPECT_EQ(t.gm()._putSaleIndex, 2);
  EXPECT_FLOAT_EQ(t.store().get_float(c.positionx), slot.position().x);
  EXPECT_FLOAT_EQ(t.store().get_float(c.poistionz), slot.position().z);
  EXPECT_NEAR(t.store().get_float(c.rotationy), 270.0f, 1e-3f) << "a yaw of -90 is stored as 270";
  EXPECT_EQ(t.store().get_int(t.gm().car(2).garageSlot), 0);
  EXPECT_EQ(t.gm().customerMovePoint.at(2), slot.child(0)->id());

  t.load();
  EXPECT_TRUE(t.slot(1).equipSlot);
  EXPECT_EQ(t.slot(1).equippedCarID1, 2);
  EXPECT_EQ(marker(t, 1), "red");
  // The slot's fields are right straight after the load, while the car's pose is checked after 0.2
  // s of frames.
  t.seconds(0.2);
  EXPECT_NEAR(glm::distance(t.car(2).position(), t.slot(1).object().position()), 0.0f, 1e-3f);
  EXPECT_NEAR(t.car(2).euler_angles().y, 270.0f, 1e-2f);

  // Emptying removes the key instead of storing a number, and id returns to -1, since 0 would name
  // a real car.
  t.slot(1).UnequipCar();
  EXPECT_FALSE(t.store().has_key("Slot1_EquippedCarID"));
  EXPECT_EQ(marker(t, 1), "green");
  EXPECT_EQ(t.slot(1).id, -1);
}

TEST(Slots, ACarHoldsOneSlotAndNeverTakesAnotherCarsSlot) {
  Town t;
  // The second arrival has to clear slot 0 in the scene and in the store; a leftover key would
  // name car 0 for two slots at the next load.
  drive_into(t, 0, 0);
  drive_into(t, 0, 2);
  EXPECT_FALSE(t.slot(0).equipSlot);
  EXPECT_FALSE(t.store().has_key("Slot0_EquippedCarID"));
  EXPECT_EQ(marker(t, 0), "green");
  EXPECT_EQ(t.store().get_int("Slot2_EquippedCarID"), 0);

  drive_into(t, 3, 2);
  EXPECT_EQ(t.slot(2).equippedCarID1, 0) << "another car's slot is ignored";
  drive_into(t, 0, 2);
  EXPECT_TRUE(t.slot(2).putSaleSlot) << "its own slot takes it back";

  drive_into(t, 4, 3);
  EXPECT_FALSE(t.slot(3).equipSlot) << "locked slot";

  // The workshop move claims by carEnterId; the old slot must let go too.
  t.gm().carEnterId = 0;
  t.slot(1).SlotSAssigN();
  EXPECT_EQ(t.slot(1).equippedCarID1, 0);
  EXPECT_FALSE(t.slot(2).equipSlot);
  EXPECT_FALSE(t.store().has_key("Slot2_EquippedCarID"));
}

TEST(Slots, TheSearchTakesOpenSlotsOnlyAndACarFallsBackToTheSlotItHolds) {
  Town t;
  EXPECT_EQ(slots::first_free(t.gm()), 0);
  for (std::size_t s = 0; s < 3; ++s) drive_into(t, static_cast<int>(s), s);
  EXPECT_EQ(slots::first_free(t.gm()), -1) << "the second office's slots are locked";
  // With no open slot left, for_car can answer only with the slot the car holds: 2 gives 2, and 3
  // gives -1. Car -1 is the trap: an empty slot also has -1 as equippedCarID1, and the locked
  // slots are empty here, so a plain comparison of ids would find one.
  const struct { int car; int holding; int for_car; } cases[] = {{0, 0, 0}, {2, 2, 2}, {3, -1, -1}, {-1, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(slots::holding(t.gm(), c.car), c.holding) << c.car;
    EXPECT_EQ(slots::for_car(t.gm(), c.car), c.for_car) << c.car;
  }
  t.flow<OfficeFlow>().BuyNextOffice();   // not enough coins: still locked
  t.store().set_int(keys::Coins, t.flow<OfficeFlow>().nextOfficeBuyAmunt);
  t.flow<OfficeFlow>().BuyNextOffice();
  EXPECT_EQ(slots::first_free(t.gm()), 3);
  EXPECT_EQ(slots::for_car(t.gm(), 0), 3) << "a free slot comes before the one it holds";
}

TEST(Slots, ACarInHandKeepsItsSlotAndOnlyACarWithoutOneClaimsTheFirstFree) {
  Town t;
  drive_into(t, 0, 1);
  // A null result has two causes, a car that already holds a slot and a town with no open slot, so
  // a caller who must tell them apart asks holding().
  EXPECT_EQ(slots::claim_unless_held(t.gm(), 0), nullptr);
  EXPECT_EQ(t.slot(1).equippedCarID1, 0) << "it keeps the slot it holds";
  EXPECT_FALSE(t.slot(0).equipSlot);
  EXPECT_EQ(slots::claim_unless_held(t.gm(), 2), &t.slot(0));
  EXPECT_EQ(t.store().get_int("Slot0_EquippedCarID"), 2);
  drive_into(t, 3, 2);
  EXPECT_EQ(slots::claim_unless_held(t.gm(), 4), nullptr) << "the open slots are all taken";
  EXPECT_EQ(slots::holding(t.gm(), 4), -1);
}

TEST(CarRecords, OwnedListedPaidAndParkedReadFromTheSave) {
  Town t;
  const CarData& c = t.gm().car(0);
  EXPECT_FALSE(car_records::owned(t.gm(), 0));
  // saveCarBuy, finalPutOnSale and carBuyPrise are store keys kept in the catalogue entry, not the
  // values themselves. Ownership is the text "Buy" under the first of them.
  t.store().set_string(c.saveCarBuy, "Buy");
  t.store().set_int(c.finalPutOnSale, 1);
  t.store().set_int(c.carBuyPrise, 7600);
  drive_into(t, 0, 1);
  EXPECT_TRUE(car_records::owned(t.gm(), 0));
  EXPECT_TRUE(car_records::on_sale(t.gm(), 0));
  EXPECT_EQ(car_records::price(t.gm(), 0), 7600);
  EXPECT_EQ(car_records::slot(t.gm(), 0), 1);
  EXPECT_EQ(car_records::market_value(t.gm(), 0), c.markeatValue);
  // One below the first index and one past the last. Such a car reads as not owned, not on sale,
  // price 0 and slot -1.
  for (int outside : {-1, static_cast<int>(t.gm().carData.totallCarList.size())}) {
    EXPECT_FALSE(car_records::owned(t.gm(), outside));
    EXPECT_FALSE(car_records::on_sale(t.gm(), outside));
    EXPECT_EQ(car_records::price(t.gm(), outside), 0);
    EXPECT_EQ(car_records::slot(t.gm(), outside), -1);
  }
}

TEST(Slots, StoredCarOutsideTheCatalogueReadsAsEmpty) {
  // Each value gets its own Town, so a log line from one cannot satisfy the check for the next.
  // The key is set before the load, which is when the slot reads it. For -5 the slot must be empty
  // too, but no log line is asked for.
  for (int stored : {17, 1000, -5}) {
    Town t;
    t.store().set_int("Slot0_EquippedCarID", stored);
    t.load();
    EXPECT_FALSE(t.slot(0).equipSlot) << stored;
    EXPECT_EQ(marker(t, 0), "green") << stored;
    if (stored >= 0) {
      EXPECT_TRUE(t.world.log().contains("Slot0_EquippedCarID holds " + std::to_string(stored)));
    }
  }
}

TEST(Cars, DistanceCountsDrivingIgnoresJumpsAndStopsAtTen) {
  Town t;
  AchievementManager& a = *AchievementManager::Instance;
  GameObject& car = t.car(0);
  // The gain is metres / 1000 * 2: 10 gives 0.02 and 50 gives 0.1. A step of 60 in one frame
  // counts as a jump and adds nothing, so the limit lies somewhere from 50 to 60.
  const struct { float move; float expected_gain; } steps[] = {{10.0f, 0.02f}, {50.0f, 0.1f}, {60.0f, 0.0f}};
  for (auto s : steps) {
    const float before = a.distanceDriven;
    car.set_position(car.position() + Vec3(s.move, 0, 0));
    t.world.tick();
    EXPECT_NEAR(a.distanceDriven - before, s.expected_gain, 1e-5f) << s.move;
  }
  // At the cap of 10 a further 5 m, otherwise worth 0.01, must leave the total exactly where it
  // was.
  a.distanceDriven = 10.0f;
  car.set_position(car.position() + Vec3(5, 0, 0));
  t.world.tick();
  EXPECT_EQ(a.distanceDriven, 10.0f);
}

TEST(Cars, FirstEnableStoresMarketValueAndEveryFrameMirrorsIt) {
  Town t;
  const CarBuyCheck& c = t.car_check(5);
  EXPECT_EQ(t.store().get_int(t.car(5).name + "firstcheckid"), 1);
  EXPECT_FLOAT_EQ(t.store().get_float(c.markeatvleustring), c.markeatvalue);
  t.gm().car(5).markeatValue = 1234.5f;
  t.world.tick();
  EXPECT_FLOAT_EQ(t.store().get_float(c.markeatvleustring), 1234.5f);
}

// The mirror writes only when the value moved, yet a deleted key (a sale wipes the car's
// keys) comes back the next frame, as when it was rewritten every frame.
TEST(Cars, TheMarketValueMirrorRewritesADeletedKeyAndIdlesWithoutWrites) {
  Town t;
  const std::string key = t.car_check(0).markeatvleustring;
  t.gm().car(0).markeatValue = 12345.0f;
  t.world.tick();
  // The value itself has not changed since the last write, so a mirror that compared it with a
  // remembered number alone would leave the key missing.
  t.store().delete_key(key);
  t.world.tick();
  EXPECT_EQ(t.store().get_float(key), 12345.0f);
  // The running clock is saved every frame ("TimeSave"); with it stopped, nothing else may write.
  t.world.get(t.gm().weatherSystem).get_component<TimeOfDay>()->simulate = false;
  // One frame absorbs the stopped clock and commit() clears the pending count, so anything counted
  // afterwards comes from the three idle frames.
  t.world.tick();
  t.store().commit();
  t.ticks(3);
  EXPECT_EQ(t.store().pending_changes(), 0u) << "an idle town writes nothing";
}

TEST(Cars, SoldForGoodCarStaysHiddenAtItsFirstSpawnPoint) {
  Town t;
  const CarBuyCheck& c = t.car_check(15);
  t.store().set_int(c.saleOutSave, 1);
  t.store().set_float(c.positionx, 999.0f);
  t.load();
  EXPECT_FALSE(t.car(15).active_self());
  t.seconds(0.2);
  EXPECT_NEAR(glm::distance(t.car(15).position(),
                            t.world.get(t.gm().carFirstSpawnPoint[15]).position()), 0.0f, 1e-3f);
}

TEST(Cars, GroundEndsTheDriveOnlyForTheCarAtTheWheel) {
  Town t;
  GameObject& ground = *t.world.find_with_tag("Ground");
  t.gm().isDriving = true;
  t.gm().carEnterId = 3;
  // Car 4 goes first: once car 3 has shown the panel, a wrong reaction to car 4 could no longer be
  // seen.
  Lifecycle::trigger_enter(t.car(4), ground);
  EXPECT_FALSE(t.shown(t.gm().gameOver));
  Lifecycle::trigger_enter(t.car(3), ground);
  EXPECT_TRUE(t.shown(t.gm().gameOver));
}

TEST(Cars, RepairShopCountsEntriesAndMarksTheArea) {
  Town t;
  GameObject& shop = *t.world.find_with_tag("RepairShop");
  GameObject& area_marker = *shop.parent_object()->child(0);
  // No exit is sent between the entries, so the counter adds one for each trigger and not for each
  // separate visit.
  for (int entry = 1; entry <= 3; ++entry) Lifecycle::trigger_enter(t.car(0), shop);
  EXPECT_EQ(t.store().get_int("ReapirShopdailytaskforset"), 3);
  EXPECT_TRUE(t.gm().repairareaCheck);
  EXPECT_EQ(t.gm().repairAreaValue, 0);
  EXPECT_TRUE(t.gm().car(0).repairArea);
  EXPECT_TRUE(t.shown(t.gm().repairPersonPanel));
  EXPECT_EQ(area_marker.get_component<SlotMarker>()->color_name(), "red");
  EXPECT_EQ(t.world.analytics().events().back().name, "repair_car_trigger");
  Lifecycle::trigger_exit(t.car(0), shop);
  EXPECT_EQ(area_marker.get_component<SlotMarker>()->color_name(), "green");
}

TEST(Cars, RepairShopStopsTheCarOnAKinematicBodyAndASlotLetsItGo) {
  Town t;
  GameObject& car = t.car(0);
  RigidBody& body = *car.get_component<RigidBody>();   // the car's own body
  body.is_kinematic = false;
  body.use_gravity = false;
  body.set_velocity({3, 0, 0});
  t.world.tick();
  GameObject& shop = *t.world.find_with_tag("RepairShop");
  Lifecycle::trigger_enter(car, shop);
  EXPECT_TRUE(body.is_kinematic);
  EXPECT_EQ(body.velocity(), Vec3(0.0f));

  // Leaving by the far side switches the area's box off and leaves the area in place.
  GameObject& out = *t.world.find_with_tag("Outrepairarea");
  BoxCollider& box = *out.get_component<BoxCollider>();
  EXPECT_TRUE(out.active_self()) << "the arrival shows the way out";
  Lifecycle::trigger_enter(car, out);
  EXPECT_FALSE(box.enabled());
  EXPECT_TRUE(out.active_self());

  drive_into(t, 0, 1);
  EXPECT_FALSE(body.is_kinematic) << "a claimed car stands on its own wheels";
}

TEST(Cars, ABodyThatMovesCountsDistanceWhateverItsDisplacement) {
  Town t;
  AchievementManager& a = *AchievementManager::Instance;
  GameObject& car = t.car(0);
  RigidBody& body = *car.get_component<RigidBody>();   // the car's own body
  body.is_kinematic = false;
  body.use_gravity = false;
  // Giving the check a body switches its measure to speed, which is why the 1 m shift below, worth
  // 0.002 as a displacement, adds nothing at 0.05 m/s.
  t.car_check(0).rb = car.id();
  t.world.tick();
  const float before = a.distanceDriven;
  car.set_position(car.position() + Vec3(1, 0, 0));   // a displacement, not a speed
  body.set_velocity({0.05f, 0, 0});
  t.world.tick();
  EXPECT_EQ(a.distanceDriven, before) << "with a body, only its speed tells driving";
  body.set_velocity({6, 0, 0});
  // At 60 frames a second, 6 m/s * 10 / 60 = 1 m, which is a gain of 0.002. The tolerance of
  // 0.0002 equals 0.1 m, one frame's travel.
  t.ticks(10);
  EXPECT_NEAR(a.distanceDriven - before, 1.0f / 1000.0f * 2.0f, 2e-4f) << "10 frames at 6 m/s: about 1 m";
}

// A parked car's check rests while the car stands; whatever moves it wakes it: here a
// carrier it rides on, as on the tow truck.
TEST(Cars, ACarStandingStillCountsAgainOnceItsCarrierMovesIt) {
  Town t;
  AchievementManager& a = *AchievementManager::Instance;
  GameObject& car = t.car(0);
  GameObject& carrier = t.world.create("Carrier");
  carrier.set_position(car.position());
  car.set_parent(carrier.id());
  t.ticks(3);
  const float before = a.distanceDriven;
  t.ticks(3);
  EXPECT_EQ(a.distanceDriven, before) << "standing still";
  // The car's own transform is left alone; it moves with its parent. Five steps of 2 m make 10 m,
  // a gain of 0.02, and each step stays far below the jump limit.
  for (int i = 0; i < 5; ++i) {
    carrier.set_position(carrier.position() + Vec3(2, 0, 0));
    t.world.tick();
  }
  EXPECT_NEAR(a.distanceDriven - before, 10.0f / 1000.0f * 2.0f, 1e-5f);
}

TEST(BuyPoints, OwnedCarsSellerIsGoneAndFirstArrivalSavesThePlace) {
  Town t;
  const std::string owned_key = t.gm().car(2).saveCarBuy;
  t.store().set_string(owned_key, "Buy");
  t.load();
  EXPECT_FALSE(t.world.get(t.gm().buyer[2]).active_self());
  EXPECT_TRUE(t.world.get(t.gm().buyerQuestionMarkArrow[0]).active_self());
  GameObject& point = t.world.get(t.gm().carBuyPoints[0]);
  const CarBuyCheck& c = t.car_check(0);
  Lifecycle::trigger_enter(point, t.car(0));
  EXPECT_FLOAT_EQ(t.store().get_float(c.positionx), point.position().x);
  // Shifting the point by 3 between the arrivals separates the two saves: a second write would
  // store the new x, while the old one is expected.
  point.set_position(point.position() + Vec3(3, 0, 0));
  Lifecycle::trigger_enter(point, t.car(0));
  EXPECT_FLOAT_EQ(t.store().get_float(c.positionx), point.position().x - 3) << "only the first arrival";
}

}  // namespace
}  // namespace dealership

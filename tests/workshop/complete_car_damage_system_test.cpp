/*
 * Puts a damaged car through crashes, direct HandleDamage calls, loads and a repair, and checks
 * what the save store, the pictures and the button show afterwards. A contact is not charged at
 * once: it stays pending for a stretch of game time, then its area is flagged, and only then does
 * the health rule run. The flags are saved as four comma-separated fields in the order front,
 * back, left, right, and damagePercent is what health lacks to 100.
 */
#include <gtest/gtest.h>

#include "platform/services/log.h"
#include "platform/scene/lifecycle.h"
#include "workshop/damage_fixture.h"

namespace dealership {
namespace {

using testing::DamagedCar;

TEST(CarDamageRecord, CrashesIntoAWallSetTheAreaAndCostHealthWhileAnEndIsDamaged) {
  DamagedCar c;
  EXPECT_EQ(c.damage->healthKey, "CarHealth_Sable");
  EXPECT_EQ(c.damage->damageKey, "CarDamageState_Sable");
  c.crash(15.0f);
  // Areas not yet hit are saved as empty fields; zeros appear only after a repair.
  EXPECT_EQ(c.state(), "1,,,");
  EXPECT_EQ(c.health(), 98.0f) << "the flag is set before the health rule looks at it";
  EXPECT_GT(c.car->get_component<CarDamage>()->dent("front"), 0.0f) << "the body is dented too";
  c.crash(15.0f, 180.0f);
  EXPECT_EQ(c.state(), "1,1,,");
  EXPECT_EQ(c.health(), 96.0f);
  c.crash(8.0f, 90.0f);
  EXPECT_EQ(c.state(), "1,1,1,") << "its left side";
  EXPECT_EQ(c.health(), 94.0f) << "a side hit costs health once an end is damaged";
}

TEST(CarDamageRecord, ASideHitOnAFreshCarOnlySetsItsFlag) {
  DamagedCar c;
  c.crash(8.0f, -90.0f);
  EXPECT_EQ(c.state(), ",,,1");
  EXPECT_EQ(c.health(), 100.0f);
}

TEST(CarDamageRecord, TooSoftAContactLogsItsSpeedAndChangesNothing) {
  DamagedCar c;
  c.world.log().take_new();
  // Just under the minimum of 5, and logged with two decimals as 4.99.
  c.crash(4.994f);
  EXPECT_TRUE(c.world.log().contains("[Sable] Collision too soft: 4.99, no damage."));
  EXPECT_FALSE(c.world.store().has_key(c.damage->damageKey));
  EXPECT_FALSE(c.world.store().has_key(c.damage->healthKey));
  EXPECT_FALSE(c.car->get_component<CarDamage>()->is_deformed());
  EXPECT_GT(c.damage->lastCollisionTime, 0.0f) << "the contact was still seen";
  c.crash(5.0f);
  EXPECT_EQ(c.state(), "1,,,") << "exactly the minimum damages";
}

TEST(CarDamageRecord, ContactsOfOneCrashCountOnce) {
  DamagedCar c;
  Collision hit{c.world.find_by_name("Wall")->id(), {0.0f, 0.0f, -9.0f}, 0.0f, {{{}, {}, {0.0f, 0.0f, 2.1f}}}};
  Lifecycle::collision_enter(*c.car, hit);
  c.seconds(0.3);
  // This comes 0.3 s after the first contact, while that one is still pending, so it must not add
  // a second charge: health ends at 98, where counting both would give 96.
  Lifecycle::collision_enter(*c.car, hit);   // the bounce back into the wall
  c.seconds(1.5);
  EXPECT_EQ(c.health(), 98.0f);
  Lifecycle::collision_enter(*c.car, hit);   // a new crash
  c.seconds(1.5);
  EXPECT_EQ(c.health(), 96.0f);
}

TEST(CarDamageRecord, APendingHitWaitsWhileGameTimeStands) {
  DamagedCar c;
  Collision hit{c.world.find_by_name("Wall")->id(), {0.0f, 0.0f, -9.0f}, 0.0f, {{{}, {}, {0.0f, 0.0f, 2.1f}}}};
  Lifecycle::collision_enter(*c.car, hit);
  c.world.time().time_scale = 0.0;
  // At normal speed 3 s would be more than enough, as 1.1 s settles the hit below, so the missing
  // key shows that the delay runs on game time.
  c.seconds(3.0);
  EXPECT_FALSE(c.world.store().has_key(c.damage->healthKey));
  c.world.time().time_scale = 1.0;
  c.seconds(1.1);
  EXPECT_EQ(c.health(), 98.0f);
}

TEST(CarDamageRecord, TheButtonShowsFromTheSixthEndHitAndAtStartFromFifteenPercent) {
  DamagedCar c;
  // Each hit here adds 2 percent, and two limits are at work: HandleDamage leaves the button
  // hidden at 10 and shows it at 12, while ChecPercentage hides it at 14 and shows it at 16.
  for (int hit = 1; hit <= 5; ++hit) c.damage->HandleDamage("front");
  EXPECT_FALSE(c.shown(c.display->demadgeBtn)) << "10 %";
  EXPECT_FALSE(c.shown(c.display->frontHalfImage));
  c.damage->HandleDamage("front");
  EXPECT_EQ(c.damage->damagePercent, 12.0f);
  EXPECT_TRUE(c.shown(c.display->demadgeBtn));
  EXPECT_TRUE(c.shown(c.display->frontHalfImage));
  EXPECT_TRUE(c.shown(c.display->frontHalfImage1));
  c.damage->HandleDamage("left");   // not an end: the first set is cleared, the second stays
  EXPECT_FALSE(c.shown(c.display->frontHalfImage));
  EXPECT_TRUE(c.shown(c.display->frontHalfImage1));
  c.damage->ChecPercentage();
  EXPECT_FALSE(c.shown(c.display->demadgeBtn)) << "14 % at a check";
  // Front and back are now both flagged, which selects the full-body picture instead of the front
  // half.
  c.damage->HandleDamage("back");
  EXPECT_TRUE(c.shown(c.display->fullBodyImage));
  c.damage->ChecPercentage();
  EXPECT_TRUE(c.shown(c.display->demadgeBtn)) << "16 %";
}

TEST(CarDamageRecord, LoadingClampsHealthAndIgnoresAStateOfOtherThanFourFields) {
  DamagedCar c;
  SaveStore& store = c.world.store();
  struct Case { float stored; float health; } cases[] = {{150.0f, 100.0f}, {-5.0f, 0.0f}, {86.0f, 86.0f}};
  // The percentage follows the clamped health, not the stored number: 150 loads as 100 and gives
  // 0, where the raw value would give -50.
  for (const Case& k : cases) {
    store.set_float(c.damage->healthKey, k.stored);
    c.damage->LoadHealth();
    EXPECT_EQ(c.damage->carHealth, k.health);
    EXPECT_EQ(c.damage->damagePercent, 100.0f - k.health);
  }
  store.set_string(c.damage->damageKey, "1,1,1,1");
  c.damage->LoadDamageState();
  EXPECT_TRUE(c.shown(c.display->fullBodyImage));
  // This relies on the load just above: a string with two fields is refused as a whole, so the
  // four flags already in memory stay.
  store.set_string(c.damage->damageKey, "1,1");
  c.damage->LoadDamageState();
  EXPECT_EQ(join_flags(c.damage->damageState), "1,1,1,1") << "kept";
}

TEST(CarDamageRecord, RepairResetsTheRecordTheDentsAndTheValueFlag) {
  DamagedCar c;
  c.crash(15.0f);
  c.crash(15.0f, 180.0f);
  // Two crashes and five hits at 2 percent each make 14, enough for the second picture set to
  // show. Without that, finding it hidden after the repair would prove nothing.
  for (int hit = 0; hit < 5; ++hit) c.damage->HandleDamage("front");
  ASSERT_TRUE(c.shown(c.display->fullBodyImage1));
  SaveStore& store = c.world.store();
  // Set by hand so that its removal by the repair can be seen.
  store.set_int(c.damage->savevalue, 1);
  c.damage->RepairCar();
  c.ticks(1);
  EXPECT_EQ(c.state(), "0,0,0,0");
  EXPECT_EQ(c.health(), 100.0f);
  EXPECT_EQ(c.damage->damagePercent, 0.0f);
  EXPECT_FALSE(store.has_key(c.damage->savevalue));
  EXPECT_FALSE(store.has_key("CarDeformation_Sable"));
  EXPECT_FALSE(c.car->get_component<CarDamage>()->is_deformed());
  for (ObjectId picture : {c.display->frontHalfImage, c.display->fullBodyImage, c.display->fullBodyImage1}) {
    EXPECT_FALSE(c.shown(picture));
  }
  EXPECT_TRUE(c.shown(c.display->demadgeBtn)) << "the next check in or out of the car hides it";
}

}  // namespace
}  // namespace dealership

// The town's areas and edge with real physics: a driven car crossing them.
#include <gtest/gtest.h>

#include "garage/driving_fixture.h"
#include "workshop/garge_area.h"

namespace dealership {
namespace {

using testing::DrivingTown;

// Runs the car at `speed` m/s along +Z from `from` for `seconds`.
void drive_through(DrivingTown& t, int car, Vec3 from, float speed, double seconds) {
  t.car(car).set_position(from);
  t.car(car).set_euler_angles({});
  t.world.tick();
  t.body(car).set_velocity({0.0f, 0.0f, speed});
  t.seconds(seconds);
}

// The workshop's entrance (still to come) shows its exit when it takes a car in; the
// car leaving through it is back from the workshop, and a reload puts it in its slot.
TEST(TownAreas, LeavingByTheWorkshopExitRestoresTheSlotPlaceAndClosesTheExit) {
  DrivingTown t;
  t.drive(0);
  t.seconds(0.5);   // the body's release
  ASSERT_FALSE(t.body(0).is_kinematic);
  const CarBuyCheck& check = t.car_check(0);
  const CarData& entry = t.gm().car(0);
  t.store().set_float(check.positionx, 999.0f);   // wherever the workshop left it
  t.store().set_int(entry.garageSlotEntryCheck, 0);
  t.world.set_active(t.gm().garageExitPoint, true);
  GargeArea& bay = *t.world.component<GargeArea>(t.gm().garageMaincollider);
  bay.equipSlot = true;

  const Vec3 exit = t.world.get(t.gm().garageExitPoint).position();
  drive_through(t, 0, exit + Vec3{0.0f, 0.4f, -1.0f}, 8.0f, 1.5);
  EXPECT_FALSE(t.shown(t.gm().garageExitPoint));
  EXPECT_FALSE(bay.equipSlot);
  EXPECT_EQ(t.store().get_int(entry.garageSlotEntryCheck), 1);
  EXPECT_EQ(t.store().get_int(entry.garageSlot), 0);
  const std::size_t held = static_cast<std::size_t>(slots::holding(t.gm(), 0));
  EXPECT_FLOAT_EQ(t.store().get_float(check.positionx), t.slot(held).object().position().x);
}

}  // namespace
}  // namespace dealership

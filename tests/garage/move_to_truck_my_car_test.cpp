/*
 * Follows a car that drives to a truck's ramp, climbs to the mount point and is then carried off
 * by the truck. The mover is given object ids only and does its work as the world ticks, so the
 * tests just wait and compare positions.
 */
#include <gtest/gtest.h>

#include "garage/move_to_truck_my_car.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// A car 10 m behind a truck's ramp; the mount point sits on the truck's bed.
struct RampScene {
  // Declared first: the references below are created from it in this order, and the mount needs
  // the truck's id.
  World world;
  GameObject& truck = world.create("Truck");
  GameObject& ramp = world.create("Ramp");
  GameObject& mount = world.create("Mount", truck.id());
  GameObject& car = world.create("Car");
  MoveToTruckMyCar& mover = world.create("Mover").add_component<MoveToTruckMyCar>();

  RampScene() {
    ramp.set_position({0.0f, 0.0f, -4.0f});
    mount.set_local_position({0.0f, 1.0f, 0.0f});
    car.set_position({0.0f, 0.0f, -14.0f});
    mover.car = car.id();
    mover.truckRampPoint = ramp.id();
    mover.carMountPoint = mount.id();
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0); ++i) world.tick();
  }
};

TEST(MoveToTruckMyCar, DrivesToTheRampClimbsOnAndRidesAway) {
  RampScene s;
  s.seconds(1.0);
  // From z = -14, one second at 5 m/s ends at -9; the ramp at -4 takes one more.
  EXPECT_NEAR(s.car.position().z, -9.0f, 0.1f) << "5 m/s towards the ramp";
  s.seconds(1.0);
  EXPECT_FALSE(s.mover.isMovingToRamp);
  EXPECT_FALSE(s.mover.isOnTruck) << "still climbing";
  s.seconds(1.6);
  ASSERT_TRUE(s.mover.isOnTruck);
  EXPECT_EQ(s.car.parent(), s.mount.id());
  // The direction from the ramp (0, 0, -4) to the mount (0, 1, 0).
  EXPECT_LT(glm::distance(s.car.forward(), glm::normalize(Vec3{0.0f, 1.0f, 4.0f})), 1e-3f) << "faces up the ramp";
  const float truck_z = s.truck.position().z;
  s.seconds(1.0);
  EXPECT_NEAR(s.truck.position().z - truck_z, 5.0f, 0.1f);
  EXPECT_LT(glm::distance(s.car.position(), s.mount.position()), 1e-4f);
}

TEST(MoveToTruckMyCar, AMountWithoutATruckIsRiddenNowhere) {
  RampScene s;
  // With no parent there is no truck to move, yet the climb must still finish.
  s.mount.set_parent({});
  s.seconds(4.0);
  EXPECT_TRUE(s.mover.isOnTruck);
  EXPECT_LT(glm::distance(s.car.position(), s.mount.position()), 1e-4f);
}

}  // namespace
}  // namespace dealership

// MoveToTruckMyCar: a car that drives itself up a truck's ramp and rides away on it.
//
// Offers: every frame, `car` moves to `truckRampPoint` at `moveSpeed`; there it climbs
// over `liftDuration` seconds to `carMountPoint`, turning to face along the ramp, and is
// attached to the mount point (`isOnTruck`); from then on the truck (the car's
// grandparent) drives forward at `moveSpeed`. Game time.
// Does not offer: paths, physics, stopping the truck.
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class MoveToTruckMyCar : public Component {
  DEALERSHIP_COMPONENT(MoveToTruckMyCar)
 public:
  ObjectId car, truckRampPoint, carMountPoint;
  float moveSpeed = 5.0f;       // metres per second
  float liftDuration = 1.5f;    // seconds of the climb
  bool isMovingToRamp = true;
  bool isOnTruck = false;

  static constexpr float kAtRamp = 0.1f;   // metres

  static void describe(Describe<MoveToTruckMyCar>& d);

 protected:
  void update() override;

 private:
  void drive_to_ramp(GameObject& c, float dt);
  void climb(GameObject& c, float dt);
  void ride(GameObject& c, float dt);

  bool climbing_ = false;
  float climbed_ = 0.0f;        // seconds into the climb
  Vec3 climb_from_{};
  Quat turn_from_ = kQuatIdentity, turn_to_ = kQuatIdentity;
};

}  // namespace dealership

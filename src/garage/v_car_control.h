// VCarControl: what a car offers the character who gets in: the seat, door and driving
// points, the door's animator, and the driver-pose targets handed to the avatar driver.
//
// Offers: VPlayerPositionSystem (Seat, Driver, SitPointStart, the movable sitPoint),
// DriverPoseRefs (every pose target by the avatar driver's slot names), the car's
// controller and body, SetDoorState.
// Does not offer: the pose solving itself (the driver package does it).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

struct VPlayerPositionSystem {
  ObjectId Seat;            // the driver's seat
  ObjectId Driver;          // the driving position
  ObjectId SitPointStart;   // beside the door, where getting in starts
  ObjectId sitPoint;        // carries the character between door and seat
};

// The pose targets of one car, slot for slot what the avatar driver takes.
struct DriverPoseRefs {
  ObjectId Steering, ReadOnlySteering, Joint, vehicleBody, HeadLookIcp;
  ObjectId targetLeftHandIk, targetLeftFootIK, targetRightHandIK, targetRightFootIK;
  ObjectId leftHandObj, leftFootObj, rightHandObj, rightFootObj;
  ObjectId lhswtW, lhswtNW, lhswtN, lhswtNE, lhswtE, lhswtSE, lhswtS, lhswtSW;
  ObjectId rhswtW, rhswtNW, rhswtN, rhswtNE, rhswtE, rhswtSE, rhswtS, rhswtSW;
  ObjectId HandShift, FootBreak, FootGas, leftFootIdle, FootClutch, righFootIdle, ReturnShiftTarget;

  bool operator==(const DriverPoseRefs&) const = default;
  // True when no slot holds anything.
  bool empty() const { return *this == DriverPoseRefs{}; }
};

class VCarControl : public Component {
  DEALERSHIP_COMPONENT(VCarControl)
 public:
  VPlayerPositionSystem PlayerPositionSystem;
  ObjectId door;            // the door's animator object
  DriverPoseRefs pose;

  // The door animator's "OpenDoor" = isOpening, "CloseDoor" = !isOpening.
  void SetDoorState(bool isOpening);

  static void describe(Describe<VCarControl>& d);
};

}  // namespace dealership

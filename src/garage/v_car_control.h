// VCarControl: what a car offers the character who gets in: the seat, door and driving
// points, the door's animator, and the driver-pose targets handed to the avatar driver.
//
// Offers: VPlayerPositionSystem (Seat, Driver, SitPointStart, the movable sitPoint),
// the car's pose targets in the driver package's own slots (DriverPoseReferences),
// SetDoorState.
// Does not offer: the pose solving itself (the driver package does it).
#pragma once

#include "platform/packages/driver/avatar_driver.h"
#include "platform/scene/object.h"

namespace dealership {

struct VPlayerPositionSystem {
  ObjectId Seat;            // the driver's seat
  ObjectId Driver;          // the driving position
  ObjectId SitPointStart;   // beside the door, where getting in starts
  ObjectId sitPoint;        // carries the character between door and seat
};

class VCarControl : public Component {
  DEALERSHIP_COMPONENT(VCarControl)
 public:
  VPlayerPositionSystem PlayerPositionSystem;
  ObjectId door;            // the door's animator object
  DriverPoseReferences pose;   // handed slot for slot to the avatar driver

  // The door animator's "OpenDoor" = isOpening, "CloseDoor" = !isOpening.
  void SetDoorState(bool isOpening);

  static void describe(Describe<VCarControl>& d);
};

}  // namespace dealership

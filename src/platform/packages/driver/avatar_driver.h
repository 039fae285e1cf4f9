// Driver package: the figure at the wheel.
//
// Offers: DriverPoseReferences, the pose targets a car hands its driver (steering
// wheel, body joint, head-look point, hand and foot targets and objects, the sixteen
// shifter targets, the pedal and idle-foot points), each slot an ObjectId named as the
// cars name theirs, with a table to walk them by name; AvatarDriver, which holds a
// set of them (set, clear-all, on/off) and, while on, puts the character Animator's
// hand and foot IK goals on their targets ("LeftHand", "RightHand", "LeftFoot",
// "RightFoot": weight 1 with a target, 0 without); DrivingPoseController, the
// driving-pose switch; DriverVehicleReference, the car the driver belongs to.
// Headless it only records: goal weights on the Animator and goal positions for the
// front end to draw the arms and legs at.
// Does not offer: solving joints, animating the shifter or the steering wheel.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/scene/component.h"

namespace dealership {

struct DriverPoseReferences {
  ObjectId Steering, ReadOnlySteering, Joint, vehicleBody, HeadLookIcp;
  ObjectId targetLeftHandIk, targetLeftFootIK, targetRightHandIK, targetRightFootIK;
  ObjectId leftHandObj, leftFootObj, rightHandObj, rightFootObj;
  // Shifter targets, left and right hand, by compass direction of the gate.
  ObjectId lhswtW, lhswtNW, lhswtN, lhswtNE, lhswtE, lhswtSE, lhswtS, lhswtSW;
  ObjectId rhswtW, rhswtNW, rhswtN, rhswtNE, rhswtE, rhswtSE, rhswtS, rhswtSW;
  ObjectId HandShift, FootBreak, FootGas, leftFootIdle, FootClutch, righFootIdle, ReturnShiftTarget;
};

struct DriverPoseSlot {
  std::string_view name;
  ObjectId DriverPoseReferences::*member;
};
inline constexpr std::size_t kDriverPoseSlotCount = 36;
// Every slot, in declaration order.
const std::array<DriverPoseSlot, kDriverPoseSlotCount>& driver_pose_slots();

class AvatarDriver final : public Component {
  DEALERSHIP_COMPONENT(AvatarDriver)
 public:
  DriverPoseReferences references;

  // Sets one slot by its name; false for an unknown name.
  bool set_slot(std::string_view name, ObjectId target);
  std::optional<ObjectId> slot(std::string_view name) const;
  void clear_references() { references = {}; }
  int references_set() const;   // slots holding a live object

  // The IK goals it drives and their targets' world positions (empty without a target).
  static constexpr std::array<std::string_view, 4> kGoals = {"LeftHand", "RightHand", "LeftFoot", "RightFoot"};
  std::optional<Vec3> goal_position(std::string_view goal) const;

  static void describe(Describe<AvatarDriver>& d);

 protected:
  void late_update() override;
  void on_disable() override;

 private:
  ObjectId goal_target(std::string_view goal) const;
  void write_weights(bool on);
};

class DrivingPoseController final : public Component {
  DEALERSHIP_COMPONENT(DrivingPoseController)
};

class DriverVehicleReference final : public Component {
  DEALERSHIP_COMPONENT(DriverVehicleReference)
 public:
  ObjectId car;   // the car whose controller the driver answers to
  static void describe(Describe<DriverVehicleReference>& d) { d.ref(MEMBER(car)); }
};

}  // namespace dealership

/*
 * Keeps a driver's pose targets addressable by name and turns four of them into IK weights on the
 * figure's Animator. Lookup by name, assignment and counting all walk one static table of member
 * pointers, so they agree on which slots exist. While the component runs, each late update gives a
 * goal weight 1 or 0 depending on whether its target is still a live object. Disabling it writes 0
 * to the same goals, so the limbs are not left pulled towards the last car.
 */
#include "platform/packages/driver/avatar_driver.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace dealership {

const std::array<DriverPoseSlot, kDriverPoseSlotCount>& driver_pose_slots() {
  using R = DriverPoseReferences;
  // The row count has to equal kDriverPoseSlotCount. Too few rows would still compile, and the
  // leftover entries would hold a null member pointer that references_set() then dereferences.
  static const std::array<DriverPoseSlot, kDriverPoseSlotCount> slots = {{
      {"Steering", &R::Steering}, {"ReadOnlySteering", &R::ReadOnlySteering}, {"Joint", &R::Joint},
      {"vehicleBody", &R::vehicleBody}, {"HeadLookIcp", &R::HeadLookIcp},
      {"targetLeftHandIk", &R::targetLeftHandIk}, {"targetLeftFootIK", &R::targetLeftFootIK},
      {"targetRightHandIK", &R::targetRightHandIK}, {"targetRightFootIK", &R::targetRightFootIK},
      {"leftHandObj", &R::leftHandObj}, {"leftFootObj", &R::leftFootObj}, {"rightHandObj", &R::rightHandObj},
      {"rightFootObj", &R::rightFootObj},
      {"lhswtW", &R::lhswtW}, {"lhswtNW", &R::lhswtNW}, {"lhswtN", &R::lhswtN}, {"lhswtNE", &R::lhswtNE},
      {"lhswtE", &R::lhswtE}, {"lhswtSE", &R::lhswtSE}, {"lhswtS", &R::lhswtS}, {"lhswtSW", &R::lhswtSW},
      {"rhswtW", &R::rhswtW}, {"rhswtNW", &R::rhswtNW}, {"rhswtN", &R::rhswtN}, {"rhswtNE", &R::rhswtNE},
      {"rhswtE", &R::rhswtE}, {"rhswtSE", &R::rhswtSE}, {"rhswtS", &R::rhswtS}, {"rhswtSW", &R::rhswtSW},
      {"HandShift", &R::HandShift}, {"FootBreak", &R::FootBreak}, {"FootGas", &R::FootGas},
      {"leftFootIdle", &R::leftFootIdle}, {"FootClutch", &R::FootClutch}, {"righFootIdle", &R::righFootIdle},
      {"ReturnShiftTarget", &R::ReturnShiftTarget},
  }};
  return slots;
}

bool AvatarDriver::set_slot(std::string_view name, ObjectId target) {
  for (const DriverPoseSlot& s : driver_pose_slots()) {
    if (s.name == name) {
      // The id is stored without a check; whether it names a live object is tested when the slot
      // is used, so true means only that the name was known.
      references.*s.member = target;
      return true;
    }
  }
  return false;
}

std::optional<ObjectId> AvatarDriver::slot(std::string_view name) const {
  for (const DriverPoseSlot& s : driver_pose_slots()) {
    // A known slot that was never set comes back as a null id inside the optional; an empty
    // optional means the name itself is unknown.
    if (s.name == name) return references.*s.member;
  }
  return std::nullopt;
}

int AvatarDriver::references_set() const {
  int count = 0;
  // Each validity test adds 0 or 1, so a slot whose object has been destroyed stops counting
  // although its id is still stored.
  for (const DriverPoseSlot& s : driver_pose_slots()) count += world().is_valid(references.*s.member);
  return count;
}

ObjectId AvatarDriver::goal_target(std::string_view goal) const {
  // Table order matches kGoals.
  const ObjectId targets[] = {references.targetLeftHandIk, references.targetRightHandIK,
                              references.targetLeftFootIK, references.targetRightFootIK};
  // The struct declares the left foot before the right hand, so its order cannot be copied into
  // the array: "RightHand" is index 1 in kGoals and must meet targetRightHandIK there.
  for (std::size_t i = 0; i < kGoals.size(); ++i) {
    if (kGoals[i] == goal) return targets[i];
  }
  return {};
}

std::optional<Vec3> AvatarDriver::goal_position(std::string_view goal) const {
  // A target destroyed with its car leaves the goal empty rather than dangling.
  if (const GameObject* t = world().find(goal_target(goal))) return t->position();
  return std::nullopt;
}

void AvatarDriver::write_weights(bool on) {
  // Looked up again on every call, so no Animator pointer is held that could outlive a swapped
  // figure.
  Animator* animator = object().get_component_in_children<Animator>();
  if (!animator) return;
  for (std::string_view goal : kGoals) {
    const bool has_target = on && world().is_valid(goal_target(goal));
    animator->set_ik_weight(std::string(goal), has_target ? 1.0f : 0.0f);
  }
}

void AvatarDriver::late_update() { write_weights(true); }
void AvatarDriver::on_disable() { write_weights(false); }

void AvatarDriver::describe(Describe<AvatarDriver>& d) {
  d.computed("references_set", [](const AvatarDriver& a) { return a.references_set(); })
      .op(MEMBER(clear_references));
}

}  // namespace dealership

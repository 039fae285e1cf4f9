/*
 * Passes a door request to the animator on the door object as two opposite flags, and does nothing
 * when that animator is absent.
 */
#include "garage/v_car_control.h"

#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace dealership {

void VCarControl::SetDoorState(bool isOpening) {
  Animator* animator = world().component<Animator>(door);
  if (!animator) return;
  animator->set_bool("OpenDoor", isOpening);
  animator->set_bool("CloseDoor", !isOpening);
}

void VCarControl::describe(Describe<VCarControl>& d) {
  d.op(MEMBER(SetDoorState)).ref(MEMBER(door));
}

}  // namespace dealership

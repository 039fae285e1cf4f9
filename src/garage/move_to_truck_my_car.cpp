/*
 * Loads a car onto a truck in three phases, each with its own flag: isMovingToRamp, climbing_ and
 * isOnTruck. The first two clear their flag and set the next when they finish, while the ride has
 * no end here. Because update tests the flags in that order, one frame can finish a phase and
 * begin the next.
 */
#include "garage/move_to_truck_my_car.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace dealership {

void MoveToTruckMyCar::update() {
  GameObject* c = world().find(car);
  if (!c) return;
  const float dt = static_cast<float>(world().time().delta);
  if (isMovingToRamp) drive_to_ramp(*c, dt);
  if (climbing_) climb(*c, dt);
  if (isOnTruck) ride(*c, dt);
}

void MoveToTruckMyCar::drive_to_ramp(GameObject& c, float dt) {
  const GameObject* ramp = world().find(truckRampPoint);
  const GameObject* mount = world().find(carMountPoint);
  if (!ramp || !mount) return;
  const Vec3 to = ramp->position() - c.position();
  const float left = glm::length(to), step = moveSpeed * dt;
  // The step is capped at the distance left: at 5 m/s, a 0.1 s frame covers 0.5 m, so a car 0.3 m
  // away lands exactly on the point. This also keeps a zero distance out of the division.
  c.set_position(step >= left ? ramp->position() : c.position() + to / left * step);
  if (glm::distance(c.position(), ramp->position()) >= kAtRamp) return;
  isMovingToRamp = false;
  climbing_ = true;
  climbed_ = 0.0f;
  climb_from_ = c.position();
  turn_from_ = c.rotation();
  turn_to_ = look_rotation(mount->position() - ramp->position());
}

void MoveToTruckMyCar::climb(GameObject& c, float dt) {
  GameObject* mount = world().find(carMountPoint);
  if (!mount) return;
  climbed_ += dt;
  // With 1.5 seconds, 0.75 gives t = 0.5; a duration of zero or less finishes at once.
  const float t = liftDuration > 0.0f ? std::min(climbed_ / liftDuration, 1.0f) : 1.0f;
  c.set_position(glm::mix(climb_from_, mount->position(), t));
  c.set_rotation(glm::slerp(turn_from_, turn_to_, t));
  if (t < 1.0f) return;
  climbing_ = false;
  c.set_position(mount->position());
  c.set_parent(mount->id());
  isOnTruck = true;
}

void MoveToTruckMyCar::ride(GameObject& c, float dt) {
  GameObject* parent = c.parent_object();
  // A car set on a mount point with no truck above it has nothing to ride.
  GameObject* truck = parent ? parent->parent_object() : nullptr;
  if (truck) truck->set_position(truck->position() + truck->forward() * (moveSpeed * dt));
}

void MoveToTruckMyCar::describe(Describe<MoveToTruckMyCar>& d) {
  d.field(MEMBER(moveSpeed))
      .field(MEMBER(liftDuration))
      .field(MEMBER(isMovingToRamp))
      .field(MEMBER(isOnTruck))
      .ref(MEMBER(car))
      .ref(MEMBER(truckRampPoint))
      .ref(MEMBER(carMountPoint));
}

}  // namespace dealership

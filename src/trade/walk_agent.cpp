/*
 * Moves its object towards a stored point by at most speed times the frame time in each update,
 * and keeps it there after arrival.
 */
#include "trade/walk_agent.h"

#include "platform/scene/world.h"

namespace dealership {

void WalkAgent::set_destination(Vec3 destination) {
  destination_ = destination;
  has_destination_ = true;
}

void WalkAgent::update() {
  if (!has_destination_) return;
  GameObject& self = object();
  const Vec3 offset = destination_ - self.position();
  const float left = glm::length(offset);
  const float step = speed * static_cast<float>(world().time().delta);
  // Landing exactly on the point prevents overshoot, and also avoids dividing by a zero distance.
  self.set_position(left <= step ? destination_ : self.position() + offset / left * step);
}

void WalkAgent::describe(Describe<WalkAgent>& d) { d.field("speed", &WalkAgent::speed); }

}  // namespace dealership

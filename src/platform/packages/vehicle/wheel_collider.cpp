#include "platform/packages/vehicle/wheel_collider.h"

#include "platform/scene/object.h"

namespace dealership {

void WheelCollider::on_enable() {
  // The wheel object moves with the suspension; the mount is where it was placed.
  if (!mounted_) {
    mount_ = object().local_position();
    mounted_ = true;
  }
}

void WheelCollider::on_disable() { grounded_ = false; }

void WheelCollider::describe(Describe<WheelCollider>& d) {
  d.field(MEMBER(radius)).computed("grounded", [](const WheelCollider& w) { return w.grounded(); });
}

}  // namespace dealership

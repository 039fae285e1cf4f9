#include "platform/packages/vehicle/wheel_collider.h"

#include "platform/packages/vehicle/car_controller.h"
#include "platform/scene/object.h"

namespace dealership {

void WheelCollider::tell_car() {
  for (GameObject* o = object().parent_object(); o; o = o->parent_object()) {
    if (CarController* car = o->get_component<CarController>()) car->wheel_changed();
  }
}

void WheelCollider::on_enable() {
  // The wheel object moves with the suspension; the mount is where it was placed.
  if (!mounted_) {
    mount_ = object().local_position();
    mounted_ = true;
  }
  tell_car();
}

// Also on the way to being destroyed, while still enabled.
void WheelCollider::on_disable() {
  grounded_ = false;
  tell_car();
}

void WheelCollider::describe(Describe<WheelCollider>& d) {
  d.field(MEMBER(radius)).computed("grounded", [](const WheelCollider& w) { return w.grounded(); });
}

}  // namespace dealership

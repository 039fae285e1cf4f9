// WheelCollider: one wheel of a car, on a child object of the car at the wheel's
// mount point. The car controller drives it; the wheel object's pose is written
// after every step (suspension travel, steering, camber, spin) for the front end.
#pragma once

#include "platform/scene/component.h"

namespace dealership {

class WheelCollider final : public Component {
  DEALERSHIP_COMPONENT(WheelCollider)
 public:
  float radius = 0.35f;               // metres
  bool front = false;                 // front wheels steer
  bool motor = false;                 // driven wheels take the engine force

  // Filled by the car controller each step.
  bool grounded() const { return grounded_; }
  float compression() const { return compression_; }   // metres below the rest length
  Vec3 mount() const { return mount_; }                // car-local mount point

  static void describe(Describe<WheelCollider>& d);

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class CarController;
  // Tells the car controllers above the wheel that their wheel set changed.
  void tell_car();
  bool mounted_ = false;
  Vec3 mount_{};
  bool grounded_ = false;
  float compression_ = 0.0f;
};

}  // namespace dealership

// CarImpact: the damage hooks of a car. Every collision of the car's body at or above
// `minImpactSpeed` is reported with its impact speed (the speed of closing before the
// contact), for the damage model to dent and price the car.
//
// Offers: onImpact (bindings and listeners get the impact speed in m/s), the last
// report (speed, other object, contact points) and a count.
// Does not offer: damage itself.
#pragma once

#include <string>

#include "platform/scene/object.h"
#include "platform/ui/ui_event.h"

namespace dealership {

class CarImpact : public Component {
  DEALERSHIP_COMPONENT(CarImpact)
 public:
  float minImpactSpeed = 2.0f;     // m/s: softer touches (kerbs, a walking character) are no crash
  float lastImpactSpeed = 0.0f;    // m/s
  std::string lastImpactWith;      // the other object's name
  Collision lastCollision;
  int impactCount = 0;
  UiEvent<float> onImpact;

  static void describe(Describe<CarImpact>& d);

 protected:
  void on_collision_enter(const Collision& collision) override;
};

}  // namespace dealership

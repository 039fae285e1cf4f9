// WalkAgent: walks its figure in a straight line to a destination on game time.
//
// Offers: on/off (the component's enabled flag), a destination, speed, arrival.
// It stands in for the town's navigation agents until customers walk the sidewalk
// graph; the calls are the same, so only the type changes then.
// Does not offer: paths around obstacles, turning (the figure's owner turns it).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class WalkAgent : public Component {
  DEALERSHIP_COMPONENT(WalkAgent)
 public:
  float speed = 1.5f;   // metres per second

  // Walks towards `destination` from the next update on.
  void set_destination(Vec3 destination);
  Vec3 destination() const { return destination_; }
  bool has_destination() const { return has_destination_; }

  static void describe(Describe<WalkAgent>& d);

 protected:
  void update() override;

 private:
  Vec3 destination_{};
  bool has_destination_ = false;
};

}  // namespace dealership

// deactiveraggdoll: a throw-away object (a ragdoll) that destroys itself 4 game seconds
// after it is switched on.
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class deactiveraggdoll final : public Component {
  DEALERSHIP_COMPONENT(deactiveraggdoll)
 public:
  static constexpr double kLifetime = 4.0;   // game seconds

 protected:
  void on_enable() override { start_sequence(Vanish(), "Vanish"); }

 private:
  Sequence Vanish();
};

}  // namespace dealership

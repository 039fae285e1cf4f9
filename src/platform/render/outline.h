// Outline: a highlight around a drawn object, while the component is enabled (the door
// the player looks at).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class Outline final : public Component {
  DEALERSHIP_COMPONENT(Outline)
 public:
  static void describe(Describe<Outline>& d) {
    d.computed("enabled", [](const Outline& o) { return o.enabled(); });
  }
};

}  // namespace dealership

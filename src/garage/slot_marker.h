// SlotMarker: a floor marker whose colour tells a state (a slot red while it holds a
// car, green when free; the repair area the same way).
#pragma once

#include <string>

#include "platform/scene/object.h"

namespace dealership {

inline constexpr Vec4 kMarkerRed{1, 0, 0, 1};
inline constexpr Vec4 kMarkerGreen{0, 1, 0, 1};

class SlotMarker : public Component {
  DEALERSHIP_COMPONENT(SlotMarker)
 public:
  Vec4 color = kMarkerGreen;
  // "red", "green" or the four components.
  std::string color_name() const;
  static void describe(Describe<SlotMarker>& d) { d.computed("color", [](const SlotMarker& m) { return m.color_name(); }); }
};

// Colours the marker on `object`, if it has one.
void set_marker(GameObject* object, Vec4 color);

}  // namespace dealership

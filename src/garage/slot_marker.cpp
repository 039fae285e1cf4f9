/*
 * Names a marker's colour by exact comparison with the two state colours, and recolours markers,
 * passing over objects that have none.
 */
#include "garage/slot_marker.h"

#include "platform/text_format.h"

namespace dealership {

std::string SlotMarker::color_name() const {
  if (color == kMarkerRed) return "red";
  if (color == kMarkerGreen) return "green";
  return format_components(color);
}

void set_marker(GameObject* object, Vec4 color) {
  if (!object) return;
  if (SlotMarker* marker = object->get_component<SlotMarker>()) marker->color = color;
}

}  // namespace dealership

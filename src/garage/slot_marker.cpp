#include "garage/slot_marker.h"

#include "platform/text_format.h"

namespace dealership {

std::string SlotMarker::color_name() const {
  if (color == kMarkerRed) return "red";
  if (color == kMarkerGreen) return "green";
  return format_number(color.r) + " " + format_number(color.g) + " " + format_number(color.b) + " " +
         format_number(color.a);
}

void set_marker(GameObject* object, Vec4 color) {
  if (!object) return;
  if (SlotMarker* marker = object->get_component<SlotMarker>()) marker->color = color;
}

}  // namespace dealership

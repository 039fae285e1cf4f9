// Trigger volumes of the town's builders: a box standing on its object's origin.
#pragma once

#include "platform/physics/collider.h"
#include "platform/scene/object.h"

namespace dealership {

// Adds a trigger box of `size` (metres, full extents) whose floor is at the object's origin.
inline BoxCollider& add_trigger_volume(GameObject& object, Vec3 size) {
  BoxCollider& box = object.add_component<BoxCollider>();
  box.is_trigger = true;
  box.size = size;
  box.center = {0.0f, size.y * 0.5f, 0.0f};
  return box;
}

}  // namespace dealership

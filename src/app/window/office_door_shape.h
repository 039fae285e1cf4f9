// The office's door as the window draws it: a wooden slab of its collider's size, lit
// brighter while the player looks at it (its Outline), swung open on its left hinge
// once opened (its Animator in "DoorOpen"); the blocker behind it is never drawn.
#pragma once

#include "app/window/scene_shapes.h"

namespace dealership {

void pose_office_door(const GameObject& door, const Mat4& base, ShapeContext& context);
void pose_nothing(const GameObject& object, const Mat4& base, ShapeContext& context);

}  // namespace dealership

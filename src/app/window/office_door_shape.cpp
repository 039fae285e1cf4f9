#include "app/window/office_door_shape.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/outline.h"
#include "platform/scene/object.h"

namespace dealership {
namespace {

constexpr Vec4 kDoorWood{0.45f, 0.28f, 0.16f, 1.0f};
constexpr Vec4 kDoorLookedAt{0.85f, 0.62f, 0.32f, 1.0f};   // warm, so the door reads as the thing to use
constexpr float kOpenDegrees = 85.0f;

}  // namespace

void pose_office_door(const GameObject& door, const Mat4& base, ShapeContext& context) {
  const BoxCollider* box = door.get_component<BoxCollider>();
  if (!box) return;
  const Outline* outline = door.get_component<Outline>();
  const Animator* animator = door.get_component<Animator>();
  const bool open = animator && animator->is_in("DoorOpen");
  // The hinge on the reader's left edge (+X of a +Z face), the slab turned inwards about it.
  const Vec3 hinge{box->center.x + 0.5f * box->size.x, 0.0f, box->center.z};
  Mat4 m = glm::translate(base, hinge);
  if (open) m = glm::rotate(m, glm::radians(kOpenDegrees), Vec3(0.0f, 1.0f, 0.0f));
  m = glm::translate(m, box->center - hinge);
  m = glm::scale(m, box->size);
  const Vec4 colour = outline && outline->enabled() ? kDoorLookedAt : kDoorWood;
  context.out.shapes.push_back(DrawShape{ShapeKind::Box, m, colour, kNoModel, Surface::Wood});
}

void pose_nothing(const GameObject&, const Mat4&, ShapeContext&) {}

}  // namespace dealership

/*
 * Scans the world's cameras, keeps one, and turns its position and forward direction into the eye,
 * focus and mirrored view matrix a frame is drawn with.
 */
#include "app/window/scene_camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {
constexpr float kFocusAhead = 10.0f;   // metres
}  // namespace

Mat4 look_from(Vec3 eye, Vec3 focus) {
  // The scene is left-handed (X right, Y up, Z forward); GL's view space is
  // right-handed, so mirror Z before looking.
  const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  // With the eye at the origin and the focus at z 10, lookAt gives the identity and the mirror
  // sends that point to z -10, in front of GL's eye.
  return glm::lookAt(Vec3(mirror * Vec4(eye, 1)), Vec3(mirror * Vec4(focus, 1)), kVecUp) * mirror;
}

Mat4 perspective(float field_of_view, float aspect) {
  return glm::perspective(glm::radians(field_of_view), std::max(aspect, 0.01f), 0.1f, 500.0f);
}

Mat4 SceneView::projection(float aspect) const { return perspective(field_of_view, aspect); }

std::optional<SceneView> shown_scene_camera(const World& world) {
  const Camera* shown = nullptr;
  for (const Camera* c : world.find_components<Camera>()) {
    // Of cameras with equal depth the last one found wins, because of the >=.
    if (c->enabled() && (shown == nullptr || c->depth >= shown->depth)) shown = c;
  }
  if (shown == nullptr) return std::nullopt;
  const GameObject& at = shown->object();
  SceneView v;
  v.eye = at.position();
  v.focus = v.eye + at.forward() * kFocusAhead;
  v.field_of_view = shown->field_of_view;
  v.view = look_from(v.eye, v.focus);
  return v;
}

}  // namespace dealership

#include "platform/math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace dealership {

float wrap_degrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative number can round back up to exactly 360.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

Quat quat_from_euler_degrees(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat yaw = glm::angleAxis(r.y, Vec3{0, 1, 0});
  const Quat pitch = glm::angleAxis(r.x, Vec3{1, 0, 0});
  const Quat roll = glm::angleAxis(r.z, Vec3{0, 0, 1});
  return glm::normalize(yaw * pitch * roll);
}

Vec3 euler_degrees(Quat rotation) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
  auto clean = [](float radians) {
    float d = wrap_degrees(glm::degrees(radians));
    // Snap float noise next to whole degrees so 270 reads back as 270, not 269.99998.
    const float nearest = std::round(d);
    if (std::fabs(d - nearest) < 1e-3f) d = wrap_degrees(nearest);
    return d;
  };
  return Vec3{clean(pitch), clean(yaw), clean(roll)};
}

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
  const float angle = glm::degrees(glm::angle(glm::inverse(from) * to));
  if (angle <= max_degrees || angle < 1e-4f) return to;
  return glm::slerp(from, to, max_degrees / angle);
}

Quat look_rotation(Vec3 forward, Vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return kQuatIdentity;
  const Vec3 f = glm::normalize(forward);
  // Straight up or down: any up that is not parallel will do.
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = Vec3{0.0f, 0.0f, 1.0f};
  return glm::quatLookAtLH(f, up);
}

Vec2 footprint_local(Vec3 centre, float yaw_degrees, Vec3 point) {
  const float yaw = glm::radians(yaw_degrees);
  const Vec3 d = point - centre;
  // Undo the turn about +Y.
  return {d.x * std::cos(yaw) - d.z * std::sin(yaw), d.x * std::sin(yaw) + d.z * std::cos(yaw)};
}

}  // namespace dealership

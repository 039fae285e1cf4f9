#include "app/window/shadow_frame.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace dealership {

ShadowFrame shadow_frame(Vec3 focus, Vec3 sun_direction, float half_width, int resolution) {
  const Vec3 dir = glm::length(sun_direction) > 0.0f ? glm::normalize(sun_direction) : Vec3(0, -1, 0);
  // Any up that is not along the light; the map's axes then depend on the sun alone.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // The view turns only with the sun; the focus moves the projection (snapped below).
  const Mat4 view = glm::lookAt(Vec3(0.0f), dir, up);
  const float depth = 4.0f * half_width;   // tall buildings and the sun low over the map
  const Vec3 centre = Vec3(view * Vec4(focus, 1.0f));
  const float texel = 2.0f * half_width / static_cast<float>(std::max(resolution, 1));
  // Whole texels only, in the light's own plane.
  const float x = std::round(centre.x / texel) * texel, y = std::round(centre.y / texel) * texel;
  // lookAt looks down -Z: the focus lies at -centre.z ahead of the light.
  const Mat4 proj = glm::ortho(x - half_width, x + half_width, y - half_width, y + half_width,
                               -centre.z - depth, -centre.z + depth);
  return ShadowFrame{proj * view, texel};
}

}  // namespace dealership

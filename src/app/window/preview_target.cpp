#include "app/window/preview_target.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace dealership {
namespace {

constexpr float kPreviewRise = 0.35f;   // of the distance: the eye looks down a little

}  // namespace

PreviewCamera preview_camera(Vec3 centre, float degrees, float distance, float aspect) {
  const float turn = glm::radians(degrees);
  const Vec3 eye = centre + Vec3(std::sin(turn) * distance, distance * kPreviewRise, std::cos(turn) * distance);
  // Mirror Z into GL's right-handed view space, as the follow camera does.
  const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  const Vec3 eye_m = Vec3(mirror * Vec4(eye, 1));
  const Vec3 centre_m = Vec3(mirror * Vec4(centre, 1));
  return PreviewCamera{glm::lookAt(eye_m, centre_m, Vec3(0, 1, 0)) * mirror,
                       glm::perspective(glm::radians(35.0f), std::max(aspect, 0.01f), 0.1f, 100.0f), eye};
}

}  // namespace dealership

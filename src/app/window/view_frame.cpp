#include "app/window/view_frame.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>

#include "app/window/surface_looks.h"

namespace dealership {
namespace {

// Whether a flat ground piece of the scene (a box of a surface that casts no shadow,
// its top about level with the plane) covers the square of `half` metres round
// `centre`: the plane under it would then only be shaded twice over.
bool covers_ground_square(const DrawShape& shape, Vec3 centre, float half) {
  if (shape.model != kNoModel || shape.kind != ShapeKind::Box || surface_look(shape.surface).casts_shadow) return false;
  const float top = (shape.transform * Vec4(0.0f, 0.5f, 0.0f, 1.0f)).y;
  if (top < centre.y || top > centre.y + 0.5f) return false;
  const Mat4 to_local = glm::inverse(shape.transform);
  for (const float x : {-half, half}) {
    for (const float z : {-half, half}) {
      const Vec3 local(to_local * Vec4(centre.x + x, top, centre.z + z, 1.0f));
      if (std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f) return false;
    }
  }
  return true;
}

}  // namespace

ViewFrame view_frame(const SceneDrawing& scene, const SceneLight& sky, Vec3 eye, int quality_level,
                     const ViewFrameDef& def) {
  ViewFrame frame;
  frame.has_world = !scene.shapes.empty();
  if (!frame.has_world) {
    frame.light.sky_color = kBackdropColor;
    frame.light.rain = frame.light.snow = 0.0f;
    return frame;
  }
  const QualityDef quality = quality_def(quality_level);
  frame.quality = quality;
  frame.light = light_at_quality(sky, quality);
  frame.shapes.reserve(scene.shapes.size() + 1);
  const auto snapped = [](float at) { return std::round(at / kGroundPlaneStep) * kGroundPlaneStep; };
  const Vec3 centre(snapped(eye.x), -0.06f, snapped(eye.z));
  const float half = 0.5f * def.ground_size;
  const bool covered = std::ranges::any_of(scene.shapes, [&](const DrawShape& shape) {
    return covers_ground_square(shape, centre + Vec3(0, 0.05f, 0), half);
  });
  if (!covered) {
    frame.shapes.push_back(DrawShape{ShapeKind::Box,
                                     glm::scale(glm::translate(Mat4(1.0f), centre), Vec3(def.ground_size, 0.1f, def.ground_size)),
                                     def.ground_color, kNoModel, Surface::Grass});
  }
  // Only the shapes in reach are copied, not copied and then taken out again.
  std::ranges::copy_if(scene.shapes, std::back_inserter(frame.shapes),
                       [&](const DrawShape& shape) { return within_draw_distance(shape, eye, quality); });
  return frame;
}

}  // namespace dealership

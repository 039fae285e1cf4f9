#include "app/window/view_frame.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>

namespace dealership {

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
  frame.shapes.push_back(DrawShape{ShapeKind::Box,
                                   glm::scale(glm::translate(Mat4(1.0f), centre),
                                              Vec3(def.ground_size, 0.1f, def.ground_size)),
                                   def.ground_color, kNoModel, Surface::Grass});
  // Only the shapes in reach are copied, not copied and then taken out again.
  std::ranges::copy_if(scene.shapes, std::back_inserter(frame.shapes),
                       [&](const DrawShape& shape) { return within_draw_distance(shape, eye, quality); });
  return frame;
}

}  // namespace dealership

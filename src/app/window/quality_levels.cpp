/*
 * Holds the table of quality levels and applies a chosen row to shapes, light and view size. Each
 * function depends on its arguments and the constant table alone, so they can be called in any
 * order.
 */
#include "app/window/quality_levels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dealership {
namespace {

// By level: LOW, MEDIUM, HIGH.
constexpr std::array kLevels{
    QualityDef{90.0f, 0.0f, 0.5f, 0, 1, 40.0f, TextureDetail::Plain, false, 0.0f},
    QualityDef{160.0f, 0.5f, 0.75f, 512, 1, 35.0f, TextureDetail::Full, true, 60.0f},
    QualityDef{0.0f, 1.0f, 1.0f, 768, 2, 30.0f, TextureDetail::Full, true, 90.0f},
};

// Half the diagonal of the unit primitive after the model matrix: a sphere holding it.
float reach(const Mat4& model) {
  // The matrix columns' lengths are the scales along each axis, whatever the rotation.
  const float x = glm::length(Vec3(model[0])), y = glm::length(Vec3(model[1])), z = glm::length(Vec3(model[2]));
  return 0.5f * std::sqrt(x * x + y * y + z * z);
}

}  // namespace

QualityDef quality_def(int level) {
  // Clamped while still signed; a negative level cast first would become a huge index.
  return kLevels[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1))];
}

bool within_draw_distance(const DrawShape& shape, Vec3 eye, const QualityDef& def) {
  // At a limit of 90 m, a shape centred 95 m away with a reach of 6 m still counts, as 89 is
  // within it.
  return def.draw_distance <= 0.0f || glm::length(Vec3(shape.transform[3]) - eye) - reach(shape.transform) <= def.draw_distance;
}

SceneLight light_at_quality(SceneLight light, const QualityDef& def) {
  // 0 means no limit, so taking the minimum with it would pull the fog onto the eye.
  if (def.draw_distance > 0.0f) light.fog_distance = std::min(light.fog_distance, def.draw_distance);
  light.rain *= def.particle_share;
  light.snow *= def.particle_share;
  return light;
}

float view_scale(const QualityDef& def, float game_scale) {
  const float game = std::isfinite(game_scale) ? std::clamp(game_scale, 0.25f, 1.0f) : 1.0f;
  // 0.75 * 0.7 gives 0.525; 0.5 * 0.25 is raised to 0.25.
  return std::clamp(def.render_scale * game, 0.25f, 1.0f);
}

PixelSize render_size(PixelSize window, float scale) {
  const float s = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
  const auto scaled = [s](int pixels) { return std::max(1, static_cast<int>(std::lround(pixels * s))); };
  return PixelSize{scaled(window.width), scaled(window.height)};
}

}  // namespace dealership

namespace dealership {

bool stretches_by_whole_pixels(PixelSize view, PixelSize window) {
  if (view.width <= 0 || view.height <= 0) return false;
  const int times = window.width / view.width;
  // 960x540 fits 1920x1080 twice; 1440x810 divides to 1 and fails the comparison.
  return times >= 1 && window.width == view.width * times && window.height == view.height * times;
}

}  // namespace dealership

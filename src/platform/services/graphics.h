// Graphics settings: what the game chooses and the front end draws by.
//
// Offers: the quality level (0 low, 1 medium, 2 high) and the render scale (the share
// of the window's width and height the 3D view is drawn at, then stretched).
// Does not: draw, or know what a level changes (the front end decides: shadows,
// particles, draw distance).
#pragma once

#include <algorithm>
#include <cmath>

namespace dealership {

struct GraphicsSettings {
  static constexpr int kLowest = 0;
  static constexpr int kHighest = 2;

  // Levels outside 0..2 are clamped: there is no level to pick for them.
  void set_quality_level(int level) { quality_level_ = std::clamp(level, kLowest, kHighest); }
  int quality_level() const { return quality_level_; }

  // Scales are clamped to [0.25, 1]; a scale that is not a number means full size.
  void set_render_scale(float scale) { render_scale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f; }
  float render_scale() const { return render_scale_; }

 private:
  int quality_level_ = kHighest;
  float render_scale_ = 1.0f;
};

}  // namespace dealership

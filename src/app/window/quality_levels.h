// What each graphics quality level draws, and the 3D view's size at a render scale.
//
// Offers: quality_def() (one row of a table per level) and the helpers that apply a row
// to a frame: far shapes left out, fog pulled in to hide the cut, particles thinned.
//   LOW     draw distance 90 m, fog full at 90 m, no rain or snow particles.
//   MEDIUM  draw distance 160 m, fog full at 160 m at most, half the particles.
//   HIGH    everything: no draw distance (the camera's far plane), all particles.
// render_size(): the offscreen view at the render scale (the interface stays at full
// resolution; gl_renderer.h stretches the view onto the window).
// Does not offer: drawing, or reading the settings (world.graphics() holds them).
#pragma once

#include "app/window/gl_renderer.h"

namespace dealership {

struct QualityDef {
  float draw_distance = 0.0f;    // metres from the eye to a shape's nearest edge; 0: no limit
  float particle_share = 1.0f;   // 0..1 of the rain and snow particles drawn
};

// The row for `level`; levels outside 0..2 take the nearest row.
QualityDef quality_def(int level);
// Whether any of the shape comes within the draw distance of `eye` (a shape's reach is
// the bounding sphere of its unit primitive); always with no draw distance.
bool within_draw_distance(const DrawShape& shape, Vec3 eye, const QualityDef& def);
// The light with its fog no farther than the draw distance and its particles thinned.
SceneLight light_at_quality(SceneLight light, const QualityDef& def);

struct PixelSize {
  int width = 0, height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
// The window's pixels times `scale` (clamped to 0.25..1), rounded, at least 1 each.
PixelSize render_size(PixelSize window, float scale);

}  // namespace dealership

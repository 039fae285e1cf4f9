// What each graphics quality level draws, and the 3D view's size at a render scale.
//
// Offers: quality_def() (one row of a table per level) and the helpers that apply a row
// to a frame: far shapes left out, fog pulled in to hide the cut, particles thinned.
// The rows change what each pixel costs, the renderer's budget on software GL. Matte
// parts are lit per vertex on every level; "lit per pixel" is for the shiny ones (paint,
// glass, chrome, wet ground):
//   LOW     view at half the window (copied onto it pixel by pixel), all lit per vertex,
//           no shadows, plain textures (one bilinear tap of a smaller mip), draw distance
//           90 m (fog full there), no rain or snow particles.
//   MEDIUM  view at 0.75, shiny parts lit per pixel, a 512 shadow map with one filtered
//           tap (hard edges), one bilinear tap of the screen's mip (blended mips on
//           hardware drivers), draw distance 160 m, half the particles.
//   HIGH    full size, shiny parts lit per pixel, a 1024 shadow map with softer edges
//           on the ground (two filtered taps there), textures as MEDIUM (anisotropic on hardware drivers), no
//           draw distance (the camera's far plane), all particles.
// At night MEDIUM and HIGH lay the pools of the street lamps within their reach
// (60 m, 90 m); every level the driven car's beams (light_pools.h).
// view_scale(): the level's render scale is the base; the game's own render scale (the
// low-memory handler's 0.7) multiplies it, so restoring that to 1 restores the base.
// render_size(): the offscreen view at a scale (the interface stays at full resolution;
// gl_renderer.h stretches the view onto the window, copying pixels when
// stretches_by_whole_pixels(), blending them otherwise).
// Does not offer: drawing, or reading the settings (world.graphics() holds them).
#pragma once

#include "app/window/scene_light.h"
#include "app/window/scene_shapes.h"

namespace dealership {

enum class TextureDetail : std::uint8_t {
  Plain,   // one bilinear tap of the next smaller mip
  Full,    // blended mips, anisotropic filtering when available
};

struct QualityDef {
  float draw_distance = 0.0f;    // metres from the eye to a shape's nearest edge; 0: no limit
  float particle_share = 1.0f;   // 0..1 of the rain and snow particles drawn
  float render_scale = 1.0f;     // share of each side of the window the view is drawn at
  int shadow_resolution = 0;     // texels on a side of the sun's shadow map; 0: no shadows
  int shadow_taps = 1;           // on the ground: 1 hard edges, 2 softer (upright things take 1)
  float shadow_half_width = 40.0f;   // metres covered on each side of the player
  TextureDetail textures = TextureDetail::Full;
  bool pixel_light = true;       // lit per pixel (highlights, shadows); false: per vertex
  float light_pool_reach = 90.0f;   // metres from the eye a street lamp's pool is laid at night
};

// The row for `level`; levels outside 0..2 take the nearest row.
QualityDef quality_def(int level);
// Whether any of the shape comes within the draw distance of `eye` (a shape's reach is
// the bounding sphere of its unit primitive); always with no draw distance.
bool within_draw_distance(const DrawShape& shape, Vec3 eye, const QualityDef& def);
// The light with its fog no farther than the draw distance and its particles thinned.
SceneLight light_at_quality(SceneLight light, const QualityDef& def);
// The level's render scale times the game's (0.25..1).
float view_scale(const QualityDef& def, float game_scale);

struct PixelSize {
  int width = 0, height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
// The window's pixels times `scale` (clamped to 0.25..1), rounded, at least 1 each.
PixelSize render_size(PixelSize window, float scale);
// Whether `window` is `view` stretched by the same whole number on each side.
bool stretches_by_whole_pixels(PixelSize view, PixelSize window);

}  // namespace dealership

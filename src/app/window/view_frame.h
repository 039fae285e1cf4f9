// What the 3D view draws in one frame, from the scene's shapes, its sky and the quality.
//
// Offers: view_frame(): a scene with shapes gets the ground plane under the eye (unless
// a flat ground piece of its own already covers the plane's square), loses what
// lies beyond the quality's draw distance and has its fog and particles set by the
// level (quality_levels.h); a scene with none (the splash, the main menu) draws no 3D
// world at all: no ground, no particles, a plain dark backdrop behind its panels.
// Does not offer: drawing (gl_renderer.h), reading the scene (scene_shapes.h, sky.h).
#pragma once

#include <vector>

#include "app/window/scene_light.h"
#include "app/window/quality_levels.h"
#include "app/window/scene_shapes.h"

namespace dealership {

inline constexpr Vec3 kBackdropColor{0.07f, 0.08f, 0.11f};   // behind scenes with no 3D world
// The ground plane is a square this wide under the eye, moved in steps of whole copies
// of its texture so the grass stays put; the sky is shaded only where rays pass its edge.
inline constexpr float kGroundPlaneSize = 600.0f;
inline constexpr float kGroundPlaneStep = 20.0f;
// Metres from the eye to the ground plane's nearest edge, at the least.
inline constexpr float kGroundPlaneReach = kGroundPlaneSize / 2.0f - kGroundPlaneStep;

struct ViewFrameDef {
  float ground_size = kGroundPlaneSize;        // metres across the ground plane
  Vec4 ground_color{0.36f, 0.5f, 0.3f, 1};   // under its grass texture, or flat without one
};

struct ViewFrame {
  std::vector<DrawShape> shapes;   // the ground plane first (when drawn), then the scene's
  SceneLight light;
  QualityDef quality;              // the level's row
  bool has_world = false;          // false: the view is only the backdrop
};

ViewFrame view_frame(const SceneDrawing& scene, const SceneLight& sky, Vec3 eye, int quality_level,
                     const ViewFrameDef& def = {});

}  // namespace dealership

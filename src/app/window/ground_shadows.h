// The sun's shadows on the ground, laid over it where a caster's shadow can fall instead
// of tapped by every ground pixel: on software GL a shadow tap is a dear part of a
// pixel's cost, and most of the ground lies in no shadow at all.
//
// Offers: shadow_hull() (the ground a caster's shadow can reach: its model's box
// projected along the sun onto the ground, widened for the map's soft edge, as a fan of
// triangles), ground_sun_share(), and GroundShadows, which draws the frame's hulls
// after the opaque scene: each pixel of them taps the sun's shadow map and takes away
// the sun's share of the ground's light where the map says so. It draws only on pixels the ground marked in the stencil
// buffer (lean ground parts write 1), and clears the mark as it goes, so overlapping
// hulls darken a pixel once and nothing upright is touched.
// Needs a current GL 3.3 context and a stencil buffer for GroundShadows.
// Does not offer: shadows on upright things (they tap the map themselves) or the map
// (shadow_map.h).
#pragma once

#include <string>
#include <vector>

#include "app/window/draw_batches.h"
#include "app/window/level_of_detail.h"
#include "app/window/scene_light.h"

namespace dealership {

struct ShadowHullDef {
  float height = 0.06f;   // metres: the plane the hulls lie on, between the roads and the kerbs' tops
  float margin = 0.3f;    // metres the hull is widened by: the map's filtered edge and the plane's offset
  float least_rise = 0.15f;   // the sun's lowest climb per metre counted, so a setting sun's hulls stay finite
};
// Appends the triangles (three points each, on the def's plane) that cover where the
// shadow of `box` under `transform` can fall, lit by a sun travelling along
// `sun_direction`; nothing when the box lies wholly under the plane.
void shadow_hull(const Mat4& transform, const ModelBox& box, Vec3 sun_direction, const ShadowHullDef& def,
                 std::vector<Vec3>& triangles);

// What GroundShadows needs of the frame beside the casters.
struct GroundShadowFrame {
  Mat4 view_proj{1.0f};
  Mat4 shadow_view_proj{1.0f};
  unsigned shadow_texture = 0;
  int taps = 1;          // 1 or 2, as the scene's uprights
  float texel = 0.0f;    // one map texel in its 0..1 coordinates
  Vec3 eye{};
};

class GroundShadows {
 public:
  GroundShadows() = default;
  GroundShadows(const GroundShadows&) = delete;
  GroundShadows& operator=(const GroundShadows&) = delete;
  ~GroundShadows();

  // Builds the softer edges' program and the buffer; false with `error` set when the
  // driver refuses the program.
  bool init(std::string& error);
  // Darkens the marked ground under the hulls of the casters (`casters` batches shapes
  // of `shapes`), then leaves blending, stencil and depth as the scene expects them.
  void draw(const std::vector<DrawShape>& shapes, const BatchedShapes& casters, const SceneLight& light,
            const GroundShadowFrame& frame);

 private:
  struct Program {
    unsigned id = 0;
    int view_proj = -1, shadow_view_proj = -1, eye = -1, fog = -1, share = -1, texel = -1;
  };
  // The program of one or two taps, built on first use; nullptr when it does not build.
  const Program* program(int taps, std::string& error);

  Program programs_[2];   // one and two taps
  unsigned vao_ = 0, vbo_ = 0;
  std::string error_;     // why a program asked for mid-game did not build
  std::vector<Vec3> triangles_;
};

// The share of the light on an upward face that comes from the sun (per channel): what
// a shadow takes away from the ground.
Vec3 ground_sun_share(const SceneLight& light);

}  // namespace dealership

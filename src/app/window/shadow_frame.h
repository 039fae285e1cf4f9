// Where the sun's shadow map lies this frame: a square around the player, seen along
// the sun, moved only in whole texels so that shadow edges stay still as the player
// walks (a map that slides by fractions of a texel makes every edge crawl).
//
// Offers: shadow_frame() (the light's view-projection for a focus point, a sun
// direction, the half width covered and the map's resolution).
// Does not offer: the depth map itself (shadow_map.h) or drawing into it.
#pragma once

#include "platform/math.h"

namespace dealership {

struct ShadowFrame {
  Mat4 view_proj{1.0f};        // world -> the map's clip space (-1..1 on each axis)
  float texel_metres = 0.0f;   // one texel's width on the ground
};

// `sun_direction` is where the light travels (any length above zero); `half_width`
// metres are covered on each side of `focus`, and as far along the light.
ShadowFrame shadow_frame(Vec3 focus, Vec3 sun_direction, float half_width, int resolution);

}  // namespace dealership

// The light of one frame of the 3D view: sun, sky, ambient, fog, weather and night.
//
// Offers: SceneLight, filled by sky.h from the time of day and the weather and read by
// the renderer's shaders. Colours are linear 0..1 (they may exceed 1 a little: the sun).
// Does not offer: computing it (sky.h), or what a quality level leaves out (quality_levels.h).
#pragma once

#include "platform/math.h"

namespace dealership {

struct SceneLight {
  Vec3 sky_color{0.62f, 0.76f, 0.92f};    // the horizon: the clear colour and the fog's
  Vec3 zenith_color{0.3f, 0.5f, 0.85f};   // straight up
  Vec3 sun_direction{-0.4f, -1.0f, 0.3f}; // where the light travels
  Vec3 sun_color{1.0f, 0.96f, 0.88f};     // its hue, times sun_strength when lit
  float sun_strength = 1.0f;              // 0..1: direct light on top of the ambient
  float sun_disc = 1.0f;                  // 0..1: how much of the disc shows (clouds hide it)
  Vec3 ambient_sky{0.36f, 0.42f, 0.5f};   // light from above on an upward face
  Vec3 ambient_ground{0.22f, 0.2f, 0.16f};// light bounced from the ground on a downward face
  float fog_distance = 220.0f;            // metres to full fog
  float wetness = 0.0f;                   // 0..1: rain darkens and wets what it falls on
  float snow_cover = 0.0f;                // 0..1: snow whitens upward faces
  float lamps = 0.0f;                     // 0..1: street lamps and car lights lit (night)
  float rain = 0.0f, snow = 0.0f;         // 0..1: particles the overlay draws
};

}  // namespace dealership

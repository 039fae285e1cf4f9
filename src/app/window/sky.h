// The sky and sun of the 3D view, from the scene's weather and time of day.
//
// Offers: sky_of(): with a WeatherSystem in the scene, its current preset (clouds grey
// the sky and hide the sun, rain darkens and wets the scene, snow whitens it, both
// thicken the fog) lit by its TimeOfDay's hour; without one, the first active object
// named "Clear Sky", "Rain" or "Snow" picks a preset; clear noon otherwise.
// The hour picks the light from a table of times (night, dawn, morning, noon,
// afternoon, dusk): the sun rises in the east at 6 and sets in the west at 18, warm low
// and white high; at night a faint blue moon light, and the street lamps are lit.
// sky_for() is the same from plain numbers, for tests.
// sky_floor_row(): the lowest row of the view the open sky can show in, so the sky is
// shaded only above it (the ground covers the rest).
// Does not offer: drawing particles (hud.h draws rain and snow from the light's amounts).
#pragma once

#include "app/window/scene_light.h"

namespace dealership {

class World;

struct SkyInput {
  float hours = 12.0f;        // 0..24
  float cloudiness = 0.0f;    // 0..1
  float rain = 0.0f;          // 0..1
  float snow = 0.0f;          // 0..1
  float fog = 0.0f;           // 0..1
};

SceneLight sky_for(const SkyInput& in);
SceneLight sky_of(const World& world);

// For a view with no roll (`inverse_view_proj` of it, eye at `eye`) over a ground plane
// at height 0 reaching `ground_reach` metres from the eye on every side and beyond
// which nothing is drawn: the first of `height` rows (0 at the bottom) in which a ray
// can miss the ground. Rays dipping less than the ground's edge seen from the eye miss
// it; above the level line every ray does. `height` when no row shows sky.
int sky_floor_row(const Mat4& inverse_view_proj, Vec3 eye, float ground_reach, int height);

}  // namespace dealership

// The sky and sun of the 3D view, from the scene's weather and time of day.
//
// Offers: sky_of(): with a WeatherSystem in the scene, its current preset (clouds grey
// the sky, rain and snow tint it and thicken the fog) lit by its TimeOfDay's hour (the
// sun rises at 6 and sets at 18; nights are dark blue); without one, the first active
// object named "Clear Sky", "Rain" or "Snow" picks a preset; clear noon otherwise.
// sky_for() is the same from plain numbers, for tests.
// Does not offer: drawing particles (hud.h draws rain and snow from the light's amounts).
#pragma once

#include "app/window/gl_renderer.h"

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

}  // namespace dealership

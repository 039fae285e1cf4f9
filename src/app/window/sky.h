// The sky and sun of the 3D view, from the weather shown in the scene.
//
// Offers: sky_of(), which looks for an active weather object by name ("Clear Sky",
// "Rain", "Snow") in one table and returns its light; clear sky when there is none.
// Does not offer: time of day (until the weather layer publishes it), particles.
#pragma once

#include "app/window/gl_renderer.h"

namespace dealership {

class World;

SceneLight sky_of(const World& world);

}  // namespace dealership

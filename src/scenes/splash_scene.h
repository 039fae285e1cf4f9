// The opening scene "Splash": a title on a canvas and the Splash component, which
// loads the main menu after two real seconds.
#pragma once

namespace dealership {

class World;

// Builds the splash scene's objects under a root "Splash".
void build_splash(World& world);

}  // namespace dealership

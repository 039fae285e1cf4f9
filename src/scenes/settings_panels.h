// The town's pause settings: a settings panel carrying a MainMenue inside the pause
// panel, its pages (controls, graphics, sound, weather) bound to GameManager's own
// handlers, and the town's AdRewardSelector.
#pragma once

#include "platform/handle.h"

namespace dealership {

class GameManager;
class World;

// Builds the panel under `pause_panel` and fills GameManager's settings fields.
void build_settings_panels(World& world, GameManager& gm, ObjectId pause_panel);

}  // namespace dealership

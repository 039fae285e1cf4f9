// The town's pause settings: a settings panel carrying a MainMenue inside the pause
// panel with the game's one settings view (settings_view.h), its controls, quality,
// volume and weather bound to the town's settings flow (reached as GameManager's), and
// the town's AdRewardSelector.
#pragma once

#include "platform/handle.h"

namespace dealership {

class SettingsFlow;
class World;

// Builds the panel under `pause_panel` and fills the settings flow's objects.
void build_settings_panels(World& world, SettingsFlow& settings, ObjectId pause_panel);

}  // namespace dealership

// The main menu scene "MainMenue": coins, play, settings pages, achievements, the two
// rewarded-advert buttons and quit, laid out in the 1280x720 reference space.
#pragma once

namespace dealership {

class World;

// Builds the menu's objects under a root "MainMenue" (which carries the MainMenue).
void build_main_menu(World& world);

}  // namespace dealership

// The kept settings put into effect: controls mode, graphics quality and master volume
// as the store holds them (the defaults of a fresh install when it holds none).
//
// Every scene the game starts on calls it as it loads, so a town opened directly (a
// script, a screenshot, a restart) plays and draws as the player chose, not only one
// entered through the menu. Does not offer: the weather (the town applies it, as it
// needs the town's sky) or writing anything.
#pragma once

namespace dealership {

class World;

void apply_saved_settings(World& world);

}  // namespace dealership

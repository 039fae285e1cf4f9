// A town-like scene for the window's tests and frame benchmark: roads, buildings,
// trees, lamps, parked cars, the character, and a canvas with every kind of widget.
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;

struct TownScene {
  ObjectId character;
  ObjectId buy_button;        // interactable, counts presses in `presses`
  ObjectId locked_button;     // not interactable
  ObjectId offer_slider;
  ObjectId name_field;
  int* presses = nullptr;     // owned by the scene's counter component
};

// Builds the scene into `world` now (the world should be empty).
TownScene build_town_scene(World& world);

}  // namespace dealership

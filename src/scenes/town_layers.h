// How the town's panels stack: one order, from the bottom up, as data.
//
// Offers: town_stacking(), the panels above the HUD from the bottom up (the sheets,
// then the alerts), and assign_layers(), which gives each panel under the canvas its
// place (RectTransform::layer) in that order. Everything not listed is the HUD and the
// controls, layer 0, in the order it was built. The window draws its key hints under
// all of it and its own notices (the advert, the lost-focus notice) over all of it.
// Does not offer: positions (each panel's builder places it).
#pragma once

#include <span>
#include <string_view>

#include "platform/handle.h"

namespace dealership {

class World;

std::span<const std::string_view> town_stacking();
void assign_layers(World& world, ObjectId canvas);

}  // namespace dealership

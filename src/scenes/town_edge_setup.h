// The town's edge built from town.json: the fences along the sides of "edge", the bus
// stops ("characterTelePortPoint") and the TownEdge part of GameManager that keeps the
// walker and the driven car inside.
// Does not offer: the ground beyond the fences (driving.json's road slab).
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
class GameManager;
struct TownDef;

void build_town_edge(World& world, ObjectId root, GameManager& gm, const TownDef& town);

}  // namespace dealership

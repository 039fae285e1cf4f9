// The town's visible and solid world, built from assets/town_world.json.
//
// Offers: build_town_world, which puts every piece under one "TownWorld" object as
// "<Word>_<n>" (Road_0, Building_3, OfficeBuilding_0, Tree_12...), scaled to its size
// and turned by its yaw; solid kinds get a static box collider (no rigid body), so
// cars run into buildings, walls, trees and lamps.
// Does not offer: game rules or points the game's flows use (those are town.json's).
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
struct TownWorldDef;

// Builds the pieces under `parent`; returns the "TownWorld" object.
ObjectId build_town_world(World& world, ObjectId parent, const TownWorldDef& def);

}  // namespace dealership

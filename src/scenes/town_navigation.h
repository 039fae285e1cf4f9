// The town's walking and route set-up, from assets/town_graphs.json.
//
// Offers: build_town_navigation, which sets the walk graph into the Navigation
// subsystem and the road graph into the minimap's RoadNetwork, gives every private
// seller figure an animator, a NavAgent (off) and a BuyerMove (off) walking to its
// "<car>SellerMovePoint", and makes GameManager.mapRoutes a MapRoute between
// "RouteStart" and "RouteEnd".
// Does not offer: the graphs' checks (the loader did them).
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
class GameManager;
struct GameData;

void build_town_navigation(World& world, GameManager& gm, const GameData& data, ObjectId root);

}  // namespace dealership

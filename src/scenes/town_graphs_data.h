// What assets/town_graphs.json holds: the walk graph (sidewalks and office lots that
// customers and sellers walk), the road graph (the minimap's routes and waypoints) and
// where each private seller walks off to after a sale, and its loader.
//
// Offers: TownGraphsDef, load_town_graphs (path-exact errors like the other loaders:
// duplicate or empty node ids, edges naming unknown nodes or a node itself, a road
// graph in pieces, a seller without a walk-off point, and a point of town.json that a
// walk needs (office entrances, stand points, buy points, walk-off points) lying far
// from the walk graph or not connected to where that walk starts).
// Does not offer: path finding (platform/nav), building objects (scenes/town_navigation.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/waypoint_graph.h"
#include "scenes/town_data.h"

namespace dealership {

struct NamedGraphDef {
  std::vector<std::string> ids;   // node ids, same order as graph.nodes
  WaypointGraphDef graph;
};

struct TownGraphsDef {
  NamedGraphDef walkGraph;
  NamedGraphDef roadGraph;
  // By catalogue index: where the car's seller walks off to; empty for cars without one.
  std::vector<std::optional<Vec3>> sellerMovePoints;
};

// A point a walk starts or ends at may lie this far from its nearest walk node.
inline constexpr float kWalkSnapDistance = 12.0f;   // metres

Loaded<TownGraphsDef> load_town_graphs(const std::filesystem::path& file, const TownDef& town);

}  // namespace dealership

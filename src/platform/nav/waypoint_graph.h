// Waypoint graphs and shortest paths over them: the town's sidewalk graph that
// walking figures use and the road graph that the minimap draws routes on.
//
// Offers: a graph built from plain node and edge lists (the town data fills them),
// with bad edges reported and dropped; A* shortest paths between nodes (edge cost is
// the straight-line length); the node nearest to a point.
// Does not offer: navmeshes, dynamic obstacles, edge costs other than length.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace dealership {

struct WaypointEdge {
  int from = 0;              // node index
  int to = 0;                // node index
  bool one_way = false;      // true: only from -> to
};

struct WaypointGraphDef {
  std::vector<Vec3> nodes;           // metres, world
  std::vector<WaypointEdge> edges;
};

struct WaypointPath {
  std::vector<int> nodes;            // from the start node to the goal node, both included
  float length = 0.0f;               // metres along the edges
};

class WaypointGraph {
 public:
  WaypointGraph() = default;
  // Edges naming missing nodes or a node itself are dropped and listed in errors().
  explicit WaypointGraph(WaypointGraphDef def);

  const std::vector<Vec3>& nodes() const { return nodes_; }
  std::size_t node_count() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }

  // Index of the node closest to point; -1 for an empty graph.
  int nearest_node(Vec3 point) const;
  // Shortest path from start to goal; empty when either index is bad or goal is unreachable.
  std::optional<WaypointPath> shortest_path(int start, int goal) const;

 private:
  struct Link {
    int to;
    float length;
  };
  std::vector<Vec3> nodes_;
  std::vector<std::vector<Link>> links_;
  std::vector<std::string> errors_;
};

}  // namespace dealership

/*
 * Builds adjacency lists from an edge list and searches them with A*. The constructor measures
 * each accepted edge once, and shortest_path sums those lengths while using straight-line distance
 * to the goal as its estimate. Both come from the same node positions, so an edge cost below the
 * straight line would break the exactness of the search.
 */
#include "platform/nav/waypoint_graph.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace dealership {

// nodes_ is declared before links_, so it is already filled when links_ takes its size from it;
// def.nodes has been moved from by then.
WaypointGraph::WaypointGraph(WaypointGraphDef def) : nodes_(std::move(def.nodes)), links_(nodes_.size()) {
  const int count = static_cast<int>(nodes_.size());
  for (std::size_t i = 0; i < def.edges.size(); ++i) {
    const WaypointEdge& e = def.edges[i];
    if (e.from < 0 || e.from >= count || e.to < 0 || e.to >= count || e.from == e.to) {
      errors_.push_back("edges[" + std::to_string(i) + "]: " + std::to_string(e.from) + " -> " +
                        std::to_string(e.to) + " needs two different nodes below " + std::to_string(count));
      continue;
    }
    const float length = glm::distance(nodes_[e.from], nodes_[e.to]);
    links_[e.from].push_back({e.to, length});
    if (!e.one_way) links_[e.to].push_back({e.from, length});
  }
}

int WaypointGraph::nearest_node(Vec3 point) const {
  int best = -1;
  float best_d2 = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Vec3 d = nodes_[i] - point;
    const float d2 = glm::dot(d, d);
    // The strict comparison lets the lowest index win among equally near nodes.
    if (d2 < best_d2) best = static_cast<int>(i), best_d2 = d2;
  }
  return best;
}

std::optional<WaypointPath> WaypointGraph::shortest_path(int start, int goal) const {
  const int count = static_cast<int>(nodes_.size());
  if (start < 0 || start >= count || goal < 0 || goal >= count) return std::nullopt;
  constexpr float kUnseen = std::numeric_limits<float>::infinity();
  std::vector<float> cost(count, kUnseen);
  std::vector<int> came_from(count, -1);
  std::vector<bool> closed(count, false);
  // (estimate, node): the straight line to the goal never overestimates, so A* is exact.
  using Open = std::pair<float, int>;
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  cost[start] = 0.0f;
  open.push({glm::distance(nodes_[start], nodes_[goal]), start});
  while (!open.empty()) {
    const int at = open.top().second;
    open.pop();
    // A node is pushed again whenever its cost drops, so its older entries, with worse estimates,
    // surface later and are skipped here.
    if (closed[at]) continue;
    // The search ends when the goal is popped, not when it is first reached: a cost of 12 may
    // still fall to 10 through another open node.
    if (at == goal) break;
    closed[at] = true;
    for (const Link& link : links_[at]) {
      const float through = cost[at] + link.length;
      if (through >= cost[link.to]) continue;
      cost[link.to] = through;
      came_from[link.to] = at;
      open.push({through + glm::distance(nodes_[link.to], nodes_[goal]), link.to});
    }
  }
  if (cost[goal] == kUnseen) return std::nullopt;
  WaypointPath path;
  path.length = cost[goal];
  // No link can beat the start's cost of 0, so its came_from stays -1 and ends the walk back;
  // start equal to goal gives one node and length 0.
  for (int at = goal; at != -1; at = came_from[at]) path.nodes.push_back(at);
  std::reverse(path.nodes.begin(), path.nodes.end());
  return path;
}

}  // namespace dealership

/*
 * Checks the shortest-path search on hand-made graphs, and on a larger grid against a plain
 * reference search written here. Both searches get the same definition, so a difference in length
 * points to the search and not the data. The other tests cover one-way edges, nodes that can't be
 * reached or don't exist, and faulty edges, which are reported and left out while the rest of the
 * graph stays usable.
 */
#include <gtest/gtest.h>

#include <limits>
#include <queue>

#include "platform/nav/graph_fixture.h"
#include "platform/nav/waypoint_graph.h"

namespace dealership {
namespace {

// Plain Dijkstra: what A* must agree with.
float dijkstra_length(const WaypointGraphDef& def, int start, int goal) {
  // A two-way edge is entered at both of its ends, a one-way edge only at its start.
  std::vector<std::vector<std::pair<int, float>>> links(def.nodes.size());
  for (const WaypointEdge& e : def.edges) {
    const float l = glm::distance(def.nodes[e.from], def.nodes[e.to]);
    links[e.from].push_back({e.to, l});
    if (!e.one_way) links[e.to].push_back({e.from, l});
  }
  std::vector<float> cost(def.nodes.size(), std::numeric_limits<float>::infinity());
  // std::greater turns the queue round, so the cheapest node comes out first.
  std::priority_queue<std::pair<float, int>, std::vector<std::pair<float, int>>, std::greater<>> open;
  cost[start] = 0.0f;
  open.push({0.0f, start});
  while (!open.empty()) {
    auto [c, at] = open.top();
    open.pop();
    // The queue can't lower a cost already in it, so a node is pushed again when a shorter way is
    // found; its older, dearer entries are skipped here.
    if (c > cost[at]) continue;
    for (auto [to, l] : links[at]) {
      if (c + l < cost[to]) cost[to] = c + l, open.push({cost[to], to});
    }
  }
  return cost[goal];
}

TEST(WaypointGraph, ShortestPathFollowsEdgesAndMatchesDijkstra) {
  const WaypointGraph graph(testing::street_grid());
  const auto path = graph.shortest_path(0, 8);
  ASSERT_TRUE(path);
  EXPECT_FLOAT_EQ(path->length, 400.0f) << "along the streets, not the 283 m diagonal";
  EXPECT_EQ(path->nodes.front(), 0);
  EXPECT_EQ(path->nodes.back(), 8);
  EXPECT_EQ(path->nodes.size(), 5u);

  const WaypointGraphDef big = testing::big_grid(23);
  const WaypointGraph big_graph(big);
  // The grid has 23 x 23 = 529 nodes, so 528 is the far corner.
  for (auto [from, to] : {std::pair{0, 528}, {11, 517}, {60, 300}, {528, 0}}) {
    const auto p = big_graph.shortest_path(from, to);
    ASSERT_TRUE(p) << from << " -> " << to;
    // Only lengths are compared, because a grid has many routes of equal length.
    EXPECT_NEAR(p->length, dijkstra_length(big, from, to), 1e-3f) << from << " -> " << to;
  }
}

TEST(WaypointGraph, OneWayEdgesAndUnreachableNodes) {
  WaypointGraphDef def;
  def.nodes = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
  def.edges = {{0, 1, true}, {1, 2}};
  const WaypointGraph graph(def);
  EXPECT_TRUE(graph.shortest_path(0, 2));
  EXPECT_FALSE(graph.shortest_path(2, 0)) << "0 -> 1 is one way";

  const WaypointGraph grid(testing::street_grid());
  EXPECT_FALSE(grid.shortest_path(0, 9));
  EXPECT_FALSE(grid.shortest_path(-1, 3));
  EXPECT_FALSE(grid.shortest_path(0, 42));
  const auto self = grid.shortest_path(4, 4);
  ASSERT_TRUE(self);
  EXPECT_EQ(self->nodes, std::vector<int>{4});
}

TEST(WaypointGraph, BadEdgesAreReportedAndDropped) {
  WaypointGraphDef def;
  def.nodes = {{0, 0, 0}, {10, 0, 0}};
  // Edge 1 names a node that isn't there, edge 2 joins a node to itself and edge 3 starts below 0.
  // Only edge 0 is kept, and it works in both directions.
  def.edges = {{0, 1}, {0, 5}, {1, 1}, {-2, 0}};
  const WaypointGraph graph(def);
  ASSERT_EQ(graph.errors().size(), 3u);
  EXPECT_NE(graph.errors()[0].find("edges[1]"), std::string::npos) << graph.errors()[0];
  EXPECT_TRUE(graph.shortest_path(1, 0));
  EXPECT_EQ(WaypointGraph().nearest_node({1, 2, 3}), -1);
  // Node 1 is about 4.2 away and node 0 about 7.6.
  EXPECT_EQ(graph.nearest_node({7, 0, 3}), 1);
}

}  // namespace
}  // namespace dealership

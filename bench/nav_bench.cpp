// Route planning cost: A* across a ~500-node street grid, corner to corner, and a
// figure re-planning as the game sets its destination each frame.
#include <benchmark/benchmark.h>

#include "platform/nav/graph_fixture.h"
#include "platform/nav/waypoint_graph.h"

namespace dealership {
namespace {

void BM_RouteAcross529Nodes(benchmark::State& state) {
  const WaypointGraph graph(testing::big_grid(23));
  const int last = static_cast<int>(graph.node_count()) - 1;
  for (auto _ : state) {
    auto path = graph.shortest_path(0, last);
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_RouteAcross529Nodes);

void BM_NearestNodesAndRoute(benchmark::State& state) {
  const WaypointGraph graph(testing::big_grid(23));
  for (auto _ : state) {
    const int from = graph.nearest_node({3.0f, 0.0f, 7.0f});
    const int to = graph.nearest_node({430.0f, 0.0f, 250.0f});
    auto path = graph.shortest_path(from, to);
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_NearestNodesAndRoute);

}  // namespace
}  // namespace dealership

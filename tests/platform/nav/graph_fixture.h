// Small waypoint graphs shared by the navigation and minimap tests and the benchmark.
#pragma once

#include "platform/nav/waypoint_graph.h"

namespace dealership::testing {

// A 3 x 3 street grid, 100 m blocks, nodes numbered row by row from (0, 0, 0):
//   6 - 7 - 8
//   |   |   |
//   3 - 4 - 5        Node 9 stands alone at (500, 0, 500): nothing reaches it.
//   |   |   |
//   0 - 1 - 2
inline WaypointGraphDef street_grid() {
  WaypointGraphDef def;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) def.nodes.push_back({col * 100.0f, 0.0f, row * 100.0f});
  }
  def.nodes.push_back({500.0f, 0.0f, 500.0f});
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int at = row * 3 + col;
      if (col < 2) def.edges.push_back({at, at + 1});
      if (row < 2) def.edges.push_back({at, at + 3});
    }
  }
  return def;
}

// A side x side grid with a few long detours cut, for larger searches.
inline WaypointGraphDef big_grid(int side, float spacing = 20.0f) {
  WaypointGraphDef def;
  for (int row = 0; row < side; ++row) {
    for (int col = 0; col < side; ++col) def.nodes.push_back({col * spacing, 0.0f, row * spacing});
  }
  for (int row = 0; row < side; ++row) {
    for (int col = 0; col < side; ++col) {
      const int at = row * side + col;
      // Every fifth street has gaps: the search has to go round.
      if (col + 1 < side && !(row % 5 == 2 && col % 4 == 1)) def.edges.push_back({at, at + 1});
      if (row + 1 < side) def.edges.push_back({at, at + side});
    }
  }
  return def;
}

}  // namespace dealership::testing

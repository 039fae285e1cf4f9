/*
 * Loads the shipped town and its walk and road graphs, plans routes over them, then damages a copy
 * of the graphs one spot at a time and compares the loader's whole error text. The town is loaded
 * first in both tests, because the graphs are checked against its offices, cars and sellers. Each
 * damaged case parses the shipped JSON afresh, edits it in memory, writes it to a temporary folder
 * and loads it with the untouched town, so no case sees another's edit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "fixtures/game_process.h"
#include "scenes/town_graphs_data.h"
#include "source_assets.h"

namespace dealership {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every walk the shipped data asks for plans over the walk graph, end to end.
TEST(TownGraphs, ShippedWalksAndRoadsPlan) {
  auto town = load_town(kAssets / "town.json");
  ASSERT_TRUE(town.value) << town.error;
  auto graphs = load_town_graphs(kAssets / "town_graphs.json", *town.value);
  ASSERT_TRUE(graphs.value) << graphs.error;
  const WaypointGraph walk(graphs.value->walkGraph.graph);
  // Both ends snap to their nearest node, so this proves a path between nodes, not that either
  // point lies close to the graph; the distance limit shows in the point_far_from_walks case.
  auto plans = [&](Vec3 a, Vec3 b) { return walk.shortest_path(walk.nearest_node(a), walk.nearest_node(b)).has_value(); };
  for (const OfficeDef& office : town.value->offices) {
    for (const SlotDef& slot : office.slots) EXPECT_TRUE(plans(office.entrance.position, slot.pose.position)) << slot.saveSlot;
  }
  for (std::size_t i = 0; i < town.value->cars.size(); ++i) {
    // sellerMovePoints runs parallel to the town's cars: entry i belongs to car i and is empty
    // exactly when that car has no seller.
    const auto& point = graphs.value->sellerMovePoints[i];
    EXPECT_EQ(point.has_value(), town.value->cars[i].hasSeller) << town.value->cars[i].name;
    if (point) {
      EXPECT_TRUE(plans(town.value->cars[i].buyPoint.position, *point)) << town.value->cars[i].name;
    }
  }
  const WaypointGraph roads(graphs.value->roadGraph.graph);
  EXPECT_TRUE(roads.errors().empty());
  // One route, first node to last, is tried here. That no road node is left apart is the loader's
  // own check, shown by roads_in_pieces.
  EXPECT_TRUE(roads.shortest_path(0, static_cast<int>(roads.node_count()) - 1));
}

// One way to damage the graphs: mutate edits the parsed document in place, and error is the
// complete message expected, not a part of it.
struct BrokenGraphs {
  const char* what;
  std::function<void(json&)> mutate;
  const char* error;
  // GoogleTest finds this by argument lookup and prints the case's name in place of the struct's
  // raw bytes.
  friend void PrintTo(const BrokenGraphs& c, std::ostream* os) { *os << c.what; }
};

class BrokenTownGraphs : public ::testing::TestWithParam<BrokenGraphs> {};

TEST_P(BrokenTownGraphs, NamesTheExactPlace) {
  const BrokenGraphs& c = GetParam();
  auto town = load_town(kAssets / "town.json");
  ASSERT_TRUE(town.value) << town.error;
  json doc = json::parse(std::ifstream(kAssets / "town_graphs.json"));
  c.mutate(doc);
  store_test::TempDir tmp;
  const fs::path file = tmp.path() / "town_graphs.json";
  // The temporary stream closes at the end of this statement, so the text is flushed to disk
  // before the loader opens the file.
  std::ofstream(file) << doc.dump();
  const auto loaded = load_town_graphs(file, *town.value);
  EXPECT_FALSE(loaded.value);
  EXPECT_EQ(loaded.error, c.error);
}

// Returns a reference into the document, so assigning through it changes the document itself.
json& walk_nodes(json& d) { return d["walkGraph"]["nodes"]; }
json& walk_edges(json& d) { return d["walkGraph"]["edges"]; }
// Removes every walk edge touching the node.
void cut_off(json& d, const std::string& id) {
  // The node stays in the list and loses only its edges. Points therefore still snap to it, and
  // the loader reports a missing walk instead of a point too far away.
  json kept = json::array();
  for (const json& e : walk_edges(d)) {
    if (e[0] != id && e[1] != id) kept.push_back(e);
  }
  walk_edges(d) = kept;
}

// Indices and ids in these cases follow the order of the shipped file, so reordering its nodes,
// edges or walk-offs changes the expected texts. Each name becomes part of a test name: keep it
// unique, with letters, digits and underscores only. In walk_off_twice, entry 3 is renamed to a
// car that entry 0 already has; its former car loses its entry too, yet the repeated entry is what
// gets reported.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTownGraphs,
    ::testing::Values(
        BrokenGraphs{"no_walk_graph", [](json& d) { d.erase("walkGraph"); },
                     "assets/town_graphs.json: walkGraph: missing"},
        BrokenGraphs{"empty_nodes", [](json& d) { walk_nodes(d) = json::array(); },
                     "assets/town_graphs.json: walkGraph.nodes: needs at least 1 entries"},
        BrokenGraphs{"duplicate_id", [](json& d) { walk_nodes(d)[5]["id"] = walk_nodes(d)[2]["id"]; },
                     "assets/town_graphs.json: walkGraph.nodes[5].id: duplicate id 'office1Lot1', also at "
                     "walkGraph.nodes[2]"},
        BrokenGraphs{"empty_id", [](json& d) { d["roadGraph"]["nodes"][3]["id"] = ""; },
                     "assets/town_graphs.json: roadGraph.nodes[3].id: must not be empty"},
        BrokenGraphs{"bad_position", [](json& d) { walk_nodes(d)[1]["position"] = {1, 2}; },
                     "assets/town_graphs.json: walkGraph.nodes[1].position: expected [x, y, z]"},
        BrokenGraphs{"unknown_edge_node", [](json& d) { walk_edges(d)[4][1] = "nowhere"; },
                     "assets/town_graphs.json: walkGraph.edges[4][1]: unknown node 'nowhere'"},
        BrokenGraphs{"edge_to_itself", [](json& d) { walk_edges(d)[0][1] = walk_edges(d)[0][0]; },
                     "assets/town_graphs.json: walkGraph.edges[0]: joins node 'office1Lot0' to itself"},
        BrokenGraphs{"edge_shape", [](json& d) { d["roadGraph"]["edges"][2] = {"west60"}; },
                     "assets/town_graphs.json: roadGraph.edges[2]: expected [\"from id\", \"to id\"]"},
        BrokenGraphs{"roads_in_pieces",
                     [](json& d) {
                       // cut_off edits the walk graph only, so the road edges are filtered here.
                       // Being a reference, edges carries the later assignment back into the
                       // document.
                       json& edges = d["roadGraph"]["edges"];
                       json kept = json::array();
                       for (const json& e : edges) {
                         if (e[0] != "repair" && e[1] != "repair") kept.push_back(e);
                       }
                       edges = kept;
                     },
                     "assets/town_graphs.json: roadGraph.nodes[4]: road node 'repair' is not connected to "
                     "'west20'"},
        // The second office's lot cut off: its customers could never reach their cars.
        BrokenGraphs{"stand_point_cut_off", [](json& d) { cut_off(d, "office2Entrance"); },
                     "assets/town_graphs.json: walkGraph: no walk from town.json offices[1].entrance (node "
                     "'office2Entrance') to town.json offices[1].slots[0].pose (node 'office2Lot0')"},
        BrokenGraphs{"seller_cut_off", [](json& d) { cut_off(d, "westWalk90"); },
                     "assets/town_graphs.json: walkGraph: no walk from town.json cars[0].buyPoint (node "
                     "'sellerWalk-60') to sellerWalkOff of 'VantorSable' (node 'westWalk90')"},
        BrokenGraphs{"point_far_from_walks", [](json& d) { d["sellerWalkOff"][0]["movePoint"] = {-74, 0, 134.5}; },
                     "assets/town_graphs.json: walkGraph: sellerWalkOff of 'VantorSable' (-74, 0, 134.5) is "
                     "20 m from the nearest node 'sellerWalk-74' (at most 12)"},
        BrokenGraphs{"walk_off_unknown_car", [](json& d) { d["sellerWalkOff"][2]["car"] = "Nobody"; },
                     "assets/town_graphs.json: sellerWalkOff[2].car: no town.json car named 'Nobody'"},
        BrokenGraphs{"walk_off_twice", [](json& d) { d["sellerWalkOff"][3]["car"] = "VantorSable"; },
                     "assets/town_graphs.json: sellerWalkOff[3].car: 'VantorSable' is also at sellerWalkOff[0]"},
        BrokenGraphs{"walk_off_no_seller", [](json& d) { d["sellerWalkOff"][3]["car"] = "EmberlineX"; },
                     "assets/town_graphs.json: sellerWalkOff[3].car: 'EmberlineX' has no seller (town.json "
                     "hasSeller)"},
        BrokenGraphs{"seller_without_walk_off", [](json& d) { d["sellerWalkOff"].erase(1); },
                     "assets/town_graphs.json: sellerWalkOff: no entry for 'CorvaneRidge', whose seller must "
                     "walk off"}),
    [](const ::testing::TestParamInfo<BrokenGraphs>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace dealership

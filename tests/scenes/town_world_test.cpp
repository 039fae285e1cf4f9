/*
 * Checks the town's scenery from its data file to the physics world. Some tests read the built
 * town or the loaded definitions, one rolls a ball at a small hand-made world, and the table at
 * the end damages a copy of the shipped JSON and expects the loader to name the faulty piece. The
 * town definition has to load first, because the loaders of the world and of the graphs take it as
 * an argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/physics/physics_fixture.h"
#include "platform/text_format.h"
#include "scenes/town_fixture.h"
#include "scenes/town_graphs_data.h"
#include "scenes/town_world.h"
#include "scenes/town_world_data.h"
#include "source_assets.h"

namespace dealership {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(TownWorld, ShippedTownStandsEveryKindAndOnlySolidKindsCollide) {
  testing::Town town;
  const GameObject* holder = town.world.find_by_name("TownWorld");
  ASSERT_NE(holder, nullptr);
  // The kind of a piece, from its object name (word + "_" + number).
  const auto kind_of = [](const std::string& name) -> const WorldPieceKindDef* {
    for (const WorldPieceKindDef& k : world_piece_kinds()) {
      // The underscore keeps a kind whose word begins another kind's word from claiming that
      // kind's pieces.
      if (name.starts_with(std::string(k.object_word) + "_")) return &k;
    }
    return nullptr;
  };
  int solid = 0;
  for (ObjectId id : holder->children()) {
    const GameObject& piece = town.world.get(id);
    const WorldPieceKindDef* kind = kind_of(piece.name);
    ASSERT_NE(kind, nullptr) << piece.name;
    const bool has_box = piece.get_component<BoxCollider>() != nullptr;
    EXPECT_EQ(has_box, kind->solid) << piece.name;
    EXPECT_EQ(piece.get_component<RigidBody>(), nullptr) << piece.name << ": static, no body";
    solid += has_box;
  }
  // Without a minimum count the loop above would pass on an empty holder, or on a town whose solid
  // kinds all lost their colliders.
  EXPECT_GT(solid, 20);
  // The first loop sees only the pieces that exist, so a kind that was never placed shows up here.
  // Every kind numbers its own pieces from 0.
  for (const WorldPieceKindDef& k : world_piece_kinds()) {
    EXPECT_NE(town.world.find_by_name(std::string(k.object_word) + "_0"), nullptr) << k.json_name;
  }
  EXPECT_NE(town.world.find_by_name("OfficeBuilding_1"), nullptr);
}

// Whatever is solid (buildings, trunks, lamp posts) keeps clear of the roads' driving
// lines, which the tow truck and the small map's routes follow: a car's half width and
// a margin from every point along every edge of the road graph.
TEST(TownWorld, SolidPiecesKeepClearOfTheRoadGraph) {
  constexpr float kClear = 1.5f;   // metres beyond a collider's footprint
  const auto town = load_town(kAssets / "town.json");
  ASSERT_TRUE(town.value) << town.error;
  const auto world = load_town_world(kAssets / "town_world.json", *town.value);
  const auto graphs = load_town_graphs(kAssets / "town_graphs.json", *town.value);
  ASSERT_TRUE(world.value && graphs.value) << world.error << graphs.error;
  const WaypointGraphDef& roads = graphs.value->roadGraph.graph;
  for (const WorldPieceDef& piece : world.value->pieces) {
    const WorldPieceKindDef& kind = world_piece_kind(piece.kind);
    if (!kind.solid) continue;
    // The collider is given as fractions of the piece's size. Half its extent plus the margin is
    // the distance tested below: a footprint 4 m wide gives 2 + 1.5 = 3.5 m to each side of the
    // centre.
    const Vec3 centre = kind.collider_center * piece.size, half = kind.collider_size * piece.size * 0.5f + kClear;
    for (const WaypointEdge& edge : roads.edges) {
      const auto a = static_cast<std::size_t>(edge.from), b = static_cast<std::size_t>(edge.to);
      const Vec3 from = roads.nodes[a], to = roads.nodes[b];
      bool on_road = false;
      // Samples lie about 0.25 m apart: a 40 m edge advances t by 0.25 / 40 = 0.00625. The lower
      // bound of 1 avoids a division by zero on an edge without length. The first hit ends the
      // walk, so an edge is reported once per piece.
      for (float t = 0; t <= 1.0f && !on_road; t += 0.25f / std::max(glm::length(to - from), 1.0f)) {
        // Moving the point into the piece's own frame lets a turned piece be tested as a plain
        // rectangle. The result is two-dimensional: its y is the depth and is compared with the
        // collider's z.
        const Vec2 local = footprint_local(piece.position, piece.yaw, from + (to - from) * t);
        on_road = std::abs(local.x - centre.x) < half.x && std::abs(local.y - centre.z) < half.z;
      }
      EXPECT_FALSE(on_road) << kind.json_name << " at " << format_point(piece.position) << " on the road from "
                            << graphs.value->roadGraph.ids[a] << " to " << graphs.value->roadGraph.ids[b];
    }
  }
}

// A ball rolled at a building stops at its wall instead of passing through.
TEST(TownWorld, BuildingsStopWhatRunsIntoThem) {
  World world(WorldConfig{.echo_log = false});
  testing::make_ground(world);
  TownWorldDef def;
  def.pieces.push_back({WorldPieceKind::building, {10, 0, 0}, {4, 6, 8}, 0});
  // The road spans x = -20 to 20, so the ball starts over it and stays over it up to the wall. A
  // collider on the road would show in the lower bound below.
  def.pieces.push_back({WorldPieceKind::road, {0, 0, 0}, {40, 0.04f, 8}, 0});
  build_town_world(world, {}, def);
  GameObject& ball = testing::make_ball(world, {0, 0.5f, 0});
  world.tick();
  // At this speed two seconds would cover 24 units without friction, well past the building's far
  // face at x = 12, so stopping short of 8 has to be the wall's doing.
  ball.get_component<RigidBody>()->set_velocity({12, 0, 0});
  testing::run_seconds(world, 2.0);
  EXPECT_LT(ball.position().x, 8.0f - 0.4f) << "the wall face is at x = 8";
  EXPECT_GT(ball.position().x, 2.0f) << "the flat road did not stop it";
}

// One way to damage the shipped file, with the whole error message expected for it. The what field
// also names the test and its temporary directory, so it must be unique and hold only letters,
// digits and underscores.
struct BrokenWorld {
  const char* what;
  std::function<void(json&)> mutate;
  const char* error;
  // GoogleTest finds this by its name and prints the case's label instead of its raw bytes.
  friend void PrintTo(const BrokenWorld& c, std::ostream* os) { *os << c.what; }
};

class BrokenTownWorld : public ::testing::TestWithParam<BrokenWorld> {};

TEST_P(BrokenTownWorld, NamesTheExactPiece) {
  const BrokenWorld& c = GetParam();
  auto town = load_town(kAssets / "town.json");
  ASSERT_TRUE(town.value) << town.error;
  json doc = json::parse(std::ifstream(kAssets / "town_world.json"));
  c.mutate(doc);
  // A directory for each case keeps tests running in parallel from overwriting each other's file,
  // while the file name stays the one the error message quotes.
  const fs::path file = fs::temp_directory_path() / ("dealership_world_" + std::string(c.what)) / "town_world.json";
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(file) << doc.dump();
  const auto loaded = load_town_world(file, *town.value);
  EXPECT_FALSE(loaded.value);
  // "pieces[last]" stands for the index of a piece the case appended.
  std::string error = c.error;
  // The index depends on how many pieces ship, so it is worked out after the change: with 40
  // pieces including the appended one, "[last]" becomes "[39]".
  if (const auto at = error.find("[last]"); at != std::string::npos) {
    error.replace(at, 6, "[" + std::to_string(doc["pieces"].size() - 1) + "]");
  }
  EXPECT_EQ(loaded.error, error);
  fs::remove_all(file.parent_path());
}

// Fills in all four keys, so an appended piece can fail only for its values and not for a missing
// field.
json piece(const char* kind, std::vector<float> at, std::vector<float> size, float yaw = 0) {
  return {{"kind", kind}, {"position", at}, {"size", size}, {"yaw", yaw}};
}

// The edits by index need at least four shipped pieces. In turned_wall the wall's centre is 6 m
// from the exit point along z: its half depth of 0.5 m falls short, but turned by 90 degrees its
// half length of 7 m reaches the point. The last lambda turns each label into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTownWorld,
    ::testing::Values(
        BrokenWorld{"no_pieces", [](json& d) { d["pieces"] = json::array(); },
                    "assets/town_world.json: pieces: needs at least 1 entries"},
        BrokenWorld{"bad_kind", [](json& d) { d["pieces"][3]["kind"] = "tower"; },
                    "assets/town_world.json: pieces[3].kind: unknown kind 'tower' (one of road, sidewalk, parking, "
                    "building, office, shopWall, shopRoof, tree, lamp, bench, litterBin, fence, hedge, officeSign, signPost, "
                    "awning, auctionHall, roadMarking, storefront, rollerDoor, workshopSign, auctionSign)"},
        BrokenWorld{"flat_size", [](json& d) { d["pieces"][2]["size"] = {10, 0, 4}; },
                    "assets/town_world.json: pieces[2].size: every extent must be above 0"},
        BrokenWorld{"no_yaw", [](json& d) { d["pieces"][1].erase("yaw"); },
                    "assets/town_world.json: pieces[1].yaw: missing"},
        // A wall on the first office's middle slot: cars would be placed inside it.
        BrokenWorld{"wall_on_slot", [](json& d) { d["pieces"].push_back(piece("building", {1, 0, 1}, {4, 4, 4})); },
                    "assets/town_world.json: pieces[last]: a solid building stands on town.json offices[0].slots[1].pose "
                    "(0, 0, 0)"},
        // Only turned 90 degrees does this wall in front of the exit point reach it.
        BrokenWorld{"turned_wall",
                    [](json& d) { d["pieces"].push_back(piece("shopWall", {-40, 0, -6}, {14, 3, 1}, 90)); },
                    "assets/town_world.json: pieces[last]: a solid shopWall stands on town.json garageExitPoint "
                    "(-40, 0, -12)"},
        // Roads lie flat: a road over a slot is fine, so this one breaks on its size only.
        BrokenWorld{"road_on_slot", [](json& d) { d["pieces"].push_back(piece("road", {0, 0, 0}, {10, -1, 10})); },
                    "assets/town_world.json: pieces[last].size: every extent must be above 0"}),
    [](const ::testing::TestParamInfo<BrokenWorld>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace dealership

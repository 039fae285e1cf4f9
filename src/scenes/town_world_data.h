// What assets/town_world.json holds: the town's visible, solid world (roads,
// sidewalks, parking, buildings, the two office buildings, the repair shop's walls
// and roof, trees, lamps) and its dressing (benches, litter bins, fences, hedges,
// signs on posts, the offices', the workshop's and the auction hall's signs, awnings,
// the auction hall, the roads' dashed centre lines, the street storeys laid over a
// building's front, the workshop's roller door) as a list of pieces, and its loader.
//
// Offers: WorldPieceKind and the table of kinds (object name word, collider box in
// the piece's unit space), TownWorldDef, load_town_world (path-exact errors like the
// other loaders; also refuses a solid piece standing on a point of town.json, so a
// car's slot, spawn or buy point is never inside a wall).
// Does not offer: building objects (scenes/town_world.h).
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "scenes/town_data.h"

namespace dealership {

enum class WorldPieceKind {
  road, sidewalk, parking, building, office, shopWall, shopRoof, tree, lamp,
  bench, litterBin, fence, hedge, officeSign, signPost, awning, auctionHall, roadMarking, storefront, rollerDoor,
  workshopSign, auctionSign,
};

struct WorldPieceKindDef {
  WorldPieceKind kind;
  std::string_view json_name;     // "kind" value in the file
  std::string_view object_word;   // object names are word + "_" + number
  bool solid = false;             // gets a static box collider
  Vec3 collider_center{};         // in unit space: multiplied by the piece's size
  Vec3 collider_size{1, 1, 1};
};

// Every kind, in the file's spelling.
std::span<const WorldPieceKindDef> world_piece_kinds();
const WorldPieceKindDef& world_piece_kind(WorldPieceKind kind);

struct WorldPieceDef {
  WorldPieceKind kind = WorldPieceKind::building;
  Vec3 position{};          // metres: centre of the footprint, at its foot
  Vec3 size{1, 1, 1};       // metres: full extents before the yaw
  float yaw = 0.0f;         // degrees about +Y
};

struct TownWorldDef {
  std::vector<WorldPieceDef> pieces;
};

// Reads the pieces and checks them against the points of `town`.
Loaded<TownWorldDef> load_town_world(const std::filesystem::path& file, const TownDef& town);

}  // namespace dealership

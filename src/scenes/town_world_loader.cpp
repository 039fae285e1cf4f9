// assets/town_world.json -> TownWorldDef, checked against the points of town.json.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/text_format.h"
#include "scenes/json_fields.h"
#include "scenes/town_world_data.h"

namespace dealership {
namespace {

constexpr std::array kKinds{
    WorldPieceKindDef{WorldPieceKind::road, "road", "Road", false},
    WorldPieceKindDef{WorldPieceKind::sidewalk, "sidewalk", "Sidewalk", false},
    WorldPieceKindDef{WorldPieceKind::parking, "parking", "Parking", false},
    WorldPieceKindDef{WorldPieceKind::building, "building", "Building", true, {0, 0.5f, 0}},
    WorldPieceKindDef{WorldPieceKind::office, "office", "OfficeBuilding", true, {0, 0.5f, 0}},
    WorldPieceKindDef{WorldPieceKind::shopWall, "shopWall", "RepairShopWall", true, {0, 0.5f, 0}},
    WorldPieceKindDef{WorldPieceKind::shopRoof, "shopRoof", "RepairShopRoof", false},
    // Trees and lamps: the size scales a 1 m model; only the trunk or pole is solid.
    WorldPieceKindDef{WorldPieceKind::tree, "tree", "Tree", true, {0, 1, 0}, {0.4f, 2, 0.4f}},
    WorldPieceKindDef{WorldPieceKind::lamp, "lamp", "Lamp", true, {0, 2, 0}, {0.25f, 4, 0.25f}},
    // Dressing, sized by its full extents. Only what nobody may walk through is solid:
    // the rest stays out of the physics world, so it can never block a walk or a drive.
    WorldPieceKindDef{WorldPieceKind::bench, "bench", "Bench", false},               // seat faces +z
    WorldPieceKindDef{WorldPieceKind::litterBin, "litterBin", "LitterBin", false},
    WorldPieceKindDef{WorldPieceKind::fence, "fence", "StreetFence", false},         // runs along x
    WorldPieceKindDef{WorldPieceKind::hedge, "hedge", "Hedge", false},
    WorldPieceKindDef{WorldPieceKind::officeSign, "officeSign", "OfficeSign", false},
    WorldPieceKindDef{WorldPieceKind::signPost, "signPost", "SignPost", false},      // panel on posts
    WorldPieceKindDef{WorldPieceKind::awning, "awning", "Awning", false},            // dips towards +z
    WorldPieceKindDef{WorldPieceKind::auctionHall, "auctionHall", "AuctionHall", true, {0, 0.5f, 0}},
    // Laid by scripts/art/lay_road_markings.py: a dash of a road's centre line.
    WorldPieceKindDef{WorldPieceKind::roadMarking, "roadMarking", "RoadMarking", false},
    // A building's two street storeys (door, shop window) over its front, face +z: the
    // building's own collider is the solid part.
    WorldPieceKindDef{WorldPieceKind::storefront, "storefront", "Storefront", false},
    // Rolled up over a doorway cars drive through, face +z.
    WorldPieceKindDef{WorldPieceKind::rollerDoor, "rollerDoor", "RollerDoor", false},
    // Panels that name the place (the window letters them), face +z.
    WorldPieceKindDef{WorldPieceKind::workshopSign, "workshopSign", "WorkshopSign", false},
    WorldPieceKindDef{WorldPieceKind::auctionSign, "auctionSign", "AuctionSign", false},
};

// world_piece_kind() indexes the table by the enum.
constexpr bool town_world_kinds_in_order() {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(town_world_kinds_in_order(), "kKinds lists the kinds in the order of WorldPieceKind");

std::string kind_list() {
  std::string out;
  for (const auto& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.json_name);
  return out;
}

// Whether the piece's collider footprint (seen from above) holds the point.
bool covers(const WorldPieceDef& piece, Vec3 point) {
  const WorldPieceKindDef& k = world_piece_kind(piece.kind);
  const Vec2 local = footprint_local(piece.position, piece.yaw, point);
  const Vec3 centre = k.collider_center * piece.size, half = k.collider_size * piece.size * 0.5f;
  return std::abs(local.x - centre.x) < half.x && std::abs(local.y - centre.z) < half.z;
}

}  // namespace

std::span<const WorldPieceKindDef> world_piece_kinds() { return kKinds; }

const WorldPieceKindDef& world_piece_kind(WorldPieceKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

Loaded<TownWorldDef> load_town_world(const std::filesystem::path& file, const TownDef& town) {
  JsonFields f("assets/" + file.filename().string());
  const JsonDocument doc = parse_json_file(file.string(), f);
  TownWorldDef world;
  const Json* pieces = f.ok() ? f.array(doc, "", "pieces", 1) : nullptr;
  const std::vector<TownPoint> points = town_points(town);
  for (std::size_t i = 0; pieces && i < pieces->Size() && f.ok(); ++i) {
    const Json& j = (*pieces)[i];
    const std::string at = JsonFields::index("pieces", i);
    WorldPieceDef piece;
    std::string kind;
    f.read(j, at, "kind", kind);
    const auto* found = std::ranges::find(kKinds, kind, &WorldPieceKindDef::json_name);
    if (f.ok() && found == kKinds.end()) {
      f.fail(JsonFields::join(at, "kind"), "unknown kind '" + kind + "' (one of " + kind_list() + ")");
    }
    if (!f.ok()) break;
    piece.kind = found->kind;
    f.read(j, at, "position", piece.position);
    f.read(j, at, "size", piece.size);
    f.read(j, at, "yaw", piece.yaw);
    if (f.ok() && !(piece.size.x > 0 && piece.size.y > 0 && piece.size.z > 0)) {
      f.fail(JsonFields::join(at, "size"), "every extent must be above 0");
    }
    for (const TownPoint& p : points) {
      if (!f.ok() || !found->solid || !covers(piece, p.at)) continue;
      f.fail(at, "a solid " + kind + " stands on town.json " + p.where + " " + format_point(p.at));
    }
    world.pieces.push_back(piece);
  }
  if (!f.ok()) return {std::nullopt, f.error()};
  return {std::move(world), {}};
}

}  // namespace dealership

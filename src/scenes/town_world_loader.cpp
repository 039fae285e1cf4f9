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
};

std::string kind_list() {
  std::string out;
  for (const auto& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.json_name);
  return out;
}

struct NamedPoint {
  std::string where;   // "offices[0].slots[1].pose"
  Vec3 at;
};

std::vector<NamedPoint> town_points(const TownDef& town) {
  std::vector<NamedPoint> out;
  for (std::size_t o = 0; o < town.offices.size(); ++o) {
    const std::string at = JsonFields::index("offices", o);
    out.push_back({at + ".entrance", town.offices[o].entrance.position});
    for (std::size_t s = 0; s < town.offices[o].slots.size(); ++s) {
      out.push_back({JsonFields::index(at + ".slots", s) + ".pose", town.offices[o].slots[s].pose.position});
    }
  }
  for (std::size_t i = 0; i < town.cars.size(); ++i) {
    const std::string at = JsonFields::index("cars", i);
    out.push_back({at + ".firstSpawn", town.cars[i].firstSpawn.position});
    out.push_back({at + ".buyPoint", town.cars[i].buyPoint.position});
  }
  const std::pair<const char*, const PoseDef*> areas[] = {
      {"repairShop", &town.repairShop.pose}, {"outRepairArea", &town.outRepairArea.pose},
      {"garageExitPoint", &town.garageExitPoint.pose}, {"auctionStart", &town.auctionStart.pose}};
  for (auto [name, pose] : areas) out.push_back({name, pose->position});
  return out;
}

// Whether the piece's collider footprint (seen from above) holds the point.
bool covers(const WorldPieceDef& piece, Vec3 point) {
  const WorldPieceKindDef& k = world_piece_kind(piece.kind);
  const float yaw = glm::radians(piece.yaw);
  const Vec3 d = point - piece.position;
  // Into the piece's frame: undo the turn about +Y.
  const float lx = d.x * std::cos(yaw) - d.z * std::sin(yaw);
  const float lz = d.x * std::sin(yaw) + d.z * std::cos(yaw);
  const Vec3 centre = k.collider_center * piece.size, half = k.collider_size * piece.size * 0.5f;
  return std::abs(lx - centre.x) < half.x && std::abs(lz - centre.z) < half.z;
}

std::string show(Vec3 p) {
  return "(" + format_number(p.x) + ", " + format_number(p.y) + ", " + format_number(p.z) + ")";
}

}  // namespace

std::span<const WorldPieceKindDef> world_piece_kinds() { return kKinds; }

const WorldPieceKindDef& world_piece_kind(WorldPieceKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

Loaded<TownWorldDef> load_town_world(const std::filesystem::path& file, const TownDef& town) {
  JsonFields f("assets/" + file.filename().string());
  const Json doc = parse_json_file(file.string(), f);
  TownWorldDef world;
  const Json* pieces = f.ok() ? f.array(doc, "", "pieces", 1) : nullptr;
  const std::vector<NamedPoint> points = town_points(town);
  for (std::size_t i = 0; pieces && i < pieces->size() && f.ok(); ++i) {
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
    for (const NamedPoint& p : points) {
      if (!f.ok() || !found->solid || !covers(piece, p.at)) continue;
      f.fail(at, "a solid " + kind + " stands on town.json " + p.where + " " + show(p.at));
    }
    world.pieces.push_back(piece);
  }
  if (!f.ok()) return {std::nullopt, f.error()};
  return {std::move(world), {}};
}

}  // namespace dealership

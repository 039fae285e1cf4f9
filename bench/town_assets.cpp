// New cars copy the catalogue entry and placement of a town car under a new name (so
// every store key stays unique) and park without a seller on free ground inside the
// town's edge, clear of every piece, area and point of the town. New static pieces
// copy the town's own pieces in turn onto a 1 km grid around it, far from anything.
#include "town_assets.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dealership::bench {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json read(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

void write(const fs::path& file, const Json& doc) {
  std::ofstream out(file);
  out << doc.dump(1);
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A footprint on the ground: x and z extents.
struct Rect {
  float x0, x1, z0, z1;
  bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
};

Rect around(float x, float z, float size_x, float size_z) {
  return {x - size_x / 2, x + size_x / 2, z - size_z / 2, z + size_z / 2};
}
Rect around(const Json& position, float size_x, float size_z) {
  return around(position[0].get<float>(), position[2].get<float>(), size_x, size_z);
}

// One parked car's ground: its reach volume (4 x 6.5 m) and a margin, facing along z.
constexpr float kSpotX = 5.0f, kSpotZ = 8.0f;   // metres
constexpr float kEdgeMargin = 4.0f;             // metres inside the fence
constexpr float kPieceGrid = 1000.0f;           // metres between new static pieces

// A box's ground; a turned one's, the whole circle it could turn in.
Rect footprint(const Json& position, const Json& size, float yaw) {
  const float sx = size[0], sz = size[2];
  if (yaw == 0.0f) return around(position, sx, sz);
  const float reach = std::hypot(sx, sz);
  return around(position, reach, reach);
}

std::vector<Rect> taken_ground(const Json& town, const Json& world, const Json& driving) {
  std::vector<Rect> out;
  for (const Json& piece : world["pieces"]) {
    out.push_back(footprint(piece["position"], piece["size"], piece.value("yaw", 0.0f)));
  }
  for (const char* name : {"repairShop", "outRepairArea", "garageExitPoint", "auctionStart"}) {
    const Json& area = town[name];
    out.push_back(footprint(area["position"], area["size"], area["yaw"]));
  }
  for (const Json& wall : driving["walls"]) {
    out.push_back(footprint(wall["pose"]["position"], wall["size"], wall["pose"]["yaw"]));
  }
  const auto point = [&](const Json& pose) { out.push_back(around(pose["position"], kSpotZ, kSpotZ)); };
  for (const Json& car : town["cars"]) {
    point(car["firstSpawn"]);
    point(car["buyPoint"]);
  }
  for (const Json& office : town["offices"]) {
    point(office["entrance"]);
    for (const Json& slot : office["slots"]) point(slot["pose"]);
  }
  for (const Json& stop : town["characterTelePortPoint"]) point(stop);
  point(driving["character"]);
  point(driving["tow"]["truck"]);
  return out;
}

// Free spots inside the edge, column by column from the west.
std::vector<std::pair<float, float>> free_spots(const Json& town, const Json& world, const Json& driving,
                                                std::size_t wanted) {
  const std::vector<Rect> taken = taken_ground(town, world, driving);
  const Json& edge = town["edge"];
  const Rect inside = around(edge["position"], edge["size"][0].get<float>() - 2 * kEdgeMargin,
                             edge["size"][2].get<float>() - 2 * kEdgeMargin);
  std::vector<std::pair<float, float>> out;
  for (float x = inside.x0 + kSpotX / 2; x + kSpotX / 2 <= inside.x1 && out.size() < wanted; x += kSpotX) {
    for (float z = inside.z0 + kSpotZ / 2; z + kSpotZ / 2 <= inside.z1 && out.size() < wanted; z += kSpotZ) {
      const Rect spot = around(x, z, kSpotX, kSpotZ);
      if (std::none_of(taken.begin(), taken.end(), [&](const Rect& r) { return r.overlaps(spot); })) {
        out.emplace_back(x, z);
      }
    }
  }
  return out;
}

// Every string that starts with the template car's name gets the new name instead.
void rename_keys(Json& entry, const std::string& from, const std::string& to) {
  for (Json& value : entry) {
    if (!value.is_string()) continue;
    const std::string text = value;
    if (text.starts_with(from)) value = to + text.substr(from.size());
  }
}

void add_cars(const fs::path& dir, std::size_t total) {
  Json catalogue = read(dir / "cars.json"), town = read(dir / "town.json");
  const Json world = read(dir / "town_world.json"), driving = read(dir / "driving.json");
  Json& list = catalogue["totallCarList"];
  Json& placed = town["cars"];
  const std::size_t own = placed.size();
  if (total <= own) return;
  const auto spots = free_spots(town, world, driving, total - own);
  if (spots.size() < total - own) {
    throw std::runtime_error("the town has room for " + std::to_string(own + spots.size()) + " parked cars");
  }
  for (std::size_t i = own; i < total; ++i) {
    const std::string from = placed[i % own]["name"], to = "ParkedCar" + std::to_string(i);
    Json entry = list[i % own];
    rename_keys(entry, from, to);
    entry["carNameAmount"] = i;
    entry["carName"] = entry["carName"].get<std::string>() + " " + std::to_string(i);
    Json car = placed[i % own];
    rename_keys(car, from, to);
    car["hasSeller"] = false;
    car["auctionCar"] = 0;
    const auto [x, z] = spots[i - own];
    const Json pose = {{"position", {x, 0.0f, z}}, {"yaw", 180.0f}};
    car["firstSpawn"] = pose;
    car["buyPoint"] = pose;
    list.push_back(std::move(entry));
    placed.push_back(std::move(car));
  }
  write(dir / "cars.json", catalogue);
  write(dir / "town.json", town);
}

void add_pieces(const fs::path& dir, std::size_t total) {
  Json world = read(dir / "town_world.json");
  Json& pieces = world["pieces"];
  const std::size_t own = pieces.size();
  if (total <= own) return;
  const std::size_t extra = total - own;
  const auto side = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(extra))));
  // Half a grid step off the town's origin, so no new piece stands within 500 m of it.
  const auto grid = [&](long n) { return static_cast<float>(n - side / 2) * kPieceGrid + kPieceGrid / 2; };
  for (std::size_t k = 0; k < extra; ++k) {
    Json piece = pieces[k % own];
    const long n = static_cast<long>(k);
    piece["position"] = {grid(n % side), piece["position"][1].get<float>(), grid(n / side)};
    pieces.push_back(std::move(piece));
  }
  write(dir / "town_world.json", world);
}

}  // namespace

fs::path grown_assets(const fs::path& dir, TownSize size) {
  const fs::path assets = dir / "assets";
  fs::copy(DEALERSHIP_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  add_cars(assets, size.cars);
  add_pieces(assets, size.pieces);
  return assets;
}

}  // namespace dealership::bench

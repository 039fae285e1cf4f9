// assets/driving.json -> DrivingDef.
#include "core/money.h"
#include "scenes/driving_data.h"
#include "scenes/json_fields.h"
#include "scenes/pose_reader.h"

namespace dealership {
namespace {

// Reads a list of [x, y, z] entries into `out` and stops at the first bad one. `out` is sized
// before the entries are checked, so after a failure it holds unread points and the caller must
// look at f.ok() before using it.
void read_points(JsonFields& f, const Json& obj, const std::string& path, std::string_view key,
                 std::vector<Vec3>& out, std::size_t min_entries) {
  const Json* list = f.array(obj, path, key, min_entries);
  if (!list) return;
  const std::string at = JsonFields::join(path, key);
  out.resize(list->Size());
  for (std::size_t i = 0; i < list->Size(); ++i) {
    const Json& p = (*list)[i];
    // The shape is checked before f.point reads the numbers, so a short or non-numeric entry is
    // reported by its index.
    if (!p.IsArray() || p.Size() != 3 || !p[0].IsNumber() || !p[1].IsNumber() || !p[2].IsNumber()) {
      f.fail(JsonFields::index(at, i), "needs three numbers [x, y, z]");
      return;
    }
    if (!f.point(p, JsonFields::index(at, i), out[i])) return;
  }
}

}  // namespace

Loaded<DrivingDef> load_driving(const std::filesystem::path& file) {
  JsonFields f("assets/driving.json");
  const JsonDocument doc = parse_json_file(file.string(), f);
  // Without a parsed document there is nothing to read, so the parser's error is returned at once.
  if (!f.ok()) return {std::nullopt, f.error()};
  DrivingDef d;
  if (const Json* road = f.object(doc, "", "road")) {
    f.read(*road, "road", "center", d.roadCenter);
    f.read(*road, "road", "size", d.roadSize);
  }
  if (const Json* main = f.object(doc, "", "mainRoad")) {
    read_pose(f, *main, "mainRoad", "start", d.mainRoadStart);
    // The minimum of 1 keeps the road's end apart from its start.
    f.read_range(*main, "mainRoad", "length", d.mainRoadLength, 1.0f, 10000.0f);
  }
  if (const Json* walls = f.array(doc, "", "walls")) {
    d.walls.resize(walls->Size());
    for (std::size_t i = 0; i < walls->Size(); ++i) {
      const std::string at = JsonFields::index("walls", i);
      f.read((*walls)[i], at, "name", d.walls[i].name);
      read_pose(f, (*walls)[i], at, "pose", d.walls[i].pose);
      f.read((*walls)[i], at, "size", d.walls[i].size);
    }
  }
  // A minimum of 0 accepts an empty waypoint list, while each tow path below needs a start and an
  // end.
  read_points(f, doc, "", "waypoints", d.waypoints, 0);
  read_pose(f, doc, "", "character", d.character);
  if (const Json* tow = f.object(doc, "", "tow")) {
    f.read_range(*tow, "tow", "twoPrice", d.tow.twoPrice, 0, money::kMaxPrice);
    f.read_range(*tow, "tow", "truckMoveSpeed", d.tow.truckMoveSpeed, 0.0f, 100.0f);
    f.read_range(*tow, "tow", "tyreMOveSpeed", d.tow.tyreMOveSpeed, 0.0f, 10000.0f);
    f.read_range(*tow, "tow", "moveDuration", d.tow.moveDuration, 0.1f, 600.0f);
    read_pose(f, *tow, "tow", "truck", d.tow.truck);
    read_points(f, *tow, "tow", "splin", d.tow.splin, 2);
    read_points(f, *tow, "tow", "splin1", d.tow.splin1, 2);
  }
  // The sections above are read without checking f in between; this single test keeps a partly
  // filled DrivingDef from being returned.
  if (!f.ok()) return {std::nullopt, f.error()};
  return {std::move(d), {}};
}

}  // namespace dealership

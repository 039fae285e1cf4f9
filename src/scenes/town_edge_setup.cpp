#include "scenes/town_edge_setup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "garage/town_edge.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "scenes/town_data.h"

namespace dealership {
namespace {

constexpr float kFencePanel = 8.0f;       // metres: about the length of one panel between posts
constexpr float kFenceThickness = 0.3f;   // metres

// One panel: a solid box of `length` along its own X, standing on its origin.
void fence_panel(World& w, ObjectId holder, int n, Vec3 at, float yaw, float length, float height) {
  GameObject& o = w.create("Fence_" + std::to_string(n), holder);
  o.set_local_position(at);
  o.set_local_euler_angles({0.0f, yaw, 0.0f});
  o.set_local_scale({length, height, kFenceThickness});
  BoxCollider& box = o.add_component<BoxCollider>();
  box.center = {0.0f, 0.5f, 0.0f};
}

// Panels along both sides of one axis of the footprint, in the holder's space.
void fence_sides(World& w, ObjectId holder, int& n, float along, float across, bool along_x, float height) {
  const int panels = std::max(1, static_cast<int>(std::lround(along / kFencePanel)));
  const float length = along / static_cast<float>(panels);
  for (float side : {-0.5f, 0.5f}) {
    for (int i = 0; i < panels; ++i) {
      const float t = -along * 0.5f + length * (static_cast<float>(i) + 0.5f);
      const Vec3 at = along_x ? Vec3{t, 0.0f, side * across} : Vec3{side * across, 0.0f, t};
      fence_panel(w, holder, n++, at, along_x ? 0.0f : 90.0f, length, height);
    }
  }
}

}  // namespace

void build_town_edge(World& world, ObjectId root, GameManager& gm, const TownDef& town) {
  GameObject& edge = world.create("TownEdge", root);
  edge.set_position(town.edge.pose.position);
  edge.set_euler_angles({0.0f, town.edge.pose.yaw, 0.0f});
  int n = 0;
  fence_sides(world, edge.id(), n, town.edge.size.x, town.edge.size.z, true, town.edge.size.y);
  fence_sides(world, edge.id(), n, town.edge.size.z, town.edge.size.x, false, town.edge.size.y);

  TownEdge& keeper = gm.object().add_component<TownEdge>();
  keeper.edge = edge.id();
  keeper.size = {town.edge.size.x, town.edge.size.z};
  // Below the top of the fall-off area a walker has left the town.
  keeper.floor = town.ground.pose.position.y + town.ground.size.y;
  GameObject& stops = world.create("BusStops", root);
  for (std::size_t i = 0; i < town.characterTelePortPoint.size(); ++i) {
    const PoseDef& pose = town.characterTelePortPoint[i];
    GameObject& stop = world.create("BusStop" + std::to_string(i), stops.id());
    stop.set_position(pose.position);
    stop.set_euler_angles({0.0f, pose.yaw, 0.0f});
    keeper.characterTelePortPoint.push_back(stop.id());
  }
}

}  // namespace dealership

// Roads and routes of the minimap package (see minimap.h for the package as a whole).
//
// Offers: RoadNetwork, the World's road waypoint graph (from the town data) with its
// waypoints and shortest routes between two points; MapRoute, the route object: start
// and destination point objects, start/stop calculating (while calculating the route
// is re-planned when either point has moved replan_distance), the route as points.
// Does not offer: traffic, lanes, turn costs.
#pragma once

#include <vector>

#include "platform/nav/waypoint_graph.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace dealership {

struct RouteWaypoint {
  int node = 0;          // index in the road graph
  Vec3 position{};       // world, metres
};

class RoadNetwork : public Subsystem {
 public:
  explicit RoadNetwork(World& world) : world_(world) {}
  // Replaces the road graph; its data errors go to the log.
  void set_roads(WaypointGraphDef def);
  const WaypointGraph& roads() const { return roads_; }
  // Every road waypoint, in graph order.
  std::vector<RouteWaypoint> waypoints() const;
  // from, the shortest road path between the nodes nearest to from and to, then to;
  // empty when the roads do not connect them.
  std::vector<Vec3> route(Vec3 from, Vec3 to) const;

 private:
  World& world_;
  WaypointGraph roads_;
};

class MapRoute final : public Component {
  DEALERSHIP_COMPONENT(MapRoute)
 public:
  ObjectId start_point;            // the object that travels (the car or the character)
  ObjectId destination_point;
  float replan_distance = 5.0f;    // metres a point moves before the route is planned again

  void start_calculating();        // plans now and keeps the route up to date
  void stop_calculating();         // stops and forgets the route
  bool is_calculating() const { return calculating_; }
  // The route, start first; empty when not calculating or unreachable.
  const std::vector<Vec3>& points() const { return points_; }
  bool unreachable() const { return calculating_ && points_.empty(); }
  float length() const;            // metres along points()

  static void describe(Describe<MapRoute>& d);

 protected:
  void update() override;

 private:
  void plan();
  bool calculating_ = false;
  std::vector<Vec3> points_;
  Vec3 planned_from_{}, planned_to_{};
};

}  // namespace dealership

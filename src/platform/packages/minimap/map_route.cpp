/*
 * Plans a route over the road graph and keeps it current while its two ends move. MapRoute looks
 * up both point objects on each update and compares them with the positions the last plan used.
 * Only when one has moved far enough does it ask RoadNetwork for a new point list, which joins the
 * exact end positions to the path between their nearest nodes.
 */
#include "platform/packages/minimap/map_route.h"

#include "platform/scene/object.h"
#include "platform/services/log.h"

namespace dealership {

void RoadNetwork::set_roads(WaypointGraphDef def) {
  roads_ = WaypointGraph(std::move(def));
  for (const std::string& e : roads_.errors()) world_.log().error("road graph: " + e);
}

std::vector<RouteWaypoint> RoadNetwork::waypoints() const {
  std::vector<RouteWaypoint> out;
  out.reserve(roads_.node_count());
  for (std::size_t i = 0; i < roads_.node_count(); ++i) out.push_back({static_cast<int>(i), roads_.nodes()[i]});
  return out;
}

std::vector<Vec3> RoadNetwork::route(Vec3 from, Vec3 to) const {
  const auto path = roads_.shortest_path(roads_.nearest_node(from), roads_.nearest_node(to));
  // A route that is found holds at least from and to, so an empty list can only mean that there is
  // no path.
  if (!path) return {};
  std::vector<Vec3> points{from};
  for (int node : path->nodes) points.push_back(roads_.nodes()[node]);
  points.push_back(to);
  return points;
}

void MapRoute::start_calculating() {
  calculating_ = true;
  plan();
}

void MapRoute::stop_calculating() {
  calculating_ = false;
  points_.clear();
}

float MapRoute::length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < points_.size(); ++i) total += glm::distance(points_[i - 1], points_[i]);
  return total;
}

void MapRoute::plan() {
  const GameObject* from = world().find(start_point);
  const GameObject* to = world().find(destination_point);
  points_.clear();
  if (!from || !to) return;   // a point was never set or is gone: no route to draw
  // Recorded before the search, so a failed plan is not repeated, nor its warning logged again,
  // until an end has moved replan_distance.
  planned_from_ = from->position();
  planned_to_ = to->position();
  points_ = world().system<RoadNetwork>().route(planned_from_, planned_to_);
  if (points_.empty()) world().log().warning("MapRoute: the roads do not reach " + to->name);
}

void MapRoute::update() {
  if (!calculating_) return;
  const GameObject* from = world().find(start_point);
  const GameObject* to = world().find(destination_point);
  if (!from || !to) {
    points_.clear();
    return;
  }
  // Distance is measured from the last plan, not the last update, so slow movement adds up: at 2 m
  // per update and a replan_distance of 5, the third update replans at 6 m.
  if (glm::distance(from->position(), planned_from_) >= replan_distance ||
      glm::distance(to->position(), planned_to_) >= replan_distance) {
    plan();
  }
}

void MapRoute::describe(Describe<MapRoute>& d) {
  d.ref(MEMBER(start_point))
      .ref(MEMBER(destination_point))
      .computed("calculating", [](const MapRoute& r) { return r.is_calculating(); })
      .computed("length", [](const MapRoute& r) { return r.length(); })
      .op(MEMBER(start_calculating))
      .op(MEMBER(stop_calculating));
}

}  // namespace dealership

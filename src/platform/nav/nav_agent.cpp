/*
 * Moves figures along a shared walk graph. Setting a destination plans a list of corners, and each
 * update spends that frame's walking distance on them, dropping corners as they are reached. The
 * graph's version number ties the two classes together: an agent remembers the version it planned
 * with and plans again in update when it differs.
 */
#include "platform/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"
#include "platform/services/log.h"

namespace dealership {
namespace {

constexpr float kSameDestination = 0.01f;   // metres: a repeated destination keeps the path
constexpr float kArrived = 0.01f;           // metres: closer than this is there

}  // namespace

void Navigation::set_walk_graph(WaypointGraphDef def) {
  graph_ = WaypointGraph(std::move(def));
  for (const std::string& e : graph_.errors()) world_.log().error("walk graph: " + e);
  ++version_;
}

// The comparison is with the destination last planned for, so tiny moves add up until they reach 1
// cm. Repeating an unreachable destination does not search again either, until the graph changes
// or reset_path clears it.
void NavAgent::set_destination(Vec3 destination) {
  // The game sets the destination every frame: re-planning each time would be waste.
  if (wants_destination_ && glm::distance(destination, destination_) < kSameDestination) return;
  destination_ = destination;
  wants_destination_ = true;
  plan();
}

void NavAgent::reset_path() {
  wants_destination_ = false;
  status_ = NavPathStatus::none;
  corners_.clear();
}

float NavAgent::remaining_distance() const {
  if (status_ != NavPathStatus::complete) return std::numeric_limits<float>::infinity();
  float left = 0.0f;
  Vec3 at = object().position();
  for (Vec3 corner : corners_) left += glm::distance(at, corner), at = corner;
  return left;
}

bool NavAgent::has_arrived() const {
  return status_ == NavPathStatus::complete && remaining_distance() <= std::max(stopping_distance, kArrived);
}

void NavAgent::plan() {
  const Navigation& nav = world().system<Navigation>();
  // Recorded before the search can fail, so an unreachable destination logs one warning per plan,
  // not one per update.
  planned_version_ = nav.graph_version();
  corners_.clear();
  const WaypointGraph& graph = nav.walk_graph();
  const Vec3 from = object().position();
  const int start = graph.nearest_node(from);
  const int goal = graph.nearest_node(destination_);
  const auto path = graph.shortest_path(start, goal);
  if (!path) {
    status_ = NavPathStatus::invalid;
    world().log().warning("NavAgent on " + object().name + ": no walkable path to the destination");
    return;
  }
  status_ = NavPathStatus::complete;
  for (int node : path->nodes) corners_.push_back(graph.nodes()[node]);
  corners_.push_back(destination_);
  // A figure already past its first node (or standing on it) walks on from where it is.
  while (corners_.size() > 1 && glm::distance(from, corners_[1]) <= glm::distance(corners_[0], corners_[1]) &&
         glm::distance(from, corners_[0]) < glm::distance(corners_[0], corners_[1])) {
    // With corners at x = 0 and 10, a figure at 3 is 7 from the second, so the first is dropped
    // and it does not walk back; at -2 it is 12 away and the first stays.
    corners_.erase(corners_.begin());
  }
}

void NavAgent::update() {
  if (!wants_destination_) return;
  if (planned_version_ != world().system<Navigation>().graph_version()) plan();
  if (status_ != NavPathStatus::complete) return;
  GameObject& self = object();
  // Never walk past the stopping distance.
  float budget = std::min(speed * static_cast<float>(world().time().delta), remaining_distance() - stopping_distance);
  Vec3 at = self.position();
  Vec3 heading{};
  // A budget of 0.15 m with a corner 0.05 m ahead reaches it and spends the other 0.10 m on the
  // next leg. Within the stopping distance the budget is not positive, so the figure neither moves
  // nor turns.
  while (budget > 0.0f && !corners_.empty()) {
    const Vec3 to = corners_.front() - at;
    const float gap = glm::length(to);
    if (gap > 0.0f) heading = to;
    if (gap > budget) {
      at += to / gap * budget;
      break;
    }
    at = corners_.front();
    budget -= gap;
    // Keeping it lets remaining_distance go on measuring to the destination; an empty list would
    // give 0 wherever the object stood.
    if (corners_.size() == 1) break;   // the destination stays as the last corner
    corners_.erase(corners_.begin());
  }
  self.set_position(at);
  // Height is dropped so the figure stays upright on slopes.
  const Vec3 flat{heading.x, 0.0f, heading.z};
  if (update_rotation && glm::dot(flat, flat) > 1e-6f) {
    const float turn = angular_speed * static_cast<float>(world().time().delta);
    self.set_rotation(rotate_towards(self.rotation(), look_rotation(flat), turn));
  }
}

void NavAgent::describe(Describe<NavAgent>& d) {
  d.field(MEMBER(speed))
      .field(MEMBER(stopping_distance))
      .computed("remaining_distance", [](const NavAgent& a) { return a.remaining_distance(); })
      .computed("has_arrived", [](const NavAgent& a) { return a.has_arrived(); })
      .op(MEMBER(reset_path));
}

}  // namespace dealership

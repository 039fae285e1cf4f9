// Navigation: figures that walk the town's sidewalk graph to a destination.
//
// Sections: the walk graph (Navigation subsystem) · the agent component.
//
// Offers: one walk graph per World (the town data sets it); NavAgent components with
// on/off (the component's enabled flag), a destination, speed, stopping distance,
// turning to face the way they walk, the remaining distance along the path and an
// arrival test. An agent plans with A* from the node nearest to it to the node
// nearest to the destination, then walks the nodes and finally straight to the
// destination itself. It moves its object in update, on game time (time scale 0
// holds it). A destination that cannot be reached is reported (path_status()
// invalid, a warning in the log) and the agent stands still.
// Does not offer: navmeshes, avoidance between agents, physics (agents are moved by
// hand; a kinematic body on the figure follows).
#pragma once

#include <limits>
#include <vector>

#include "platform/nav/waypoint_graph.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace dealership {

class Navigation : public Subsystem {
 public:
  explicit Navigation(World& world) : world_(world) {}
  // Replaces the walk graph; its data errors go to the log. Agents re-plan on their next update.
  void set_walk_graph(WaypointGraphDef def);
  const WaypointGraph& walk_graph() const { return graph_; }
  std::uint64_t graph_version() const { return version_; }

 private:
  World& world_;
  WaypointGraph graph_;
  std::uint64_t version_ = 0;
};

enum class NavPathStatus { none, complete, invalid };

class NavAgent : public Component {
  DEALERSHIP_COMPONENT(NavAgent)
 public:
  float speed = 1.5f;               // metres per second
  float stopping_distance = 0.0f;   // metres short of the destination where it stops
  float angular_speed = 360.0f;     // degrees per second it turns towards its way
  bool update_rotation = true;

  // Plans a path to the destination; the same destination again keeps the current path.
  void set_destination(Vec3 destination);
  Vec3 destination() const { return destination_; }
  void reset_path();                              // stand still, no destination
  bool has_path() const { return status_ == NavPathStatus::complete; }
  NavPathStatus path_status() const { return status_; }
  // Metres left along the path; infinity without a complete path.
  float remaining_distance() const;
  // A complete path whose remaining distance is within the stopping distance.
  bool has_arrived() const;
  // The corners still ahead, the destination last (valid until the next update).
  const std::vector<Vec3>& corners() const { return corners_; }

  static void describe(Describe<NavAgent>& d);

 protected:
  void update() override;

 private:
  void plan();

  Vec3 destination_{};
  bool wants_destination_ = false;
  std::uint64_t planned_version_ = 0;
  NavPathStatus status_ = NavPathStatus::none;
  std::vector<Vec3> corners_;
};

}  // namespace dealership

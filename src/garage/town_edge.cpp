#include "garage/town_edge.h"

#include <cmath>

#include "core/game_manager.h"
#include "garage/driving_flow.h"
#include "garage/v_car_enter_exit.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/text_format.h"

namespace dealership {
namespace {

// Moves a body's object and its body at once, standing still.
void put_at(GameObject& o, Vec3 position, Quat rotation) {
  if (RigidBody* rb = o.get_component<RigidBody>()) {
    rb->teleport(position, rotation);
    rb->stop();
  } else {
    o.set_position(position);
    o.set_rotation(rotation);
  }
}

}  // namespace

bool TownEdge::inside(Vec3 point) const {
  const GameObject* centre = world().find(edge);
  if (!centre) return true;   // a town without an edge has no outside
  const Vec2 local = footprint_local(centre->position(), centre->euler_angles().y, point);
  return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

// After the physics of the frame and every update, so nothing moves the two again
// before the frame is drawn.
void TownEdge::late_update() {
  keep_walker_inside();
  keep_driven_car_inside();
}

void TownEdge::keep_walker_inside() {
  DrivingFlow* driving = GameManager::of(*this).flow<DrivingFlow>();
  GameObject* walker = driving ? world().find(driving->carEnterExit) : nullptr;
  const VCarEnterExit* seat = walker ? walker->get_component<VCarEnterExit>() : nullptr;
  // In a car, or getting in or out, the character goes where the car goes.
  if (!walker || (seat && !seat->idle())) return;
  const Vec3 at = walker->position();
  if (inside(at) && at.y >= floor) return;
  GameObject* stop = nearest_bus_stop(at);
  if (!stop) return;
  put_at(*walker, stop->position(), stop->rotation());
  world().log().info("Back inside the town at bus stop: " + stop->name);
}

void TownEdge::keep_driven_car_inside() {
  GameManager& gm = GameManager::of(*this);
  DrivingFlow* driving = gm.flow<DrivingFlow>();
  if (!driving || driving->drivenCarId < 0 || static_cast<std::size_t>(driving->drivenCarId) >= gm.cars.size()) return;
  const GameObject* car = world().find(gm.cars[static_cast<std::size_t>(driving->drivenCarId)]);
  if (!car || inside(car->position())) return;
  driving->RespawnAtNearestWaypoint();
}

void TownEdge::TelePortCharacter(int stop) {
  DrivingFlow* driving = GameManager::of(*this).flow<DrivingFlow>();
  GameObject* walker = driving ? world().find(driving->carEnterExit) : nullptr;
  const bool known = stop >= 0 && static_cast<std::size_t>(stop) < characterTelePortPoint.size();
  GameObject* to = known ? world().find(characterTelePortPoint[static_cast<std::size_t>(stop)]) : nullptr;
  if (!walker || !to) {
    world().log().warning("No bus stop " + format_number(stop) + " to put the character at");
    return;
  }
  put_at(*walker, to->position(), to->rotation());
}

// The first of the nearest, as recovery picks its waypoint.
GameObject* TownEdge::nearest_bus_stop(Vec3 from) const {
  GameObject* best = nullptr;
  float best_distance = 0.0f;
  for (ObjectId id : characterTelePortPoint) {
    GameObject* p = world().find(id);
    if (!p) continue;
    const float d = glm::distance(p->position(), from);
    if (!best || d < best_distance) best = p, best_distance = d;
  }
  return best;
}

void TownEdge::describe(Describe<TownEdge>& d) {
  d.part_of("GameManager")
      .op(MEMBER(TelePortCharacter))
      .ref(MEMBER(characterTelePortPoint)).ref(MEMBER(edge)).field(MEMBER(floor));
}

}  // namespace dealership

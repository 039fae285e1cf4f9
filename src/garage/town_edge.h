// TownEdge: keeps the walker and the driven car inside the town, a part of GameManager
// (published.h): it sits on the GameManager object and its members are reached as
// GameManager's.
//
// Offers: the bus stops (`characterTelePortPoint`, by index), the town's footprint (a
// box seen from above, centred on `edge` and turned with it) and the floor below which
// a walker has fallen under the town; every frame a walking character found outside
// goes back to the nearest bus stop, and a driven car found outside goes back to the
// nearest road waypoint as recovery puts it (DrivingFlow::RespawnAtNearestWaypoint);
// TelePortCharacter puts the walker at a bus stop by its index (the wake-up after a sleep).
// The fences along the edge keep both in; this is for whatever still gets past them.
// Does not offer: the fall of a car below the town (the "Ground" area ends that drive),
// the bus-stop panel and its trips.
#pragma once

#include <vector>

#include "core/town_moves.h"
#include "platform/scene/object.h"

namespace dealership {

class GameManager;

class TownEdge : public Component, public CharacterTeleport {
  DEALERSHIP_COMPONENT(TownEdge)
 public:
  std::vector<ObjectId> characterTelePortPoint;   // bus stops by index
  ObjectId edge;            // the footprint's centre, turned by its yaw
  Vec2 size{};              // metres: the footprint's full extents along its X and Z
  float floor = -1000.0f;   // metres: a walker below this is under the town

  // Whether `point` lies over the town's footprint (its height does not count).
  bool inside(Vec3 point) const;
  // The walker at bus stop `stop`, standing still; a warning for an unknown stop.
  void TelePortCharacter(int stop) override;

  static void describe(Describe<TownEdge>& d);

 protected:
  void late_update() override;

 private:
  void keep_walker_inside();
  void keep_driven_car_inside();
  GameObject* nearest_bus_stop(Vec3 from) const;
};

}  // namespace dealership

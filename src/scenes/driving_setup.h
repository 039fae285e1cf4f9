// The driving parts of the town: the ground and main road, walls, a real body with
// wheels and a car controller for every car (parked: kinematic, controller off), the
// interaction, slot and start-point volumes, the recovery waypoints, and the enter,
// exit and recovery buttons under "Canvas".
// Does not offer: the town's other objects (scenes/town_scene.h builds them first),
// the walking character (scenes/character_setup.h).
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
class GameManager;
struct DrivingDef;

void build_driving(World& world, ObjectId root, GameManager& gm, const DrivingDef& def);

}  // namespace dealership

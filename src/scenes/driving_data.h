// What assets/driving.json holds: the drivable ground, the main road, walls, the
// recovery waypoints, the character's start and the tow truck's scene values.
//
// Offers: DrivingDef and load_driving ("assets/driving.json: <json path>: <reason>").
// Does not offer: building objects (scenes/driving_setup.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scenes/town_data.h"

namespace dealership {

struct BoxDef {
  std::string name;
  PoseDef pose;
  Vec3 size{1.0f, 1.0f, 1.0f};   // metres, full extents
};

struct TowDef {
  int twoPrice = 0;              // coins: the tow fee
  float truckMoveSpeed = 8.0f;   // metres per second
  float tyreMOveSpeed = 360.0f;  // degrees per second
  float moveDuration = 4.0f;     // seconds the truck drives off
  PoseDef truck;
  std::vector<Vec3> splin, splin1;   // the two tow paths onto the ramp, at least 2 points
};

struct DrivingDef {
  Vec3 roadCenter{}, roadSize{800.0f, 1.0f, 800.0f};   // metres; the ground slab
  PoseDef mainRoadStart;
  float mainRoadLength = 0.0f;   // metres, straight ahead of the start
  std::vector<BoxDef> walls;
  std::vector<Vec3> waypoints;
  PoseDef character;
  TowDef tow;
};

Loaded<DrivingDef> load_driving(const std::filesystem::path& file);

}  // namespace dealership

// The workshop's data, assets/workshop.json: the damage model's numbers and the cars
// whose damage id is not their object name.
//
// Offers: DamageDef, WorkshopDef, load_workshop (path-exact errors like the other
// loaders; every car's damage id unique and every named car a town car),
// damage_id_of (the id a town car's damage keys are formed from) and savevalue_of.
// Does not offer: building the workshop (scenes/workshop_setup.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scenes/town_data.h"

namespace dealership {

// A town car saved under another damage id than its object name.
struct CarDamageIdDef {
  std::string name;    // the town car's object name
  std::string carID;   // its id in "CarHealth_" + id and "CarDamageState_" + id
};

struct DamageDef {
  float collisionCooldown = 0.5f;      // game seconds: one crash's contacts count once
  float damageMultiplier = 2.0f;       // health a damaging hit costs
  float minImpactSpeed = 5.0f;         // m/s: softer contacts do no damage
  float frontThreshold = 1.0f, backThreshold = -1.0f, sideThreshold = 0.7f;   // car-local metres
  int damageLayers = 1;                // mask of the layers whose objects damage a car
  std::vector<CarDamageIdDef> cars;
};

// The repair bay: its lift, its mechanic and the prices and waits of the repairs.
struct RepairShopDef {
  int quickRepairPrice = 1000;         // coins: the quick repair, whatever the damage
  float quickRepairFrom = 12.0f;       // percent of damage from which it is offered
  float smallPanelDelay = 1.0f;        // real seconds before the quick repair's offer shows
  float liftRaise = 1.6f;              // metres the lift carries a car up
  float liftSpeed = 0.8f;              // metres per second
  float carDrop = 0.7135f;             // metres the car is set below the anchor when the work ends
  PoseDef mechanicHome;                // where the mechanic stands idle
  Vec3 mechanicWorkPoint{};            // where he stands to work (targetPoint)
  float mechanicSpeed = 2.0f;          // metres per second
  float workSeconds = 6.7f;            // game seconds of work (animLength)
  float barRate = 0.15f;               // progress bar per second
  float homeYaw = 40.517f;             // degrees he turns to when home again
  AreaDef entrance;                    // the workshop's entrance "RepairShop": a car driven in is parked there
  PoseDef playerPoint;                 // where the player stands after parking there
};

struct WorkshopDef {
  DamageDef damage;
  RepairShopDef repairShop;
};

Loaded<WorkshopDef> load_workshop(const std::filesystem::path& file, const TownDef& town);
// The damage id of a town car: its entry in `damage.cars`, else its object name.
const std::string& damage_id_of(const DamageDef& damage, const std::string& car_name);
// The key of a car's market-value damage deduction flag: name + "DemadgeValue".
inline std::string savevalue_of(const std::string& car_name) { return car_name + "DemadgeValue"; }

}  // namespace dealership

// CompleteCarDamageSystem: one car's damage record, turned from its collisions into
// four saved area flags and a health figure, and its reset by a repair.
//
// Offers: the collision rule (the other object's layer in `damageLayers`, at least
// `minImpactSpeed` of relative speed, else the "Collision too soft" line; contacts
// within `collisionCooldown` of a counted hit are the same crash and count once), the
// hit that lands one game second later (flag, health while an end is damaged, the
// button at 12 %, the pictures; judged at the middle of the contact's points), the saved form under "CarHealth_" + carID and
// "CarDamageState_" + carID (health clamped to 0..100 when loaded), ChecPercentage
// (the button at 15 % and more), ShowImage, RepairCar, and the vehicle package's dents
// kept in step (loaded at start, repaired and forgotten with the record).
// Does nothing a frame: it has no update; only contacts and its own sequences run it.
// Does not offer: prices or market value (the repair shop).
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "workshop/damage_rules.h"

namespace dealership {

class DamageDisplay;

class CompleteCarDamageSystem : public Component {
  DEALERSHIP_COMPONENT(CompleteCarDamageSystem)
 public:
  float lastCollisionTime = 0.0f;   // game seconds of the last contact that passed the layer filter
  float collisionCooldown = 0.5f;   // game seconds: contacts this soon after a counted hit are its crash
  std::string savevalue;            // key of the market value's damage deduction flag (repair shop)
  ObjectId demadgecall;             // the object holding the vehicle package's CarDamage (the car)
  float damagePercent = 0.0f;       // 100 - carHealth after every load and hit
  std::string carID;                // id in the saved keys; empty: the car object's name
  float carHealth = 100.0f;         // 0..100
  float damageMultiplier = 2.0f;    // health a damaging hit costs
  float minImpactSpeed = 5.0f;      // m/s of relative speed below which a contact does no damage
  float frontThreshold = 1.0f, backThreshold = -1.0f, sideThreshold = 0.7f;   // local metres
  std::string healthKey, damageKey;
  DamageFlags damageState;          // front, back, left, right
  int damageLayers = kAllLayers;    // layers whose objects can damage the car
  ObjectId display;                 // the object holding the shared button and pictures (DamageDisplay)

  static constexpr const char* kHealthPrefix = "CarHealth_";
  static constexpr const char* kStatePrefix = "CarDamageState_";
  static constexpr float kButtonOnHit = 12.0f;     // percent: a hit shows the button from here
  static constexpr float kButtonOnCheck = 15.0f;   // percent: ChecPercentage shows it from here
  static constexpr double kStartWait = 1.0;        // real seconds before the record loads
  static constexpr double kHitDelay = 1.0;         // game seconds before a hit lands
  static constexpr double kAfterHit = 2.0;         // real seconds a hit's sequence lingers

  std::string GetHitArea(Vec3 local_point) const;
  // The hit at once, and the same hit one game second later.
  void HandleDamage(std::string area);
  void HandleDamageUIStart(std::string area);
  void ApplyVisualDamage(std::string area);
  void SaveDamageState(std::string area);   // the argument is not used
  void ShowImage(std::string area);
  void SaveHealth();
  void LoadHealth();
  void LoadDamageState();
  void ChecPercentage();
  void RepairCar();

  static void describe(Describe<CompleteCarDamageSystem>& d);

 protected:
  void start() override;
  void on_collision_enter(const Collision& collision) override;

 private:
  Sequence StartUp();
  Sequence HandleDamageUI(std::string area);
  static Vec3 patch_centre(const Collision& collision);
  void build_keys();
  DamageDisplay* shared_display();
  void show_button(bool shown);

  double lastHitTime_ = -std::numeric_limits<double>::infinity();   // game seconds of the last counted hit
};

}  // namespace dealership

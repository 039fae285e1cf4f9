// Vehicle package settings shared by every car: the player's car, handling presets,
// the ground friction table and the mobile input mode.
//
// Offers: registration of the player's car; a list of handling presets with a
// selected index that cars read each step; a ground friction table whose entries
// scale tyre grip (forward: traction and braking, sideways: cornering); the mobile
// input mode setting (every mode feeds the same desktop inputs).
// Does not offer: per-surface friction lookup (every ground uses entry 0), saving
// (the game stores what it wants).
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/scene/world.h"

namespace dealership {

struct HandlingPreset {
  std::string name;
  float engine_force = 6500.0f;      // newtons at the driven wheels, from standstill
  float top_speed = 180.0f;          // km/h, engine force fades to 0 there
  float brake_force = 9000.0f;       // newtons over all wheels
  float handbrake_force = 3000.0f;   // newtons on the rear wheels
  float handbrake_rear_grip = 0.25f; // rear grip kept while the handbrake is on
  float max_steer = 32.0f;           // degrees at standstill
  float high_speed_steer = 10.0f;    // degrees at top speed
  float steer_speed = 180.0f;        // degrees per second the wheels turn
  float tyre_grip = 2.2f;            // friction slip at sideways stiffness 1
  float roll_influence = 0.15f;      // 0 never rolls over, 1 like a rigid body
};

struct GroundFriction {
  std::string name = "Asphalt";
  float sideways_stiffness = 2.5f;
};

enum class MobileInputMode { touch, wheel, gyro, joystick };

// The presets a fresh game starts with: 0 road handling, 1 drift handling.
std::vector<HandlingPreset> default_handling_presets();

class VehicleSettings : public Subsystem {
 public:
  explicit VehicleSettings(World& world);

  std::vector<HandlingPreset> presets = default_handling_presets();
  int selected_preset = 0;
  std::vector<GroundFriction> ground = {GroundFriction{}};
  MobileInputMode input_mode = MobileInputMode::touch;

  // The selected preset; preset 0 when the index is out of range.
  const HandlingPreset& selected() const;
  // The friction every car drives on (entry 0; a default when the table is empty).
  GroundFriction ground_friction() const;

  void register_player_car(ObjectId car) { player_car_ = car; }
  ObjectId player_car() const { return player_car_; }

 private:
  World& world_;
  ObjectId player_car_;
};

}  // namespace dealership

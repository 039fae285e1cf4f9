// Vehicle package: a car that drives on Bullet's raycast vehicle.
//
// Offers: CarController (on/off, throttle, brake, steer and handbrake inputs set by
// the game or read from the named inputs "throttle", "brake", "steer-left",
// "steer-right", "handbrake" and the axis "steer" while it is the registered player
// car; some-wheel-grounded test; speed in km/h; forward and velocity vectors), its
// WheelColliders (each switchable on/off), the handling preset and ground friction
// of VehicleSettings, the customization loadout (front/rear camber, front/rear
// suspension distance) applied to the wheels, the engine audio and car camera
// children, and CarDamage (per-area dents; see car_damage.h).
// A switched-on car with a dynamic body never sleeps, so it answers its inputs after
// any time standing still.
// The car object needs a RigidBody and a solid collider for its body; the wheels
// are WheelCollider children whose placement is their mount point.
// Does not offer: gears, engine sound synthesis, tyre temperature or wear, wheels
// other than four (any count works, the handling is tuned for four).
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

class btRaycastVehicle;
class btRigidBody;

namespace dealership {

class WheelCollider;
class RigidBody;
class PhysicsWorld;
class VehicleSettings;
struct HandlingPreset;

struct CarLoadout {
  float front_camber = 0.0f;                 // degrees, negative tops the wheel inwards
  float rear_camber = 0.0f;
  float front_suspension_distance = 0.25f;   // metres of rest length
  float rear_suspension_distance = 0.25f;
};

// Marks the engine sound object among a car's children (shown while driven).
class CarEngineAudio final : public Component {
  DEALERSHIP_COMPONENT(CarEngineAudio)
};
// Marks a car's own chase camera object.
class CarCamera final : public Component {
  DEALERSHIP_COMPONENT(CarCamera)
};

class CarController final : public Component {
  DEALERSHIP_COMPONENT(CarController)
 public:
  CarController();
  ~CarController() override;

  static constexpr float kMinSuspensionDistance = 0.05f;   // metres; 0 would bottom out

  bool can_control = true;          // off: no engine or steering, the car rolls
  bool read_player_input = true;    // as the registered player car, read the named inputs
  float throttle_input = 0.0f;      // 0..1
  float brake_input = 0.0f;         // 0..1
  float steer_input = 0.0f;         // -1 left .. 1 right
  float handbrake_input = 0.0f;     // 0..1
  float suspension_stiffness = 30.0f;   // 1/s², per kilogram of car

  // km/h, along the velocity (never negative) and along the car's forward (signed).
  float speed() const;
  float forward_speed() const;
  bool is_grounded() const;         // some enabled wheel touches the ground
  Vec3 velocity() const;            // m/s, world
  Vec3 forward() const;
  std::vector<WheelCollider*> wheels() const;   // enabled or not, in child order
  void set_wheels_enabled(bool enabled);

  const CarLoadout& loadout() const { return loadout_; }
  void set_front_camber(float degrees);
  void set_rear_camber(float degrees);
  void set_front_suspension_distance(float metres);
  void set_rear_suspension_distance(float metres);

  // Children found among the car's descendants, hidden ones included; null when none.
  GameObject* engine_audio() const;
  GameObject* car_camera() const;
  void set_engine_audio_shown(bool shown);
  // A wheel below the car was switched on or off or destroyed: the rig is checked
  // against the wheels at the next step (WheelCollider calls it).
  void wheel_changed();

  static void describe(Describe<CarController>& d);

 protected:
  void fixed_update() override;
  void late_update() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  struct Rig;
  void read_inputs();
  bool ensure_rig(RigidBody& rb);
  void keep_awake();
  void drive(const HandlingPreset& preset, double dt);
  WheelCollider* rig_wheel(std::size_t i) const;
  PhysicsWorld& physics();
  VehicleSettings& settings();

  std::unique_ptr<Rig> rig_;
  PhysicsWorld* physics_ = nullptr;
  VehicleSettings* settings_ = nullptr;
  bool wheels_changed_ = false;
  CarLoadout loadout_;
  bool loadout_changed_ = false;
  float steer_angle_ = 0.0f;        // degrees, the wheels' current angle
};

}  // namespace dealership

// RigidBody: puts a scene object under physics.
//
// Offers: mass, linear and angular drag, gravity on/off, kinematic flag (a kinematic
// body follows its object's transform every step, so a car parented onto the tow
// truck rides along), freezing of position and rotation axes, detect-collisions flag,
// continuous collision for fast bodies, velocity and angular velocity read and set,
// forces and torques, teleport. Dynamic bodies write their pose back to the object
// after each fixed step; moving the object by hand teleports the body.
// The body exists while the component is enabled on an active object; its shape is
// the compound of the solid colliders on the object and on descendants without a body
// of their own (see collider.h).
// Does not offer: joints, sleeping control, interpolation (the flag is kept for the
// front end; headless steps are exact), centre of mass other than the object origin.
#pragma once

#include "platform/physics/body_setting.h"
#include "platform/scene/component.h"

class btRigidBody;

namespace dealership {

enum class ForceMode {
  force,            // newtons, over the step
  impulse,          // newton-seconds, at once
  acceleration,     // m/s², over the step, mass ignored
  velocity_change,  // m/s, at once, mass ignored
};

class RigidBody final : public Component {
  DEALERSHIP_COMPONENT(RigidBody)
 public:
  // Constraint bits (combine with |).
  static constexpr int kFreezePositionX = 1 << 1;
  static constexpr int kFreezePositionY = 1 << 2;
  static constexpr int kFreezePositionZ = 1 << 3;
  static constexpr int kFreezeRotationX = 1 << 4;
  static constexpr int kFreezeRotationY = 1 << 5;
  static constexpr int kFreezeRotationZ = 1 << 6;
  static constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
  static constexpr int kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
  static constexpr int kFreezeAll = kFreezePosition | kFreezeRotation;

  template <class T>
  using Setting = BodySetting<T, RigidBody>;
  Setting<float> mass{this, 1.0f};                // kilograms (> 0)
  Setting<float> drag{this, 0.0f};                // 1/s, linear slow-down
  Setting<float> angular_drag{this, 0.05f};       // 1/s
  Setting<bool> use_gravity{this, true};
  Setting<bool> is_kinematic{this, false};
  Setting<bool> detect_collisions{this, true};
  Setting<bool> continuous{this, false};          // swept collision for fast bodies
  Setting<int> constraints{this, 0};              // kFreeze* bits

  Vec3 velocity() const;                         // m/s, world
  void set_velocity(Vec3 v);
  Vec3 angular_velocity() const;                 // rad/s, world
  void set_angular_velocity(Vec3 w);
  // Velocity of the body at a world point (linear plus spin), m/s.
  Vec3 point_velocity(Vec3 world_point) const;
  void add_force(Vec3 force, ForceMode mode = ForceMode::force);
  void add_force_at(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::force);
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::force);
  void add_relative_force(Vec3 local_force, ForceMode mode = ForceMode::force);
  // Moves object and body at once, keeping velocity.
  void teleport(Vec3 position, Quat rotation);
  // Zero velocity and spin.
  void stop();
  void set_kinematic(bool kinematic) { is_kinematic = kinematic; }
  void release_constraints() { constraints = 0; }
  Vec3 forward() const;             // world +Z of the body

  // The Bullet body while it is in the world, else null (physics layer and packages).
  btRigidBody* bullet_body() const { return body_; }

  static void describe(Describe<RigidBody>& d);

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsWorld;
  template <class T, class Owner>
  friend class BodySetting;
  // A setting changed: the physics world re-applies this body before its next step.
  void setting_changed();
  bool settings_queued_ = false;    // the physics world has heard since it last applied
  btRigidBody* body_ = nullptr;     // owned by the PhysicsWorld
  Vec3 pending_velocity_{};         // set before the body existed
  Vec3 pending_angular_{};
};

}  // namespace dealership

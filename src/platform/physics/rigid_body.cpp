/*
 * Passes velocities, forces and torques to a Bullet body, which may not exist yet. Until it does,
 * velocity and spin are kept in the pending fields and read back from there, while forces and
 * torques are dropped. Enabling and disabling build nothing here: they mark the object tree dirty
 * for the physics world, which is also told when a setting changes on a live body.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// Marks the body's object and every collider below it: their host changes.
void mark_tree(RigidBody& rb) {
  PhysicsWorld& physics = rb.world().system<PhysicsWorld>();
  rb.object().for_each_in_tree([&](GameObject& o) { physics.mark_dirty(o.id()); });
}

// Bullet divides by mass, so the modes that ignore mass multiply by it first: an acceleration of 2
// on a 1000 kg body goes in as a force of 2000.
btVector3 scaled(Vec3 v, ForceMode mode, float mass) {
  const bool ignores_mass = mode == ForceMode::acceleration || mode == ForceMode::velocity_change;
  return to_bt(ignores_mass ? v * mass : v);
}
bool instant(ForceMode mode) { return mode == ForceMode::impulse || mode == ForceMode::velocity_change; }

}  // namespace

void RigidBody::on_enable() { mark_tree(*this); }

// Before it has a body, the body is built with whatever the settings are then.
void RigidBody::setting_changed() {
  // While the flag is up, further changes return here, so setting mass and then drag reports the
  // body once.
  if (!body_ || settings_queued_) return;
  settings_queued_ = true;
  world().system<PhysicsWorld>().settings_changed(object_id());
}
void RigidBody::on_disable() { mark_tree(*this); }

Vec3 RigidBody::velocity() const { return body_ ? to_glm(body_->getLinearVelocity()) : pending_velocity_; }

void RigidBody::set_velocity(Vec3 v) {
  if (!body_) {
    pending_velocity_ = v;
    return;
  }
  body_->setLinearVelocity(to_bt(v));
  // A sleeping Bullet body is not moved by its velocity alone, so a non-zero one must wake it;
  // zero lets it sleep on.
  if (v != Vec3{}) body_->activate(true);
}

Vec3 RigidBody::angular_velocity() const { return body_ ? to_glm(body_->getAngularVelocity()) : pending_angular_; }

void RigidBody::set_angular_velocity(Vec3 w) {
  if (!body_) {
    pending_angular_ = w;
    return;
  }
  body_->setAngularVelocity(to_bt(w));
  if (w != Vec3{}) body_->activate(true);
}

Vec3 RigidBody::point_velocity(Vec3 world_point) const {
  if (!body_) return pending_velocity_;
  return to_glm(body_->getVelocityInLocalPoint(to_bt(world_point) - body_->getCenterOfMassPosition()));
}

void RigidBody::add_force(Vec3 force, ForceMode mode) {
  if (!body_ || is_kinematic) return;
  body_->activate(true);
  if (instant(mode)) body_->applyCentralImpulse(scaled(force, mode, mass));
  else body_->applyCentralForce(scaled(force, mode, mass));
}

void RigidBody::add_force_at(Vec3 force, Vec3 world_point, ForceMode mode) {
  if (!body_ || is_kinematic) return;
  body_->activate(true);
  // Bullet wants the offset from the centre of mass in world axes, not the world point itself; a
  // zero offset gives no spin.
  const btVector3 rel = to_bt(world_point) - body_->getCenterOfMassPosition();
  if (instant(mode)) body_->applyImpulse(scaled(force, mode, mass), rel);
  else body_->applyForce(scaled(force, mode, mass), rel);
}

void RigidBody::add_torque(Vec3 torque, ForceMode mode) {
  if (!body_ || is_kinematic) return;
  body_->activate(true);
  if (instant(mode)) body_->applyTorqueImpulse(to_bt(torque));
  else body_->applyTorque(to_bt(torque));
}

void RigidBody::add_relative_force(Vec3 local_force, ForceMode mode) {
  // Turns the vector into world axes: on an object turned 90 degrees about Y, local (0, 0, 5)
  // becomes (5, 0, 0).
  add_force(object().rotation() * local_force, mode);
}

void RigidBody::teleport(Vec3 position, Quat rotation) {
  // The physics world sees the object moved by hand and moves the body with it.
  object().set_position(position);
  object().set_rotation(rotation);
}

void RigidBody::stop() {
  // Going through the setters also clears the pending values when there is no body.
  set_velocity({});
  set_angular_velocity({});
}

Vec3 RigidBody::forward() const { return object().forward(); }

void RigidBody::describe(Describe<RigidBody>& d) {
  d.field(MEMBER(mass))
      .field(MEMBER(drag))
      .field(MEMBER(angular_drag))
      .field(MEMBER(use_gravity))
      .field(MEMBER(is_kinematic))
      .field(MEMBER(detect_collisions))
      .field(MEMBER(constraints))
      .computed("speed", [](const RigidBody& rb) { return glm::length(rb.velocity()); })
      .op(MEMBER(stop));
}

}  // namespace dealership

#include "platform/packages/character/third_person_character.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

constexpr float kStepClearance = 0.05f;   // metres the step probe starts above step_height
constexpr float kMinStep = 0.02f;         // metres: lower edges are walked over by the capsule
constexpr float kGroundSpring = 10.0f;    // 1/s: how fast a hovering foot is pulled onto the ground

Quat yaw_rotation(float degrees) { return glm::angleAxis(glm::radians(degrees), kVecUp); }

float capsule_radius(const GameObject& o) {
  const auto* capsule = o.get_component<CapsuleCollider>();
  return capsule ? capsule->radius : 0.3f;
}

}  // namespace

Vec2 ThirdPersonCharacter::read_move() const {
  if (!read_input) return move_input;
  const Input& in = world().input();
  const auto key = [&](const char* name) { return in.is_down(name) ? 1.0f : 0.0f; };
  return {key("walk-right") - key("walk-left") + in.axis("move-x"),
          key("walk-forward") - key("walk-back") + in.axis("move-y")};
}

float ThirdPersonCharacter::heading_degrees() const {
  const GameObject* rig = world().find(camera_rig);
  if (!rig) return 0.0f;   // no rig: world axes
  if (const auto* r = rig->get_component<CharacterCameraRig>()) return r->yaw;
  return rig->euler_angles().y;
}

void ThirdPersonCharacter::probe_ground() {
  GameObject& self = object();
  const float radius = capsule_radius(self);
  const Vec3 feet = self.position();
  // From the centre of the bottom cap: the ray starts inside the capsule, which it skips.
  const auto hit = world().system<PhysicsWorld>().raycast(feet + kVecUp * radius, -kVecUp, radius + ground_probe,
                                                          kAllLayers, false, self.id());
  grounded_ = hit.has_value();
  ground_normal_ = hit ? hit->normal : kVecUp;
  // On a slope the cap's centre stands radius / cos(slope) above the ground below it.
  ground_gap_ = hit ? hit->distance - radius / std::max(hit->normal.y, 0.5f) : 0.0f;
}

bool ThirdPersonCharacter::try_step_up(Vec3 direction) {
  GameObject& self = object();
  const Vec3 feet = self.position();
  const float reach = step_height + kStepClearance;
  const Vec3 origin = feet + direction * (capsule_radius(self) + kStepClearance) + kVecUp * reach;
  const auto hit =
      world().system<PhysicsWorld>().raycast(origin, -kVecUp, reach, kAllLayers, false, self.id());
  // No hit: open floor or a drop. A hit at the very start: the probe began inside a wall.
  if (!hit || hit->distance < 0.01f) return false;
  const float rise = hit->point.y - feet.y;
  if (rise <= kMinStep || rise > step_height) return false;
  if (hit->normal.y < std::cos(glm::radians(slope_limit))) return false;
  self.set_position(feet + kVecUp * (rise + 0.01f));
  return true;
}

void ThirdPersonCharacter::fixed_update() {
  if (skip_movement && skip_movement()) return;
  RigidBody* body = object().get_component<RigidBody>();
  if (!body || body->is_kinematic) return;
  const float dt = static_cast<float>(world().time().fixed_delta);

  probe_ground();
  const bool walkable = grounded_ && ground_normal_.y >= std::cos(glm::radians(slope_limit));

  Vec2 move = read_move();
  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  const bool run = read_input ? world().input().is_down("run") : run_input;
  const Vec3 dir = yaw_rotation(heading_degrees()) * Vec3(move.x, 0.0f, move.y);
  wanted_ = glm::length(dir) > 1e-4f ? glm::normalize(dir) : Vec3{};
  const Vec3 target = dir * (run ? run_speed : walk_speed);

  const Vec3 v = body->velocity();
  Vec3 flat{v.x, 0.0f, v.z};
  const float max_change = acceleration * (walkable ? 1.0f : air_control) * dt;
  Vec3 change = target - flat;
  if (glm::length(change) > max_change) change = glm::normalize(change) * max_change;
  flat += change;

  Vec3 next = flat;
  if (walkable) {
    // Along the ground plane, held onto it: no sliding down slopes while standing.
    next.y = -(ground_normal_.x * flat.x + ground_normal_.z * flat.z) / ground_normal_.y - ground_gap_ * kGroundSpring;
    body->use_gravity = false;
    if (wanted_ != Vec3{}) try_step_up(wanted_);
  } else {
    next.y = v.y;
    body->use_gravity = true;
  }
  body->set_velocity(next);

  if (wanted_ != Vec3{}) {
    GameObject& self = object();
    const Quat turned = rotate_towards(self.rotation(), look_rotation(wanted_), turn_speed * dt);
    // Only a real turn moves the object: an unchanged pose keeps the body untouched.
    if (turned != self.rotation()) self.set_rotation(turned);
  }
}

void ThirdPersonCharacter::describe(Describe<ThirdPersonCharacter>& d) {
  d.field(MEMBER(walk_speed))
      .field(MEMBER(run_speed))
      .field(MEMBER(step_height))
      .field(MEMBER(slope_limit))
      .computed("grounded", [](const ThirdPersonCharacter& c) { return c.is_grounded(); })
      .ref(MEMBER(camera_rig));
}

// --- camera rig ----------------------------------------------------------------------------

void CharacterCameraRig::late_update() {
  const Input& in = world().input();
  // A front end with its own camera sends the view's heading; without one, look-x turns the rig.
  if (const auto heading = in.view_heading(); heading && read_input) {
    yaw = *heading;
  } else if (read_input) {
    yaw = wrap_degrees(yaw + in.axis("look-x") * look_speed * static_cast<float>(world().time().delta));
  }
  GameObject& rig = object();
  rig.set_rotation(yaw_rotation(yaw));
  if (GameObject* kid = rig.child(0)) kid->set_local_position({0.0f, 0.0f, -distance});
  // The target is gone (scene change): the rig stays where it was.
  if (const GameObject* t = world().find(target)) rig.set_position(t->position() + kVecUp * height);
}

void CharacterCameraRig::describe(Describe<CharacterCameraRig>& d) {
  d.field(MEMBER(yaw))
      .field(MEMBER(distance))
      .field(MEMBER(height))
      .ref(MEMBER(target));
}

ThirdPersonCharacter& make_walking_character(World& world, const WalkingCharacterDef& def) {
  GameObject& character = world.create(def.name);
  character.tag = "Character";
  character.set_position(def.position);
  character.set_rotation(yaw_rotation(def.yaw));
  RigidBody& body = character.add_component<RigidBody>();
  body.mass = def.mass;
  body.angular_drag = 0.0f;
  body.constraints = RigidBody::kFreezeRotation;
  CapsuleCollider& capsule = character.add_component<CapsuleCollider>();
  capsule.radius = def.radius;
  capsule.height = def.height;
  capsule.center = {0.0f, def.height * 0.5f, 0.0f};
  capsule.friction = 0.0f;   // the controller does the stopping; friction would eat the walk speed
  ThirdPersonCharacter& controller = character.add_component<ThirdPersonCharacter>();

  GameObject& rig = world.create("CharacterCameraRig");
  world.create("CharacterCamera", rig.id());
  CharacterCameraRig& r = rig.add_component<CharacterCameraRig>();
  r.target = character.id();
  r.yaw = def.yaw;
  rig.set_position(def.position + kVecUp * r.height);
  controller.camera_rig = rig.id();
  return controller;
}

}  // namespace dealership

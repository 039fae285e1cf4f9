/*
 * Turns pedal and steering inputs into forces on a Bullet raycast vehicle and poses the wheel
 * objects from the result. Each fixed_update syncs the physics world, gets a rig that matches the
 * current body and enabled wheels, reads the inputs, keeps the body awake and then calls drive.
 * late_update works on the rig that step left behind and does nothing without one. Suspension and
 * wheel changes only raise a flag, which the next step acts on, so the rig is never altered in the
 * middle of a callback.
 */
#include "platform/packages/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/packages/vehicle/wheel_collider.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kReferenceSideways = 2.5f;   // sideways stiffness the tyre grip is tuned at
constexpr float kReverseShare = 0.5f;        // reverse pulls with half the engine
constexpr float kStoppedKmh = 1.0f;          // below this, brake means reverse
constexpr float kRollingResistance = 0.015f; // share of the car's weight
constexpr float kAirDrag = 0.42f;            // N per (m/s)²: half air density times drag area

// Wheel rays that skip the car's own body and triggers.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& self) : world_(world), self_(self) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
      const btCollisionObject* self;
      Closest(const btVector3& a, const btVector3& b, const btCollisionObject* s)
          : ClosestRayResultCallback(a, b), self(s) {}
      // The car's own body and triggers never hold a wheel up: left out before the
      // narrow phase rather than cast against and then dropped.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        // The base check still applies the collision group and mask filter.
        return ClosestRayResultCallback::needsCollision(proxy);
      }
    } cb(from, to, &self_);
    // The default sub-simplex cast is centimetres off on large boxes such as a town's ground.
    cb.m_flags = 0;
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    // The vehicle gets the suspension length from this share of the ray. With rest length 0.25 and
    // radius 0.35 the ray is 0.6 long, so a fraction of 0.9 means 0.54 to the ground and a
    // suspension length of 0.19.
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& self_;
};

// Used both when the rig is built and when the loadout changes later, so the same minimum holds on
// both paths.
float rest_length(const CarLoadout& l, bool front) {
  return std::max(front ? l.front_suspension_distance : l.rear_suspension_distance,
                  CarController::kMinSuspensionDistance);
}

}  // namespace

// The chassis is borrowed from the RigidBody. The vehicle keeps a plain pointer to the raycaster,
// so the raycaster is declared first and destroyed after it. wheel_objects and wheels hold only
// the wheels that were on, in the vehicle's index order, while enabled also has an entry for each
// wheel that was off.
struct CarController::Rig {
  btRigidBody* chassis = nullptr;
  std::unique_ptr<WheelRaycaster> raycaster;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<ObjectId> wheel_objects;   // per vehicle wheel
  std::vector<WheelCollider*> wheels;    // per vehicle wheel; trusted while no wheel changed
  std::vector<bool> enabled;             // per child wheel when built
};

CarController::CarController() = default;
// Defined here because unique_ptr needs the complete Rig to delete it.
CarController::~CarController() = default;

// --- reading ------------------------------------------------------------------------

Vec3 CarController::velocity() const {
  const RigidBody* rb = object().get_component<RigidBody>();
  return rb ? rb->velocity() : Vec3{};
}
Vec3 CarController::forward() const { return object().forward(); }
float CarController::speed() const { return glm::length(velocity()) * kMsToKmh; }
// Negative while the car rolls backwards, which drive relies on to tell braking from reversing. 10
// m/s straight ahead gives 36.
float CarController::forward_speed() const { return glm::dot(velocity(), forward()) * kMsToKmh; }

bool CarController::is_grounded() const {
  const auto all = wheels();
  return std::any_of(all.begin(), all.end(), [](WheelCollider* w) { return w->enabled() && w->grounded(); });
}

// Walks the tree afresh on each call and skips components on the car object itself. ensure_rig
// compares on/off flags by position in this list, so the order matters.
std::vector<WheelCollider*> CarController::wheels() const {
  std::vector<WheelCollider*> found;
  object().for_each_in_tree([&](GameObject& o) {
    if (&o == &object()) return;
    for (WheelCollider* w : o.get_components<WheelCollider>()) found.push_back(w);
  });
  return found;
}

void CarController::set_wheels_enabled(bool enabled) {
  for (WheelCollider* w : wheels()) w->set_enabled(enabled);
}

GameObject* CarController::engine_audio() const {
  CarEngineAudio* audio = object().get_component_in_children<CarEngineAudio>();
  return audio ? &audio->object() : nullptr;
}
GameObject* CarController::car_camera() const {
  CarCamera* camera = object().get_component_in_children<CarCamera>();
  return camera ? &camera->object() : nullptr;
}
void CarController::set_engine_audio_shown(bool shown) {
  if (GameObject* audio = engine_audio()) audio->set_active(shown);
}

// --- loadout -------------------------------------------------------------------------

void CarController::set_front_camber(float degrees) { loadout_.front_camber = degrees; }
// Camber needs no flag: late_update reads it from the loadout on each pass, and it touches only
// the wheel object's rotation, not the physics.
void CarController::set_rear_camber(float degrees) { loadout_.rear_camber = degrees; }
// The flag lets drive copy the new rest length into the standing rig, without a rebuild.
void CarController::set_front_suspension_distance(float metres) {
  loadout_.front_suspension_distance = metres;
  loadout_changed_ = true;
}
void CarController::set_rear_suspension_distance(float metres) {
  loadout_.rear_suspension_distance = metres;
  loadout_changed_ = true;
}

// --- the step ------------------------------------------------------------------------

void CarController::on_disable() { rig_.reset(); }
void CarController::on_destroy() { rig_.reset(); }

void CarController::wheel_changed() { wheels_changed_ = true; }

// The index counts vehicle wheels, not entries of wheels(). While a change is pending the cached
// pointers may be stale, and the lookup can give null, so callers check the result.
WheelCollider* CarController::rig_wheel(std::size_t i) const {
  // A wheel switched off or destroyed since the rig was built: look it up by its object.
  return wheels_changed_ ? world().component<WheelCollider>(rig_->wheel_objects[i]) : rig_->wheels[i];
}

// Returns true only with a rig that fits the body. An unchanged rig is kept, a rig whose wheels
// ended up in the same on/off pattern only gets its pointers refreshed, and anything else is
// rebuilt.
bool CarController::ensure_rig(RigidBody& rb) {
  btRigidBody* body = rb.bullet_body();
  // Forces do not move a kinematic body, so the rig is dropped until the body is dynamic again.
  if (!body || rb.is_kinematic) {
    rig_.reset();
    return false;
  }
  if (rig_ && rig_->chassis == body && !wheels_changed_) return true;
  const auto all = wheels();
  std::vector<bool> enabled;
  for (WheelCollider* w : all) enabled.push_back(w->is_active_and_enabled());
  if (rig_ && rig_->chassis == body && rig_->enabled == enabled) {
    // The same wheels are on again: the rig stands, its wheels found afresh.
    rig_->wheels.clear();
    for (ObjectId id : rig_->wheel_objects) rig_->wheels.push_back(world().component<WheelCollider>(id));
    wheels_changed_ = false;
    return true;
  }

  // New body (rebuilt by the physics world) or the wheel set changed: rebuild the rig.
  auto rig = std::make_unique<Rig>();
  rig->chassis = body;
  rig->enabled = enabled;
  rig->raycaster = std::make_unique<WheelRaycaster>(physics().bullet_world(), *body);
  rig->tuning.m_suspensionStiffness = suspension_stiffness;
  // Bullet takes damping as a share of critical damping, 2 * sqrt(stiffness). At stiffness 30 this
  // gives about 3.3 for compression and, on the next line, 5.5 for rebound.
  rig->tuning.m_suspensionCompression = 0.3f * 2.0f * std::sqrt(suspension_stiffness);
  rig->tuning.m_suspensionDamping = 0.5f * 2.0f * std::sqrt(suspension_stiffness);
  // The cap is per wheel: each may push with up to four times the car's weight, 39240 N for 1000
  // kg.
  rig->tuning.m_maxSuspensionForce = rb.mass * 9.81f * 4.0f;
  rig->vehicle = std::make_unique<btRaycastVehicle>(rig->tuning, body, rig->raycaster.get());
  // Right is x, up is y and forward is z, which the suspension and axle directions below must
  // agree with.
  rig->vehicle->setCoordinateSystem(0, 1, 2);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Skipped wheels leave no gap: with child wheel 1 off, vehicle wheel 1 is child wheel 2.
    if (!enabled[i]) continue;
    WheelCollider& w = *all[i];
    const float rest = rest_length(loadout_, w.front);
    // Uses the stored mount and not the object's position, because late_update keeps moving the
    // object.
    btWheelInfo& info = rig->vehicle->addWheel(to_bt(w.mount()), btVector3(0, -1, 0), btVector3(-1, 0, 0), rest,
                                               w.radius, rig->tuning, w.front);
    // Travel equal to the rest length lets the spring close fully: 0.25 m becomes 25 cm.
    info.m_maxSuspensionTravelCm = rest * 100.0f;
    rig->wheel_objects.push_back(w.object_id());
    rig->wheels.push_back(&w);
  }
  rig_ = std::move(rig);
  // The wheels were just built from the current loadout, so a pending suspension change is already
  // in.
  loadout_changed_ = false;
  wheels_changed_ = false;
  return true;
}

PhysicsWorld& CarController::physics() {
  // Subsystems live as long as the World, past every component.
  if (!physics_) physics_ = &world().system<PhysicsWorld>();
  return *physics_;
}

VehicleSettings& CarController::settings() {
  if (!settings_) settings_ = &world().system<VehicleSettings>();
  return *settings_;
}

void CarController::read_inputs() {
  // For any other car the input fields keep what the game wrote; for the player car they are
  // overwritten each step.
  if (!read_player_input || settings().player_car() != object_id()) return;
  const Input& in = world().input();
  throttle_input = in.is_down("throttle") ? 1.0f : 0.0f;
  brake_input = in.is_down("brake") ? 1.0f : 0.0f;
  handbrake_input = in.is_down("handbrake") ? 1.0f : 0.0f;
  const float buttons = (in.is_down("steer-right") ? 1.0f : 0.0f) - (in.is_down("steer-left") ? 1.0f : 0.0f);
  // Buttons and axis add up before the clamp: right held with the axis at 0.5 gives 1.5, cut to 1.
  // Both buttons together cancel out.
  steer_input = std::clamp(buttons + in.axis("steer"), -1.0f, 1.0f);
}

void CarController::fixed_update() {
  RigidBody* rb = object().get_component<RigidBody>();
  if (!rb) return;
  // Comes before ensure_rig, which compares the chassis with the body as it stands after the sync.
  physics().sync();
  if (!ensure_rig(*rb)) return;
  read_inputs();
  keep_awake();
  drive(settings().selected(), world().time().fixed_delta);
}

// Bullet puts a body that stood still for two seconds to sleep and the vehicle's forces
// never wake it, so a car at rest would ignore the throttle. Checked every step: the
// physics world resets the state whenever the body switches between kinematic and
// dynamic, after the rig was built.
void CarController::keep_awake() {
  btRigidBody& body = *rig_->chassis;
  if (body.getActivationState() != DISABLE_DEACTIVATION) body.forceActivationState(DISABLE_DEACTIVATION);
  const bool input = throttle_input != 0.0f || brake_input != 0.0f || steer_input != 0.0f || handbrake_input != 0.0f;
  // This leaves DISABLE_DEACTIVATION in place and restarts the sleep timer.
  if (input) body.activate(true);
}

void CarController::drive(const HandlingPreset& preset, double dt) {
  btRaycastVehicle& v = *rig_->vehicle;
  const GroundFriction ground = settings().ground_friction();
  const bool control = can_control;
  // Without control all four inputs count as zero, so the wheels steer back to straight while
  // rolling resistance and air drag still slow the car.
  const float throttle = control ? std::clamp(throttle_input, 0.0f, 1.0f) : 0.0f;
  const float brake = control ? std::clamp(brake_input, 0.0f, 1.0f) : 0.0f;
  const float handbrake = control ? std::clamp(handbrake_input, 0.0f, 1.0f) : 0.0f;
  const float steer = control ? std::clamp(steer_input, -1.0f, 1.0f) : 0.0f;

  const float kmh = forward_speed();
  // Share of top speed, in either direction. At 90 of 180 km/h it is 0.5, so the default steering
  // limit is 32 + (10 - 32) * 0.5 = 21 degrees and the engine gives half its force.
  const float speed_share = std::clamp(std::fabs(kmh) / preset.top_speed, 0.0f, 1.0f);
  const float max_angle = preset.max_steer + (preset.high_speed_steer - preset.max_steer) * speed_share;
  const float target = steer * max_angle;
  const float step = preset.steer_speed * static_cast<float>(dt);
  // The angle moves by at most one step towards the target. At 180 degrees per second and a 0.02 s
  // step that is 3.6 degrees, so full lock of 32 takes nine steps.
  steer_angle_ += std::clamp(target - steer_angle_, -step, step);

  // Brake while rolling forward; once stopped, the brake pedal reverses.
  const bool reversing = brake > 0.0f && kmh < kStoppedKmh;
  // While reversing, the brake pedal overrides the throttle. Full brake at standstill pulls with
  // -0.5 * 6500 = -3250 N.
  const float pull = reversing ? -brake * kReverseShare : throttle;
  const float engine = pull * preset.engine_force * (1.0f - speed_share);
  // The brakes are released in reverse, or they would work against the engine.
  const float braking = reversing ? 0.0f : brake;

  const int count = v.getNumWheels();
  // Counted before any force is set, because each wheel gets an equal share. With one of two
  // driven wheels switched off, the other takes the whole engine force.
  int motors = 0, rears = 0;
  for (int i = 0; i < count; ++i) {
    const WheelCollider* w = rig_wheel(static_cast<std::size_t>(i));
    motors += w && w->motor ? 1 : 0;
    rears += v.getWheelInfo(i).m_bIsFrontWheel ? 0 : 1;
  }
  // Ground stiffness 2.5 leaves the preset's grip as it is; 1.25 would halve 2.2 to 1.1.
  const float grip = preset.tyre_grip * ground.sideways_stiffness / kReferenceSideways;
  for (int i = 0; i < count; ++i) {
    btWheelInfo& info = v.getWheelInfo(i);
    const WheelCollider* w = rig_wheel(static_cast<std::size_t>(i));
    const bool motor = w && w->motor;
    const bool front = info.m_bIsFrontWheel;
    if (loadout_changed_) {
      info.m_suspensionRestLength1 = rest_length(loadout_, front);
      info.m_maxSuspensionTravelCm = info.m_suspensionRestLength1 * 100.0f;
    }
    // Bullet keeps the last force given to a wheel, so undriven wheels are set to zero explicitly.
    v.applyEngineForce(motor && motors > 0 ? engine / static_cast<float>(motors) : 0.0f, i);
    // Bullet's brake is an impulse cap per step.
    float brake_impulse = braking * preset.brake_force / static_cast<float>(count) * static_cast<float>(dt);
    float wheel_grip = grip;
    if (!front && handbrake > 0.0f) {
      // The stronger brake wins; they do not add up. With two rear wheels of four and a 0.02 s
      // step, the default handbrake gives 30 per wheel and the full foot brake 45.
      brake_impulse = std::max(brake_impulse, handbrake * preset.handbrake_force / static_cast<float>(std::max(rears, 1)) *
                                                  static_cast<float>(dt));
      // Blends from full grip to the preset's share: at 0.25, a half-pulled handbrake leaves 0.625
      // of the grip.
      wheel_grip *= 1.0f + (preset.handbrake_rear_grip - 1.0f) * handbrake;
    }
    const float rolling = kRollingResistance * rig_->chassis->getMass() * 9.81f / static_cast<float>(count);
    // Rolling resistance is a floor under the brake, not an extra force, so it can stop a coasting
    // car but not push it back. For 1000 kg on four wheels it is about 37 N each.
    v.setBrake(std::max(brake_impulse, rolling * static_cast<float>(dt)), i);
    info.m_frictionSlip = wheel_grip;
    info.m_rollInfluence = preset.roll_influence;
    if (front) v.setSteeringValue(glm::radians(steer_angle_), i);
  }
  // Cleared only after the loop, since each wheel has to see the flag.
  loadout_changed_ = false;
  const btVector3 air = rig_->chassis->getLinearVelocity();
  // Drag grows with the square of speed and points against the motion: 42 N at 10 m/s, 1050 N at
  // 50 m/s.
  rig_->chassis->applyCentralForce(-air * air.length() * kAirDrag);
  // Comes last because it uses the engine, brake, grip and steering values set above.
  v.updateVehicle(static_cast<btScalar>(dt));
}

void CarController::late_update() {
  if (!rig_) return;
  btRaycastVehicle& v = *rig_->vehicle;
  for (int i = 0; i < v.getNumWheels(); ++i) {
    WheelCollider* w = rig_wheel(static_cast<std::size_t>(i));
    if (!w) continue;
    GameObject& o = w->object();
    const btWheelInfo& info = v.getWheelInfo(i);
    // Read the contact first: updating the wheel transform clears it.
    w->grounded_ = info.m_raycastInfo.m_isInContact;
    // Rest length 0.25 with the spring at 0.19 gives 0.06; a spring longer than its rest length
    // counts as 0.
    w->compression_ = std::max(info.m_suspensionRestLength1 - info.m_raycastInfo.m_suspensionLength, 0.0f);
    v.updateWheelTransform(i, false);
    // Camber tilts the wheel's top towards the car for negative values on both sides.
    const float camber = info.m_bIsFrontWheel ? loadout_.front_camber : loadout_.rear_camber;
    // Mirrors the angle across the car: camber -2 turns by +2 degrees at positive x and by -2 at
    // negative x.
    const float side = w->mount().x < 0.0f ? -1.0f : 1.0f;
    const Quat tilt = glm::angleAxis(glm::radians(-camber * side), Vec3{0.0f, 0.0f, 1.0f});
    o.set_position(to_glm(info.m_worldTransform.getOrigin()));
    o.set_rotation(glm::normalize(to_glm(info.m_worldTransform.getRotation()) * tilt));
  }
}

void CarController::describe(Describe<CarController>& d) {
  d.field(MEMBER(can_control))
      .field(MEMBER(throttle_input))
      .field(MEMBER(brake_input))
      .field(MEMBER(steer_input))
      .field(MEMBER(handbrake_input))
      .computed("speed", [](const CarController& c) { return c.speed(); })
      .computed("grounded", [](const CarController& c) { return c.is_grounded(); })
      .op(MEMBER(set_front_camber))
      .op(MEMBER(set_rear_camber))
      .op(MEMBER(set_front_suspension_distance))
      .op(MEMBER(set_rear_suspension_distance));
}

}  // namespace dealership

/*
 * Takes the character into a car and out again by hanging it on one of the car's points after
 * another: sit point, seat and driving position, then back by the seat to the sit point. EnterCar
 * and ExitCar make the immediate changes and start GetIn or GetOut, which wait and move the sit
 * point. isGettingInCar and isDriving carry the state between them: fixed_update passes the first
 * to the animator, and the movement hook set in awake reads the second. HandleExitVehicle undoes
 * what HandleEnterVehicle and SetDriverToDrive switched off, so both sides have to change
 * together.
 */
#include "garage/v_car_enter_exit.h"

#include "core/game_manager.h"
#include "core/play_modes.h"
#include "garage/driving_flow.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

bool part_on(const Component* part) { return part && part->enabled(); }

DrivingFlow* driving_flow() {
  GameManager* gm = GameManager::instance;
  return gm ? gm->flow<DrivingFlow>() : nullptr;
}

}  // namespace

VCarControl* VCarEnterExit::car() const { return world().component<VCarControl>(CurrentVCarControl); }

// The member pointer picks which of the car's points to look up. The result is null without a car
// or when the point's object is not found, so callers test it.
GameObject* VCarEnterExit::point(ObjectId VPlayerPositionSystem::*which) const {
  VCarControl* c = car();
  return c ? world().find(c->PlayerPositionSystem.*which) : nullptr;
}

void VCarEnterExit::awake() {
  CharCtrl = object().get_component<ThirdPersonCharacter>();
  if (!CharCtrl) return;
  // Looked up by id: the hook must never reach a destroyed component.
  World* w = &world();
  const ObjectId self = object_id();
  CharCtrl->skip_movement = [w, self] {
    const VCarEnterExit* v = w->component<VCarEnterExit>(self);
    return v && v->isDriving;
  };
}

// A character without a controller counts as having it on, so EnterCar still starts GetIn for it.
bool VCarEnterExit::controller_on() const { return !CharCtrl || CharCtrl->enabled(); }

void VCarEnterExit::set_controller(bool on) {
  if (CharCtrl) CharCtrl->set_enabled(on);
}

void VCarEnterExit::set_driver_parts(bool on) {
  if (DriverVehicleReference* ref = VehicleRefernce()) {
    // The car is set before the part is enabled, and cleared again when the parts go off, so no
    // old car stays referenced after leaving.
    ref->car = on ? CurrentVCarControl : ObjectId{};
    ref->set_enabled(on);
  }
  if (DrivingPoseController* pose = drivingPose()) pose->set_enabled(on);
  if (AvatarDriver* driver = avatarDriver()) driver->set_enabled(on);
}

void VCarEnterExit::ClearDriverReferences() {
  if (AvatarDriver* driver = avatarDriver()) driver->clear_references();
}

void VCarEnterExit::EnterCar() {
  VCarControl* c = car();
  if (!c || isDriving) return;
  if (Animator* a = world().component<Animator>(animator)) a->set_float("CarEnterExit", 1.0f);
  isGettingInCar = true;
  // GetOut and earlier rides move the sit point, so it is put back beside the door before the
  // character is attached to it.
  if (GameObject* sit = point(&VPlayerPositionSystem::sitPoint)) {
    if (GameObject* start = point(&VPlayerPositionSystem::SitPointStart)) {
      sit->set_position(start->position());
      sit->set_rotation(start->rotation());
    }
  }
  SetDoorState(true);
  // GetIn switches the controller off as its first step, so a further press while the character is
  // getting in starts no second sequence.
  if (controller_on()) start_sequence(GetIn(), "GetIn");
}

void VCarEnterExit::SetDoorState(bool isOpening) {
  if (VCarControl* c = car()) c->SetDoorState(isOpening);
}

void VCarEnterExit::SetPlayerPosition(ObjectId target) {
  GameObject* t = world().find(target);
  if (!t) return;
  object().set_parent(target, false);
  // A zero local offset and no local rotation put the character exactly on the target, and as its
  // child it then follows the target's moves.
  object().set_local_position({});
  object().set_local_rotation(kQuatIdentity);
}

void VCarEnterExit::HandleEnterVehicle() {
  if (RigidBody* rb = object().get_component<RigidBody>()) {
    // Physics has to let go of the body before it is attached: otherwise gravity and collisions
    // would work against the pose the parent gives.
    rb->stop();
    rb->is_kinematic = true;
    rb->use_gravity = false;
    rb->detect_collisions = false;
    rb->constraints = RigidBody::kFreezeAll;
  }
  set_controller(false);
  if (VCarControl* c = car()) SetPlayerPosition(c->PlayerPositionSystem.sitPoint);
}

Sequence VCarEnterExit::GetIn() {
  HandleEnterVehicle();
  co_await wait_seconds(kDoorWait);
  GameObject* sit = point(&VPlayerPositionSystem::sitPoint);
  GameObject* seat = point(&VPlayerPositionSystem::Seat);
  if (sit && seat) {
    const Vec3 from = sit->position();
    // Only the height changes: x and z stay beside the door. From height 0.2 to a seat at 0.6, the
    // point is at 0.4 after 0.25 of the 0.5 seconds.
    const Vec3 to{from.x, seat->position().y, from.z};
    for (double t = 0.0; t < kSeatMove; t += world().time().delta) {
      sit->set_position(glm::mix(from, to, static_cast<float>(t / kSeatMove)));
      co_await next_frame();
    }
    // The loop ends once t reaches kSeatMove, so its last blend falls short of the target; this
    // sets the exact end.
    sit->set_position(to);
  }
  co_await wait_seconds(kSeatWait);
  // From here ExitCar is accepted and EnterCar refused; during the waits above ExitCar still
  // returns at once.
  isDriving = true;
  if (VCarControl* c = car()) SetPlayerPosition(c->PlayerPositionSystem.Seat);
  SetDriverToDrive();
}

void VCarEnterExit::SetDriverToDrive() {
  VCarControl* c = car();
  if (!c) return;
  SetPlayerPosition(c->PlayerPositionSystem.Driver);
  // The pose targets are handed over before the driver parts are enabled, so the avatar driver
  // does not start on the targets of an earlier car.
  if (AvatarDriver* driver = avatarDriver()) driver->references = c->pose;
  set_driver_parts(true);
  if (CapsuleCollider* capsule = object().get_component<CapsuleCollider>()) capsule->set_enabled(false);
  object().set_local_scale(Vec3{kSeatedScale});
  if (DrivingFlow* driving = driving_flow()) {
    driving->EnterCar();
    world().set_active(driving->carExitButton, true);
  }
}

void VCarEnterExit::ExitCar() {
  if (!isDriving) return;
  ClearDriverReferences();
  // The driver parts stop before the character changes parent, so they no longer pose it for the
  // wheel while it gets out.
  set_driver_parts(false);
  if (VCarControl* c = car()) SetPlayerPosition(c->PlayerPositionSystem.sitPoint);
  isGettingInCar = false;
  SetDoorState(false);
  object().set_local_scale(Vec3{kSeatedScale});
  start_sequence(GetOut(), "GetOut");
  // Dropped only after GetOut has been started: idle() tests both, so it does not report a free
  // character between driving and getting out.
  isDriving = false;
}

Sequence VCarEnterExit::GetOut() {
  if (VCarControl* c = car()) SetPlayerPosition(c->PlayerPositionSystem.Seat);
  co_await wait_seconds(kOutSeat);
  GameObject* sit = point(&VPlayerPositionSystem::sitPoint);
  GameObject* start = point(&VPlayerPositionSystem::SitPointStart);
  if (sit && start) {
    // The sit point still stands at seat height where GetIn left it. The start of the blend is
    // fixed, but the end is read anew each frame, so a car that still rolls is followed.
    const Vec3 from = sit->position();
    for (double t = 0.0; t < kOutMove; t += world().time().delta) {
      sit->set_position(glm::mix(from, start->position(), static_cast<float>(t / kOutMove)));
      co_await next_frame();
    }
    sit->set_position(start->position());
  }
  co_await wait_seconds(kOutWait);
  if (VCarControl* c = car()) SetPlayerPosition(c->PlayerPositionSystem.sitPoint);
  co_await wait_seconds(kOutLast);
  HandleExitVehicle();
  // Until this line the character is a child of the sit point and would be carried along with it.
  object().set_parent({});
}

void VCarEnterExit::HandleExitVehicle() {
  if (RigidBody* rb = object().get_component<RigidBody>()) {
    rb->is_kinematic = false;
    rb->use_gravity = true;
    rb->detect_collisions = true;
    // Movement is freed but rotation stays frozen, so collisions cannot tip the walking character
    // over.
    rb->constraints = RigidBody::kFreezeRotation;
  }
  if (CapsuleCollider* capsule = object().get_component<CapsuleCollider>()) capsule->set_enabled(true);
  object().set_local_scale(Vec3{kSeatedScale});
  if (GameManager* gm = GameManager::instance) {
    switch_mode(world(), gm->playModes, PlayMode::walking);
    switch_mode(world(), gm->controls, PlayMode::walking);
    if (DrivingFlow* driving = gm->flow<DrivingFlow>()) world().set_active(driving->carExitButton, false);
  }
  // Last, and outside the GameManager test, so the character can walk again even when there is no
  // manager to switch the modes.
  set_controller(true);
}

void VCarEnterExit::SetIKTransforms(ObjectId rHand, ObjectId lHand, ObjectId rLeg, ObjectId lLeg, ObjectId rKnee,
                                    ObjectId lKnee, float handWeight, float legWeight) {
  rightHand = rHand, leftHand = lHand, rightLeg = rLeg, leftLeg = lLeg, rightKnee = rKnee, leftKnee = lKnee;
  HandWeight = handWeight;
  LegWeight = legWeight;
}

void VCarEnterExit::fixed_update() {
  // Without a current car the flag is not written, and the animator keeps its last value.
  if (!CurrentVCarControl) return;
  if (Animator* a = world().component<Animator>(animator)) a->set_bool("carget", isGettingInCar);
}

void VCarEnterExit::update() {
  Animator* a = world().component<Animator>(animator);
  if (!a || !allowIK) return;
  // A target that no longer exists gets weight 0, which leaves that limb to the animation.
  auto weight = [&](ObjectId target, float w) { return world().find(target) ? w : 0.0f; };
  // The knees count as a pair: with LegWeight 0.5 and only the right knee found, both get 0.
  const bool knees = world().find(rightKnee) && world().find(leftKnee);
  const IkWeights now{allowRightHandIK ? weight(rightHand, HandWeight) : 0.0f,
                      weight(leftHand, HandWeight),
                      weight(rightLeg, HandWeight),
                      weight(leftLeg, HandWeight),
                      knees ? LegWeight : 0.0f,
                      knees ? LegWeight : 0.0f};
  // Written only when they changed, or another writer (the avatar driver) or another
  // animator has them now: afterwards they are these, as if written every frame.
  if (a == ik_written_to_ && animator == ik_animator_ && a->ik_changes() == ik_changes_ && now == ik_written_) return;
  // The order must match the entries of `now`, since the loop pairs them by index.
  static constexpr const char* kGoals[] = {"RightHand", "LeftHand", "RightFoot", "LeftFoot", "RightKnee", "LeftKnee"};
  for (std::size_t i = 0; i < now.size(); ++i) a->set_ik_weight(kGoals[i], now[i]);
  ik_written_to_ = a;
  ik_animator_ = animator;
  // Read after the loop, so that changes made by this very write are not taken for another
  // writer's in the next frame.
  ik_changes_ = a->ik_changes();
  ik_written_ = now;
}

void VCarEnterExit::describe(Describe<VCarEnterExit>& d) {
  d.op(MEMBER(EnterCar))
      .op(MEMBER(ExitCar))
      .field(MEMBER(isGettingInCar))
      .field(MEMBER(isDriving))
      .computed("drivingPoseOn", [](const VCarEnterExit& v) { return part_on(v.drivingPose()); })
      .computed("VehicleRefernce", [](const VCarEnterExit& v) { return part_on(v.VehicleRefernce()); })
      .computed("avatarDriverOn", [](const VCarEnterExit& v) { return part_on(v.avatarDriver()); })
      .field(MEMBER(HandWeight))
      .field(MEMBER(LegWeight))
      .computed("poseSet", [](const VCarEnterExit& v) { return v.avatarDriver() && v.avatarDriver()->references_set() > 0; })
      .ref(MEMBER(CurrentVCarControl));
}

}  // namespace dealership

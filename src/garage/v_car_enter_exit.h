// VCarEnterExit: the character's side of getting in and out of a car.
//
// Offers: EnterCar / ExitCar with their timed get-in (1.1 + 0.5 + 1 s) and get-out
// (0.3 + 0.5 + 0.38 + 0.4 s) sequences in game time, the door, the seat moves, the
// hand-over of the car's pose targets to the avatar driver (SetDriverToDrive,
// ClearDriverReferences), hand and foot positioning weights, and the animator's
// "carget" flag. At the seat it calls DrivingFlow::EnterCar.
// It works the character package's controller (CharCtrl, taken from its own object:
// switched off in the car, its movement step skipped while driving) and the driver
// package's AvatarDriver, DrivingPoseController and DriverVehicleReference on the
// same object (switched on at the wheel, off when leaving).
// Does not offer: which car to enter (GameManager.EnterInCar chooses), the walking
// itself (without a controller the character counts as walking whenever it is not
// in a car).
#pragma once

#include <array>
#include <cstdint>

#include "garage/v_car_control.h"
#include "platform/packages/character/third_person_character.h"
#include "platform/scene/object.h"

namespace dealership {

class Animator;

class VCarEnterExit final : public Component {
  DEALERSHIP_COMPONENT(VCarEnterExit)
 public:
  ThirdPersonCharacter* CharCtrl = nullptr;   // taken from the character at creation
  ObjectId CurrentVCarControl;     // the car object being entered or driven
  bool isGettingInCar = false;
  bool isDriving = false;
  int enterExitLayer = 0;
  ObjectId animator;               // the character's animator object
  float HandWeight = 1.0f, LegWeight = 1.0f;
  ObjectId rightHand, leftHand, rightLeg, leftLeg, rightKnee, leftKnee;
  bool allowIK = true, allowRightHandIK = true;

  static constexpr double kDoorWait = 1.1, kSeatMove = 0.5, kSeatWait = 1.0;           // game seconds
  static constexpr double kOutSeat = 0.3, kOutMove = 0.5, kOutWait = 0.38, kOutLast = 0.4;
  static constexpr float kSeatedScale = 0.95f;

  // Starts getting into CurrentVCarControl; nothing without a car or while driving.
  void EnterCar();
  // Starts getting out; nothing unless driving.
  void ExitCar();
  // Walking and idle: not in a car, not getting in or out.
  bool idle() const { return !isGettingInCar && !isDriving && !sequence_running("GetOut"); }
  void SetIKTransforms(ObjectId rHand, ObjectId lHand, ObjectId rLeg, ObjectId lLeg, ObjectId rKnee,
                       ObjectId lKnee, float handWeight, float legWeight);
  void SetDoorState(bool isOpening);
  // Attaches the character to `target` (pose copied, parented).
  void SetPlayerPosition(ObjectId target);
  void HandleEnterVehicle();
  void HandleExitVehicle();
  void SetDriverToDrive();
  void ClearDriverReferences();
  // The driver package's parts on the character (null when the object has none).
  AvatarDriver* avatarDriver() const { return object().get_component<AvatarDriver>(); }
  DrivingPoseController* drivingPose() const { return object().get_component<DrivingPoseController>(); }
  DriverVehicleReference* VehicleRefernce() const { return object().get_component<DriverVehicleReference>(); }
  void EnableCombat(bool) {}

  static void describe(Describe<VCarEnterExit>& d);

 protected:
  void awake() override;
  void fixed_update() override;
  void update() override;

 private:
  Sequence GetIn();
  Sequence GetOut();
  VCarControl* car() const;
  bool controller_on() const;
  void set_controller(bool on);
  void set_driver_parts(bool on);
  GameObject* point(ObjectId VPlayerPositionSystem::*which) const;

  // The goal weights last written, and where (see update).
  using IkWeights = std::array<float, 6>;
  IkWeights ik_written_{};
  const Animator* ik_written_to_ = nullptr;
  ObjectId ik_animator_;
  std::uint64_t ik_changes_ = 0;   // the animator's ik_changes() after that write
};

}  // namespace dealership

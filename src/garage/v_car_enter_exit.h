// VCarEnterExit: the character's side of getting in and out of a car.
//
// Offers: EnterCar / ExitCar with their timed get-in (1.1 + 0.5 + 1 s) and get-out
// (0.3 + 0.5 + 0.38 + 0.4 s) sequences in game time, the door, the seat moves, the
// hand-over of the car's pose targets to the avatar driver (SetDriverToDrive,
// ClearDriverReferences), hand and foot positioning weights, and the animator's
// "carget" flag. At the seat it calls GameManager.EnterCar.
// Does not offer: which car to enter (GameManager.EnterInCar chooses), the walking
// itself (the character controller in CharCtrl; without one the character counts as
// walking whenever it is not in a car).
#pragma once

#include "garage/v_car_control.h"
#include "platform/scene/object.h"

namespace dealership {

class VCarEnterExit : public Component {
  DEALERSHIP_COMPONENT(VCarEnterExit)
 public:
  static inline VCarEnterExit* Instance = nullptr;   // never set: the town reaches it by GameManager

  Component* CharCtrl = nullptr;   // the character package's controller, when there is one
  ObjectId CurrentVCarControl;     // the car object being entered or driven
  bool isGettingInCar = false;
  bool isDriving = false;
  int enterExitLayer = 0;
  ObjectId animator;               // the character's animator object
  float HandWeight = 1.0f, LegWeight = 1.0f;
  ObjectId rightHand, leftHand, rightLeg, leftLeg, rightKnee, leftKnee;
  bool allowIK = true, allowRightHandIK = true;
  bool drivingPoseOn = false;      // the driving pose animation controller
  bool VehicleRefernce = false;    // the driver package's car reference is on
  bool avatarDriverOn = false;
  DriverPoseRefs avatarDriver;     // the avatar driver's pose slots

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
  void ClearDriverReferences() { avatarDriver = {}; }
  void EnableCombat(bool) {}

  static void describe(Describe<VCarEnterExit>& d);

 protected:
  void fixed_update() override;
  void update() override;
  void on_destroy() override;

 private:
  Sequence GetIn();
  Sequence GetOut();
  VCarControl* car() const;
  bool controller_on() const;
  void set_controller(bool on);
  GameObject* point(ObjectId VPlayerPositionSystem::*which) const;
};

}  // namespace dealership

// DrivingFlow: getting in and out of cars and putting a stuck car back, the part of
// GameManager that decides which buttons a car offers.
//
// Offers: carInteractwirhCharacterCheck / carNotInteractwirhCharacterCheck (the
// buttons for a car the character reached), EnterBtnOn/EnterBtnoff, EnterInCar (the
// button; the real-time 3 s release of the body), EnterCar (the switch to driving at
// the seat, with the slot reservation), ExitCar, EnterInCarInGarage, ResetCar,
// RestartAfterfall and RespawnAtNearestWaypoint.
// The car being driven is recorded when entering (`drivenCarId`) and every later step
// works on it, so a change of `carEnterId` mid-sequence (another car's trigger, a
// customer) never freezes or moves the wrong car.
// Does not offer: the character's own get-in and get-out (VCarEnterExit), towing
// (TowFlow).
#pragma once

#include <map>
#include <vector>

#include "platform/scene/object.h"

namespace dealership {

class GameManager;
class CarPutSaleID;

class DrivingFlow {
 public:
  // Buttons and panels the car check shows (with GameManager's putSaleBtn).
  ObjectId directenterBtn, carEnterBtn, putsaleBtn, aftersalePutBtn, carExitButton;
  ObjectId auctioncarMovePanel;
  ObjectId AllMissions, garageQuestionMark, repairQuestionMark, repairsmallPanel;
  ObjectId miniMap;                 // the small map
  ObjectId carEnterExit;            // the character (VCarEnterExit)
  std::vector<ObjectId> waypoints;  // route waypoints for RestartAfterfall
  bool alreadyEquipped = false, alreadyEquipped1 = false;
  std::map<int, ObjectId> cachedAudio;   // car index -> its engine audio object
  int drivenCarId = -1;             // the car entered or driven; -1 none

  static constexpr double kKinematicRelease = 3.0;   // real seconds after the button
  static constexpr float kResetLift = 2.0f;          // metres

  void carInteractwirhCharacterCheck(int a);
  void carNotInteractwirhCharacterCheck();
  void EnterBtnOn();
  void EnterBtnoff();
  // Starts getting into the car at carEnterId; only while the character walks and idles.
  void EnterInCar();
  // The character sits: switch to driving, reserve a slot for a car without one.
  void EnterCar();
  // Gets out of the driven car; nothing when none is driven.
  void ExitCar();
  void EnterInCarInGarage(int a);
  // Upright and 2 m up, heading kept; only with a wheel on the ground.
  void ResetCar();
  void RestartAfterfall();
  void RespawnAtNearestWaypoint();

 protected:
  ~DrivingFlow() = default;
  // For GameManager::describe.
  template <class D>
  static void describe_driving(D& d);

 private:
  GameManager& self();
  Sequence IsKinteMaticoff(int car);
  GameObject* car_object(int a);
  ObjectId engine_audio(int a);
  void minimap_follows(int car, bool driving);
  void reserve_slot(int car);
};

template <class D>
void DrivingFlow::describe_driving(D& d) {
  d.op("carInteractwirhCharacterCheck", &DrivingFlow::carInteractwirhCharacterCheck)
      .op("carNotInteractwirhCharacterCheck", &DrivingFlow::carNotInteractwirhCharacterCheck)
      .op("EnterBtnOn", &DrivingFlow::EnterBtnOn)
      .op("EnterBtnoff", &DrivingFlow::EnterBtnoff)
      .op("EnterInCar", &DrivingFlow::EnterInCar)
      .op("ExitCar", &DrivingFlow::ExitCar)
      .op("EnterInCarInGarage", &DrivingFlow::EnterInCarInGarage)
      .op("ResetCar", &DrivingFlow::ResetCar)
      .op("RestartAfterfall", &DrivingFlow::RestartAfterfall)
      .op("RespawnAtNearestWaypoint", &DrivingFlow::RespawnAtNearestWaypoint)
      .field("alreadyEquipped", &DrivingFlow::alreadyEquipped)
      .field("drivenCarId", &DrivingFlow::drivenCarId)
      .ref("directenterBtn", &DrivingFlow::directenterBtn)
      .ref("carEnterBtn", &DrivingFlow::carEnterBtn)
      .ref("putsaleBtn", &DrivingFlow::putsaleBtn)
      .ref("aftersalePutBtn", &DrivingFlow::aftersalePutBtn)
      .ref("carExitButton", &DrivingFlow::carExitButton)
      .ref("auctioncarMovePanel", &DrivingFlow::auctioncarMovePanel)
      .ref("AllMissions", &DrivingFlow::AllMissions)
      .ref("miniMap", &DrivingFlow::miniMap)
      .ref("carEnterExit", &DrivingFlow::carEnterExit)
      .ref("waypoints", &DrivingFlow::waypoints);
}

}  // namespace dealership

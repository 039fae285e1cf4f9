// DrivingFlow: getting in and out of cars and putting a stuck car back, a part of
// GameManager (published.h): it sits on the GameManager object and its members are
// reached as GameManager's.
//
// Offers: carInteractwirhCharacterCheck / carNotInteractwirhCharacterCheck (the
// buttons for a car the character reached; leaving it, or reaching another, also closes
// the drive-or-tow choice and the delivery confirmation opened at it),
// EnterBtnOn/EnterBtnoff, EnterInCar (the button; the real-time 3 s release of the body),
// EnterCar (the switch to driving at the seat, with the slot reservation), ExitCar,
// EnterInCarInGarage, ResetCar, RestartAfterfall and RespawnAtNearestWaypoint; the Sale
// button (putsaleBtn) names the car it was offered for, which SelectOfferedSaleCar makes
// the car at hand before the price panel opens (a customer or a sale since may have
// changed `_putSaleIndex`).
// The car being driven is recorded when entering (`drivenCarId`) and every later step
// works on it, so a change of `carEnterId` mid-sequence (another car's trigger, a
// customer) never freezes or moves the wrong car. Getting in hands the small map (its
// route start, the map item and map camera it follows) to the car, and the weather's
// render camera to the car's camera once the body is released; getting out hands both
// back to the walker.
// Does not offer: the character's own get-in and get-out (VCarEnterExit), towing
// (TowFlow).
#pragma once

#include <map>
#include <vector>

#include "core/town_moves.h"
#include "platform/scene/object.h"

namespace dealership {

class CarBuyCheck;
class GameManager;
struct CarData;

class DrivingFlow final : public Component, public CarLeaving {
  DEALERSHIP_COMPONENT(DrivingFlow)
 public:
  // Buttons and panels the car check shows (with GameManager's putSaleBtn).
  ObjectId directenterBtn, carEnterBtn, putsaleBtn, aftersalePutBtn, carExitButton;
  ObjectId auctioncarMovePanel;
  ObjectId AllMissions, garageQuestionMark, repairQuestionMark, repairsmallPanel;
  ObjectId carEnterExit;            // the character (VCarEnterExit)
  ObjectId playerCamera1;           // the walker's camera, the weather's while walking
  std::vector<ObjectId> waypoints;  // route waypoints for RestartAfterfall
  bool alreadyEquipped = false;     // the reached car may drive from the slot it holds, all others being full
  std::map<int, ObjectId> cachedAudio;   // car index -> its engine audio object
  int drivenCarId = -1;             // the car entered or driven; -1 none
  int putsaleCar = -1;              // the car the Sale button was offered for; -1 none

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
  void ExitCar() override;
  void EnterInCarInGarage(int a);
  // Upright and 2 m up, heading kept; only with a wheel on the ground.
  void ResetCar();
  void RestartAfterfall();
  void RespawnAtNearestWaypoint();
  // The drive-or-tow choice was settled elsewhere (a tow was paid): its button goes.
  void car_choice_taken();
  // Shows the Sale button for `car` (a car parked in a slot).
  void offer_sale(int car);
  // Takes the Sale button away when it was offered for `car` (the car left the lot).
  void withdraw_sale(int car);
  // The Sale button's first step: its car becomes `_putSaleIndex`.
  void SelectOfferedSaleCar();

  static void describe(Describe<DrivingFlow>& d);

 private:
  GameManager& gm();
  GameObject* car_object(int a);
  // --- the car check's steps ---
  bool may_leave_slots(int a);
  bool offer_withdrawal(int a, const CarData& entry);
  void offer_owned_car_buttons(int a, const CarBuyCheck* check, CarData& entry);
  void offer_sale_buttons(int a, const CarBuyCheck* check, const CarData& entry);
  void show_enter_button(bool shown);
  void close_car_choice();
  // --- getting in and out ---
  void show_driving_markers();
  void engine_on(int a, GameObject& car);
  void hold_still(GameObject& car);
  Sequence IsKinteMaticoff(int car);
  void log_drive(int a);
  void repair_area_collider(bool shown);
  void show_driving_controls();
  void start_car(GameObject& car);
  void reserve_slot(int car);
  void hide_driving_markers();
  void park(GameObject& car);
  ObjectId engine_audio(int a);
  void minimap_follows(int car, bool driving);
  void weather_renders_with(ObjectId camera);
  // --- recovery ---
  GameObject* recovered_car();
};

}  // namespace dealership

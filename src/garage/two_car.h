// TwoCar: the tow truck, its ramp and its drive, the direct delivery behind the fade,
// moving a car into a workshop bay, and closing the customization view.
//
// Offers: the scene-wide `_instance` (the first that starts), SetCarPosition (the car
// rolls along `splin` or `splin1` onto the ramp; 3 s later the platform lifts it, 1.5 s
// later the truck drives off for `moveDuration`, then the car is put in its slot and
// the truck goes back), DirectTwoCar, RampDown/RampUP, carmoveRepairashop (2 s behind
// the fade) and CustomizationBack. Every step works on the car the tow flow recorded
// when the tow was paid (`towedCarId`), or the car recorded when the workshop move was
// pressed. The start poses of the truck and of the paths' last points are taken at
// scene start and restored after each drive.
// Does not offer: paying (TowFlow), the workshop bays' own trigger (repair shop).
#pragma once

#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace dealership {

class GameManager;

class TwoCar : public Component {
  DEALERSHIP_COMPONENT(TwoCar)
 public:
  static inline TwoCar* _instance = nullptr;

  ObjectId customizationBtn, customizationBtn1;
  ObjectId directTwocarPanel, buyTruckTwocarPanel;
  float tyreMOveSpeed = 360.0f;          // degrees per second about the wheel's axle
  std::vector<ObjectId> truckWheel;
  ObjectId chesisParent;                 // normal parent of wayPoint and wayPoint1
  ObjectId customizationBoxCollider;     // the workshop entry trigger
  ObjectId dummyCamera;                  // the customization view's camera
  ObjectId playerCamera;                 // the player's camera, shown again on leaving it
  ObjectId repairPoint;
  Vec3 _firstWayPointPosition{}, _firstWayPointPosition1{};
  Quat _firstWayPointPosirotationtion = kQuatIdentity, _firstWayPointPosirotationtion1 = kQuatIdentity;
  Vec3 positionFirstTruck{};
  ObjectId wayPoint, wayPoint1;          // the paths' last points, riding on the truck
  float truckMoveSpeed = 8.0f;           // metres per second
  bool move = false;                     // the truck is driving off
  ObjectId truck, hydrolick;             // the truck and its lifting platform
  ObjectId splin, splin1;                // SplinePath objects onto the ramp
  ObjectId truckRamp;                    // the ramp's Animator
  ObjectId twoCarObject;                 // the truck object shown during a tow
  float moveTimer = 0.0f;                // seconds driven so far
  float moveDuration = 4.0f;             // seconds the truck drives
  int workshopCarId = -1;                // the car of a pending workshop move; -1 none

  static constexpr float kFollowSpeed = 5.0f;       // metres per second along the path
  static constexpr double kRampWait = 3.0;          // real seconds before the platform lifts
  static constexpr double kTruckWait = 1.5;         // real seconds before the truck drives
  static constexpr double kWorkshopWait = 2.0;      // real seconds behind the fade
  static constexpr const char* kRampDownState = "hydrolick1";
  static constexpr const char* kRampUpState = "hydrolick1 0";
  static constexpr const char* kRepairShopBay = "RepairShop";

  // Cars that come onto the ramp by the second path (catalogue indices).
  static bool uses_second_path(int car);

  void SetCarPosition();
  void DirectTwoCar();
  void RampDown();
  void RampUP();
  // Moves the car at carEnterId into the first free workshop bay, behind the fade.
  void carmoveRepairashop();
  void CustomizationBack();

  static void describe(Describe<TwoCar>& d);

 protected:
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  Sequence Waitramp();
  Sequence TruckMove();
  Sequence CarMoveRepairAreaWait(int car);
  void square_path_ends();
  void roll_onto_ramp(int car, GameObject& object);
  GameObject* free_bay(const GameManager& gm);
  void free_car(GameObject& car);
  void place_in_bay(GameObject& car, const GameObject& bay);
  GameObject* car_object(int car) const;
  void drive(float dt);
  void arrive();
  GameObject* unload(int car);
  void park_in_slot(int car, GameObject& object);
  void finish_tow();
  void reset_truck();
  void restore_controls();
  void hide_customization_buttons();
};

}  // namespace dealership

// CarBuyCheck: the component on every car in the town.
//
// Offers: the car's catalogue `id`, kind and body class, the names of its saved
// position, rotation, market-value and sold-for-good keys, restoring its place when
// enabled (saved place 0.1 s later, else its first spawn point), the market-value
// mirror (checked every frame by MarketValueMirrors, written when it moved), the
// distance feed for the achievements (a car standing still rests until it moves), and the reactions to
// the town's areas by tag ("Character", "Ground", "AuctionStart", "StartPoint",
// "RepairShop", "Outrepairarea", "GarageExitPoint").
// Parked cars stand on switched-off wheels; the repair shop stops the car and makes its
// body kinematic.
// Does not offer: driving or physics bodies (the vehicle package drives the car).
#pragma once

#include <string>

#include "core/car_data.h"
#include "garage/car_records.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_event.h"

namespace dealership {

class GameManager;
class RigidBody;

class CarBuyCheck final : public Component {
  DEALERSHIP_COMPONENT(CarBuyCheck)
 public:
  int id = 0;                          // catalogue index
  CarModel carmodel = CarModel::normal;
  AuctioCar auctionCar = AuctioCar::normal;
  ObjectId engineSound;
  ObjectId forSaleSign;
  bool exitSaleArea = false;
  bool startPoint = false;
  bool isInAuction = false;            // inside the auction's drive-in area
  float movementThreshold = 0.01f;     // metres per frame counted as driving (no `rb`)
  ObjectId rb;                         // body whose speed tells driving; may be empty
  Vec3 lastPosition{};
  float markeatvalue = 0.0f;           // coins: first market value
  std::string markeatvleustring, saleOutSave;
  std::string positionx, postiony, poistionz, rotationx, rotationy, rotationz;
  float x = 0.0f, y = 0.0f, z = 0.0f;  // saved position read at enable
  UiEvent<> onClick, exitClick;

  static constexpr float kTeleportDistance = 50.0f;    // metres in one frame: a jump
  static constexpr float kDistanceCap = 10.0f;         // distanceDriven stops here
  static constexpr float kMetresPerKilometre = 1000.0f;
  static constexpr float kDistanceFactor = 2.0f;       // counted kilometres per kilometre
  static constexpr float kMovingSpeed = 0.1f;          // m/s of `rb` counted as driving
  static constexpr double kTeleportDelay = 0.1;        // real seconds
  static constexpr int kRepairShopTaskEntries = 2;     // entries that complete the task
  static constexpr int kRepairShopTask = 9;

  // Adds the last movement to the achievements' distance (jumps only move lastPosition).
  void AddDistance();
  // Starts the seller conversation for this car.
  void IntractionWithUser();
  // Writes the car's position keys and its rotation keys (degrees, each in [0, 360)).
  void SavePose(Vec3 position, Vec3 euler_degrees);
  // Saves the place of each open slot naming this car, so a reload puts it back there;
  // a slot whose hold was cleared still counts.
  void save_slot_pose();
  // The car's own physics body (taken at scene start), or nullptr.
  RigidBody* rig() const;

  static void describe(Describe<CarBuyCheck>& d);

 protected:
  void on_enable() override;
  void on_disable() override;
  void start() override;
  void update() override;
  void on_trigger_enter(GameObject& other) override;
  void on_trigger_exit(GameObject& other) override;

 private:
  Sequence TelePortCar();
  void repair_shop_arrival(GameObject& area);
  void workshop_exit();
  CarData* entry() const;
  void set_wheels(bool on);
  void stop_moving();

  RigidBody* rig_ = nullptr;
};

}  // namespace dealership

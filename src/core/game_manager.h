// GameManager: the one controller of the town scene, the facade its flows are parts of.
//
// Offers: the scene-wide `instance` (cleared when its object goes, so a reloaded scene
// registers its own), the car catalogue `carData`, the scene's cars, slots, panels and
// labels, the state several flows share (the car in hand, the car dealt with, the small
// map, the guide paths), the money displays (UpdateAmount, UpdateDiamond), leaving to
// the menu (MainMenue), ResetGame, the steering button flags, the first-run flags
// written on pause and quit, and its four per-frame checks (the auction lot's bar, which
// closes the lot through core/auction_lot.h when it fills, workshop
// milestone, lift, route arrival), each idle while its flag is unset.
// Does not offer: the flows. Each is a component on the same object, published under
// GameManager's name (platform/scene/published.h) and reached here with flow<...>():
// settings (menu), the second office, driving and towing (garage), buying and selling
// (trade).
#pragma once

#include <cstdint>
#include <vector>

#include "core/car_data.h"
#include "platform/packages/minimap/map_route.h"
#include "platform/scene/object.h"

namespace dealership {

class GameManager final : public Component {
  DEALERSHIP_COMPONENT(GameManager)
 public:
  static inline GameManager* instance = nullptr;
  // The GameManager a part of it (a flow on the same object) sits beside; nullptr when
  // the part was put on another object.
  static GameManager* beside(const Component& part) { return part.object().get_component<GameManager>(); }
  // The same for a part that is always put beside it (the town's flows); asserts it is.
  static GameManager& of(const Component& part);
  // A part of this GameManager (a flow on its object), or nullptr.
  template <class Part> Part* flow() const { return object().get_component<Part>(); }

  // --- catalogue and cars -------------------------------------------------------
  GameConstaints carData;
  std::vector<ObjectId> cars;                    // car objects, index = catalogue index
  std::vector<ObjectId> buyer;                   // sellers (null: no seller)
  std::vector<ObjectId> buyerStartPoint;
  std::vector<ObjectId> carBuyPoints;
  std::vector<ObjectId> buyerQuestionMarkArrow;
  std::vector<ObjectId> carFirstSpawnPoint;
  std::vector<ObjectId> customerMovePoint;       // grown when cars are parked
  std::vector<ObjectId> towPoints;               // slot objects of both offices, in order
  std::vector<ObjectId> garageAreaPoint;         // workshop bays (GargeArea)
  std::vector<ObjectId> playModes;               // driving, walking
  std::vector<ObjectId> controls;                // driving controls, walking controls

  // --- labels and panels --------------------------------------------------------
  ObjectId totallCoins, customizationAmountText, customizationAmountText1, playerControlsCoinText,
      playerControlsCoinText1, playerControlsCoinText2, playerControlsCoinText3;
  ObjectId diamondAmountText;
  ObjectId noSlotAvailbePanel;
  ObjectId gameOver;
  ObjectId customizatioNBtn;
  ObjectId tenPercentageImage;
  ObjectId repairPersonPanel;
  ObjectId repairCollider, repairAreaouterCollider;
  ObjectId garageExitPoint, garageMaincollider;
  ObjectId fillSlider;
  // Shown while the auction hall is open: the town's label and its marker at the hall.
  ObjectId auctionTExt, auctionParticlePoint;
  ObjectId liftAnchor;
  ObjectId mapRoutes;        // the minimap's MapRoute: its start point travels to its destination point
  ObjectId weatherSystem;   // the weather package's object (WeatherSystem)
  // Shared by buying and driving: the "Drive" button offered beside an owned car on sale.
  ObjectId putSaleBtn;
  ObjectId miniMap;                // the small map: hidden while getting in and while towing
  std::vector<ObjectId> splines;   // guide paths: 2 hidden on the car sheet, 3 after a delivery, 4 to the sale area

  // --- state ----------------------------------------------------------------------
  int carEnterId = 0;
  int _tempValue = 0;            // catalogue index of the car the player is dealing with
  int _putSaleIndex = 0;
  int repairAreaValue = 0;
  int lifterCar = -1;            // the car on the lift, captured when its repair was paid
  int filledSlots = 0;
  int carSpawnCount = 0;
  bool isDriving = false;        // the character is at the wheel of carEnterId
  std::int64_t actionFrame = -1; // the frame a car action was last taken in (garage/player_actions.h)
  bool custoMizearea = false;
  bool repairareaCheck = false;
  bool timerstart = false, aibid = false;
  bool lifter = false;
  bool gpsstar = false;
  bool isTurningLeft = false, isTurningRight = false, isTurningHandBreak = false;

  static constexpr int kMillionCoins = 1000000;
  static constexpr int kResetCoins = 5000000;
  static constexpr float kResetDiamonds = 500.0f;
  static constexpr double kCarSpawnDelay = 0.5;              // real seconds
  static constexpr float kAuctionBarRate = 0.2f;             // bar per second: 5 s in all
  static constexpr float kRouteArrival = 7.0f;               // metres
  static constexpr int kFullGarage = 3;                      // occupied workshop bays

  // --- operations -------------------------------------------------------------------
  void OnLeftTurnButtonDown() { isTurningLeft = true; }
  void OnLeftTurnButtonUp() { isTurningLeft = false; }
  void OnRightTurnButtonDown() { isTurningRight = true; }
  void OnRightTurnButtonUp() { isTurningRight = false; }
  void OnHandBreakButtonDown() { isTurningHandBreak = true; }
  void OnHandBreakButtonUp() { isTurningHandBreak = false; }
  // Refreshes the seven coin labels from "Coins"; fires the million-coin milestone once.
  void UpdateAmount(int amount);
  // Refreshes the diamond label from "Diamond".
  void UpdateDiamond(float amount);
  // Leaves for the menu scene (at frame end) and marks the tutorial done.
  void MainMenue();
  // Reloads the scene; once the old one is gone, deletes every saved key and grants the
  // reset balance.
  void ResetGame();

  // Makes `travelling` (the driven car or the character) the route's starting point.
  void set_route_start(ObjectId travelling);
  // The catalogue entry of car `id`; asserts a valid index.
  CarData& car(int id);

  static void describe(Describe<GameManager>& d);

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;
  void on_destroy() override;
  void on_application_pause(bool paused) override;
  void on_application_quit() override;

 private:
  Sequence carSpawnDealy();
  void mark_tutorial_done();
  void auction_countdown();
  void garage_milestone();
  void lift();
  void route_arrival();
};

}  // namespace dealership

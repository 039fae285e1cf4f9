// RepairShopFlow: every way a damaged car is repaired, a part of GameManager: the talk
// with the mechanic, the paid repair on the lift, the damage notice that first lowers
// a damaged car's market value, and the quick repair from the driving controls.
//
// Offers: RepairPersonConversationStart, RePairCar, RepairAreaDemadge, showFullrepairPanel,
// demadgeCheck (SmallRepairpanelon), RepairDemadgeInGamePlay, CloseRepairPanel, and
// the lift's rise and fall. Mended: a lift repair is priced from the car's damage at
// payment and paid once (a second press while the mechanic works charges nothing); an
// undamaged car is neither charged nor lifted; the car lifted is the bay's, captured at
// payment; a paid repair is saved with its payment ("RepairPendingCar"), so one cut
// short by a scene end completes at the next start; the notice never takes the value
// below 0.
// Rests while the lift stands: nothing a frame unless a repair runs.
// Does not offer: the mechanic's walk and work (repairPerson), the damage record
// (CompleteCarDamageSystem).
#pragma once

#include <string>

#include "platform/scene/object.h"
#include "workshop/damage_rules.h"

namespace dealership {

class CompleteCarDamageSystem;
class GameManager;

class RepairShopFlow final : public Component {
  DEALERSHIP_COMPONENT(RepairShopFlow)
 public:
  // --- objects (set by the workshop's builder) ---
  ObjectId repairFillImage;            // the progress bar's fill; its parent is the bar
  ObjectId gamePlayrepairBtn;          // the quick repair's button
  ObjectId repairBigPanel;             // two faces: the notice and the mechanic's offer
  ObjectId putAreademageThing, repairReademadgeThing;
  ObjectId repairAreademadgeText, repairamountText;
  ObjectId lifterAnim;                 // the lift (an Animator: "lifter" up, "lifter 0" down)
  ObjectId repairPeson;                // the mechanic (repairPerson)
  ObjectId carRePairSpec;              // the bay's sign, hidden while a repair runs
  ObjectId repairAreaCamera;           // the view of the bay while the mechanic works

  // --- data (assets/workshop.json) ---
  int quickRepairPrice = 1000;         // coins
  float quickRepairFrom = 12.0f;       // percent
  float smallPanelDelay = 1.0f;        // real seconds
  float liftRaise = 1.6f;              // metres
  float liftSpeed = 0.8f;              // metres per second

  // --- state ---
  int repairCarAmount = 0;             // coins: the price the mechanic offers
  int liftedCar = -1;                  // the car on the lift, from payment until the mechanic is home

  static constexpr const char* kPendingRepair = "RepairPendingCar";   // a paid repair not yet done
  static constexpr const char* kAlreadyRepaired = "This car Already Repair";
  static constexpr const char* kDamaged = "YOUR CAR IS DEMAGED";

  void RepairPersonConversationStart();
  void RePairCar();
  void RepairAreaDemadge();
  void showFullrepairPanel();
  void demadgeCheck();
  void RepairDemadgeInGamePlay();
  void CloseRepairPanel();
  // The mechanic's work ended: the lift goes down.
  void lower_lift();
  // The mechanic is home: the car leaves the lift, which stands at rest again.
  void release_lift();

  static void describe(Describe<RepairShopFlow>& d);

 protected:
  void start() override;
  void update() override;

 private:
  GameManager& manager();
  CompleteCarDamageSystem* damage_of(int car);
  DamageClass class_of(int car);
  float class_value(int car, DamageClass c);
  Sequence SmallRepairpanelon();
  void show_offer(bool damaged);
  void start_lift(int car);
  void complete_repair(int car);
  void raise_value(int car, DamageClass c);
  void show_notice_face();
  void alert_no_coins();

  float liftRest_ = 0.0f;   // the lift's height at rest
};

}  // namespace dealership

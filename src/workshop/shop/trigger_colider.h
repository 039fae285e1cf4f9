// TriggerColider: a trigger that reacts to objects of its `tag` when its own object is
// named `name`. On the workshop entrance (the object "RepairShop", a workshop bay too)
// it parks the arriving car: daily task 7 once, the car frozen in the workshop and
// saved there, the bay taken, the player out of the car beside it, the workshop's exit
// opened and the entrance's own box off until the car leaves by that exit.
//
// Offers: the fields of the design (`playerPoint`, `onClick`, `exitClick`, `tag`, `name`).
// Does not offer: the dealer's talk (its panel is shown when the scene has one).
#pragma once

#include <string>

#include "platform/scene/object.h"
#include "platform/ui/ui_event.h"

namespace dealership {

class CarBuyCheck;

class TriggerColider final : public Component {
  DEALERSHIP_COMPONENT(TriggerColider)
 public:
  ObjectId playerPoint;             // where the character is placed when it came on foot
  ObjectId fadeIMage, playerEnterBtn;   // not used
  ObjectId customizeDealerPanel;    // the dealer's offer, shown after the fade (when built)
  UiEvent<> onClick, exitClick;
  std::string tag = "Cars";         // what it reacts to
  std::string name = "RepairShop";  // the object name it must carry itself

  static constexpr const char* kWorkshop = "RepairShop";
  static constexpr const char* kEnterTaskKey = "garageenterdailytaskset";
  static constexpr const char* kEntranceSlotFill = "RepairShopSlotFill";   // the entrance bay's key
  static constexpr int kEnterTask = 7;
  static constexpr double kFadeWait = 0.5;   // real seconds

  static void describe(Describe<TriggerColider>& d);

 protected:
  void on_trigger_enter(GameObject& other) override;
  void on_trigger_exit(GameObject& other) override;

 private:
  void park_in_workshop(GameObject& car, CarBuyCheck& check);
  Sequence AfterFade();
};

}  // namespace dealership

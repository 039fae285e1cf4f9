// CarBuyIdS: the buy point by a seller, where the player meets the seller and where a
// car's first parked place is taken.
#pragma once

#include "platform/scene/object.h"
#include "platform/ui/ui_event.h"

namespace dealership {

class CarBuyIdS : public Component {
  DEALERSHIP_COMPONENT(CarBuyIdS)
 public:
  int id = 0;                 // catalogue index of the seller's car
  UiEvent<> onClick, exitClick;

  // Starts the seller conversation for this car.
  void IntractionWithUser();

  static void describe(Describe<CarBuyIdS>& d);

 protected:
  void on_enable() override;
  void start() override;
  void on_trigger_enter(GameObject& other) override;
  void on_trigger_exit(GameObject& other) override;
};

}  // namespace dealership

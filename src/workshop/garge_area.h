// GargeArea: one workshop bay; `equipSlot` tells that a car stands in it.
// Its own trigger (workshop/shop/garge_area_trigger.h) and the workshop's entrance
// fill and empty it; the tow and the achievements read it.
#pragma once

#include <string>

#include "platform/scene/object.h"
#include "platform/ui/ui_event.h"

namespace dealership {

class GargeArea final : public Component {
  DEALERSHIP_COMPONENT(GargeArea)
 public:
  ObjectId checkpoint;        // the bay's floor marker (SlotMarker), may be none
  ObjectId car;               // the car last parked in it
  std::string garageSlotFill; // a key set to 1 whenever a car is parked in it
  bool equipSlot = false;     // a car stands in the bay
  UiEvent<> onClick, exitClick;   // run when a car parks there and when it leaves
  static void describe(Describe<GargeArea>& d) {
    d.ref(MEMBER(checkpoint)).ref(MEMBER(car)).field(MEMBER(garageSlotFill)).field(MEMBER(equipSlot));
  }
};

}  // namespace dealership

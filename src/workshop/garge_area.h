// GargeArea: one workshop bay; `equipSlot` tells that a car stands in it.
// The repair flow that fills and empties bays lives with the repair shop.
#pragma once

#include <string>

#include "platform/scene/object.h"

namespace dealership {

class GargeArea : public Component {
  DEALERSHIP_COMPONENT(GargeArea)
 public:
  bool equipSlot = false;     // a car stands in the bay
  ObjectId car;               // the car last parked in it
  std::string garageSlotFill; // a key set to 1 whenever a car is parked in it
  static void describe(Describe<GargeArea>& d) {
    d.field(MEMBER(equipSlot)).ref(MEMBER(car)).field(MEMBER(garageSlotFill));
  }
};

}  // namespace dealership

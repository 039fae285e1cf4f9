// GargeArea: one workshop bay; `equipSlot` tells that a car stands in it.
// The repair flow that fills and empties bays lives with the repair shop.
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class GargeArea : public Component {
  DEALERSHIP_COMPONENT(GargeArea)
 public:
  bool equipSlot = false;   // a car stands in the bay
  static void describe(Describe<GargeArea>& d) { d.field(MEMBER(equipSlot)); }
};

}  // namespace dealership

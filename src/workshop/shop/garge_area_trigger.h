// GargeAreaTrigger: the workshop bay's own trigger. A car driven (or towed) into a free
// bay parks there: the route display goes, the marker turns red, the bay's and the car's
// workshop keys are 1, the fade of a workshop move goes and the bay runs `onClick`.
// When that car leaves, the marker turns green, the bay is free and runs `exitClick`.
//
// Offers: the reaction of the GargeArea beside it. The bay named "RepairShop" (the
// workshop's entrance) ignores its own trigger: the entrance parks its cars.
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class GargeArea;

class GargeAreaTrigger final : public Component {
  DEALERSHIP_COMPONENT(GargeAreaTrigger)
 public:
  static constexpr const char* kCarTag = "Cars";
  static void describe(Describe<GargeAreaTrigger>&) {}

 protected:
  void on_trigger_enter(GameObject& other) override;
  void on_trigger_exit(GameObject& other) override;

 private:
  GargeArea* own_bay() const;
  void park(GargeArea& bay, GameObject& car);
};

}  // namespace dealership

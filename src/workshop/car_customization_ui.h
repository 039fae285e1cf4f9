// CarCustomizationUI: owner of the game scene's one not-enough-coins alert.
//
// Offers: the scene-wide `instance` and `notEnoughCoinsAlert`, which every purchase
// that lacks coins shows. The customization screen itself comes later.
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class CarCustomizationUI : public Component {
  DEALERSHIP_COMPONENT(CarCustomizationUI)
 public:
  static inline CarCustomizationUI* instance = nullptr;
  ObjectId notEnoughCoinsAlert;   // the alert panel

  // Shows the alert; a scene without it shows nothing.
  void ShowNotEnoughCoins();

  static void describe(Describe<CarCustomizationUI>& d) {
    d.ref(MEMBER(notEnoughCoinsAlert));
  }

 protected:
  void awake() override {
    if (!instance) instance = this;
  }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace dealership

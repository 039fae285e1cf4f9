/*
 * Activates the alert panel that the component refers to by object id.
 */
#include "workshop/car_customization_ui.h"

#include "platform/scene/world.h"

namespace dealership {

void CarCustomizationUI::ShowNotEnoughCoins() {
  if (GameObject* alert = world().find(notEnoughCoinsAlert)) alert->set_active(true);
}

}  // namespace dealership

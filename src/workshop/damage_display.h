// DamageDisplay: the damage button and the two sets of damage pictures every car's
// damage record writes to, held beside GameManager and published under its name
// (`GameManager.demadgeBtn`, `GameManager.frontHalfImage1`, ...).
//
// Offers: the seven references; show_button; show_picture_set / hide_first_set /
// hide_all for the records.
// Does not offer: deciding what to show (CompleteCarDamageSystem).
#pragma once

#include <array>

#include "platform/scene/object.h"

namespace dealership {

class DamageDisplay : public Component {
  DEALERSHIP_COMPONENT(DamageDisplay)
 public:
  ObjectId demadgeBtn;                                    // the damage button of the driving controls
  ObjectId frontHalfImage, backHalfImage, fullBodyImage;      // the first picture set
  ObjectId frontHalfImage1, backHalfImage1, fullBodyImage1;   // the second, hidden only by a repair

  void show_button(bool shown);
  // "front", "back" or "full" shows that picture of both sets; anything else none.
  void show_pictures(std::string_view area);
  void hide_first_set();
  void hide_all();

  static void describe(Describe<DamageDisplay>& d);
};

}  // namespace dealership

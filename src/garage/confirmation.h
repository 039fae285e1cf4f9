// Confirmation: a short line over the view that says what just happened and what to do
// next (a car bought, a car listed), shown for a few seconds of real time. Its panel
// is faint and holds no button, so it never takes a click from what lies under it.
//
// Offers: Confirmation::tell (shows the line on the scene's confirmation; nothing when
// the scene has none), the line shown (`text` of its label), hiding after `seconds`.
// Does not offer: a queue (a new line replaces the one shown and restarts the wait).
#pragma once

#include <string>

#include "platform/scene/object.h"

namespace dealership {

class Confirmation : public Component {
  DEALERSHIP_COMPONENT(Confirmation)
 public:
  ObjectId panel;          // shown while a line is up
  ObjectId label;          // the line
  double seconds = 6.0;    // real seconds a line stays

  void Show(std::string line);
  static void tell(World& world, std::string line);
  static void describe(Describe<Confirmation>& d);

 private:
  Sequence hide_later();
};

}  // namespace dealership

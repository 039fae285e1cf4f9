// Camera: a fixed view of the scene that the front end draws from while its object is
// shown (the auction hall's view from the seat, a gate's view of the car coming out);
// the view looks along the object's forward. Of several shown, the highest `depth`
// draws (a gate's view over the seat's). While none is shown the front end follows the
// player with its own.
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class Camera : public Component {
  DEALERSHIP_COMPONENT(Camera)
 public:
  float field_of_view = 60.0f;   // degrees, top to bottom
  int depth = 0;                 // of several shown, the highest draws

  static void describe(Describe<Camera>& d) { d.field(MEMBER(field_of_view)).field(MEMBER(depth)); }
};

}  // namespace dealership

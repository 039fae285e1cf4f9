// Material: how a drawn object's surface looks — a colour and an optional picture.
//
// Offers: the colour (RGBA, 0..1) and a picture name; the front end paints the
// object's body parts with them, and the game repaints a car by changing them.
// Does not offer: shaders, lighting or several layers (one colour, one picture).
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/scene/object.h"

namespace dealership {

class Material : public Component {
  DEALERSHIP_COMPONENT(Material)
 public:
  Vec4 color{1, 1, 1, 1};   // RGBA 0..1
  std::string texture;      // picture name under assets/; empty: the colour alone

  static void describe(Describe<Material>& d);
};

}  // namespace dealership

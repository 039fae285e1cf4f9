// BodyShape: the shape a drawn object's body has, by name — a car's body type.
//
// Offers: the name ("Coupe", "Sedan", "SUV", ... as the catalogue gives it); the front
// end draws the object with its mesh for that name. Does not offer: the mesh itself or
// any effect on physics (the collider stays what the game gave it).
#pragma once

#include <string>

#include "platform/scene/object.h"

namespace dealership {

class BodyShape : public Component {
  DEALERSHIP_COMPONENT(BodyShape)
 public:
  std::string kind;   // empty: the front end's default body

  static void describe(Describe<BodyShape>& d);
};

}  // namespace dealership

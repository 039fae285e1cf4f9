// Text3D: words standing in the scene on an object (a sign's lettering).
//
// Offers: the text; the front end letters it across the object's front face in block
// letters, and a sign with no text of its own keeps its fixed title.
// Does not offer: fonts, sizes or colours (the front end's lettering decides them).
#pragma once

#include <string>

#include "platform/scene/object.h"

namespace dealership {

class Text3D : public Component {
  DEALERSHIP_COMPONENT(Text3D)
 public:
  std::string text;

  static void describe(Describe<Text3D>& d) { d.field(MEMBER(text)); }
};

}  // namespace dealership

// Picture: what an interface image shows — a picture name under assets/ui/ and a
// colour (the front end draws the colour where no such picture file exists).
//
// Offers: show_picture(), which puts a picture on the Image of an object. Does not
// offer: loading files or sizes (images keep the rect the scene gave them).
#pragma once

#include <string>

#include "platform/handle.h"
#include "platform/math.h"

namespace dealership {

class World;

struct Picture {
  std::string sprite;        // name under assets/ui/ without ".png"
  Vec4 color{1, 1, 1, 1};    // RGBA 0..1
};

// Gives the Image on `image` this picture; nothing when the object or its Image is gone.
void show_picture(World& world, ObjectId image, const Picture& picture);

}  // namespace dealership

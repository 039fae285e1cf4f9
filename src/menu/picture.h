// Picture: what an interface image shows — a picture name under assets/ui/ and a
// colour (the front end draws the colour where no such picture file exists).
//
// Offers: show_picture(), which puts a picture on the Image of an object, and
// show_choice(), which marks one of a row of images as chosen. Does not offer:
// loading files or sizes (images keep the rect the scene gave them).
#pragma once

#include <span>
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

// Gives images[chosen] `on` and every other image `off`; all `off` when `chosen` is
// outside the row.
void show_choice(World& world, std::span<const ObjectId> images, int chosen, const Picture& on, const Picture& off);

}  // namespace dealership

#include "menu/picture.h"

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {

void show_picture(World& world, ObjectId image, const Picture& picture) {
  Image* shown = world.component<Image>(image);
  if (!shown) return;
  shown->sprite = picture.sprite;
  shown->color = picture.color;
}

}  // namespace dealership

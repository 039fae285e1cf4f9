/*
 * Copies a picture's sprite and tint onto Image components, singly or across a row with one
 * marked.
 */
#include "menu/picture.h"

#include <utility>

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {

void show_picture(World& world, ObjectId image, const Picture& picture) {
  Image* shown = world.component<Image>(image);
  if (!shown) return;
  shown->sprite = picture.sprite;
  shown->color = picture.color;
}

void show_choice(World& world, std::span<const ObjectId> images, int chosen, const Picture& on, const Picture& off) {
  // cmp_equal compares signed with unsigned by value, so -1 matches no index.
  for (std::size_t i = 0; i < images.size(); ++i) {
    show_picture(world, images[i], std::cmp_equal(i, chosen) ? on : off);
  }
}

}  // namespace dealership

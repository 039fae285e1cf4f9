/*
 * Turns a play mode into a list position and shows or hides the object there; switching visits
 * both modes, so a one-entry list still updates driving.
 */
#include "core/play_modes.h"

#include "platform/scene/world.h"

namespace dealership {

void show_mode(World& world, const std::vector<ObjectId>& list, PlayMode mode, bool shown) {
  const auto i = static_cast<std::size_t>(mode);
  if (i < list.size()) world.set_active(list[i], shown);
}

void switch_mode(World& world, const std::vector<ObjectId>& pair, PlayMode mode) {
  for (PlayMode m : {PlayMode::driving, PlayMode::walking}) show_mode(world, pair, m, m == mode);
}

}  // namespace dealership

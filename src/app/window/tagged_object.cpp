/*
 * Finds an object by tag and keeps its id to spare later calls the tag search.
 */
#include "app/window/tagged_object.h"

#include "platform/scene/world.h"

namespace dealership {

const GameObject* TaggedObject::find(const World& world) {
  if (const GameObject* kept = world.find(kept_)) {
    // A kept object that was retagged, deactivated or marked for destruction leads to a new
    // search.
    if (kept->tag == tag_ && kept->active_in_hierarchy() && !kept->destroy_pending()) return kept;
  }
  const GameObject* found = world.find_with_tag(tag_);
  kept_ = found != nullptr ? found->id() : ObjectId{};
  return found;
}

}  // namespace dealership

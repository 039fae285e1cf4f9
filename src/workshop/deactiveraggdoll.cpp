/*
 * Waits out the lifetime, then destroys the whole object, not only this component.
 */
#include "workshop/deactiveraggdoll.h"

#include "platform/scene/world.h"

namespace dealership {

Sequence deactiveraggdoll::Vanish() {
  co_await wait_seconds(kLifetime);
  world().destroy(object().id());
}

}  // namespace dealership

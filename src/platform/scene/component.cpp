/*
 * Carries the component's own side of enabling, resting and timed sequences. Changes here set
 * flags, then hand over to Lifecycle for callbacks or to the World's relist for the phase lists.
 * Sequences live in the World's runner, with this component as their owner.
 */
#include "platform/scene/component.h"

#include <glm/geometric.hpp>

#include "platform/scene/lifecycle.h"
#include "platform/scene/world.h"

namespace dealership {

float Collision::impact_speed() const { return glm::length(relative_velocity); }

Component::~Component() = default;

ObjectId Component::object_id() const { return object_->id(); }
World& Component::world() const { return object_->world(); }

bool Component::is_active_and_enabled() const {
  return enabled_ && !destroyed_ && !object_->destroy_pending() && object_->active_in_hierarchy();
}

void Component::rest_until_moved(std::uint8_t phases) {
  if (destroyed_ || (phases & kListedPhases) == 0) return;
  // Read once, so the pose is clean and its next change reaches the object's wakers.
  (void)object_->position();
  // The flag keeps one entry per component in the waker list, however often this is called before
  // the object moves.
  if (!wakes_on_move_) object_->move_wakers_.push_back(this);
  wakes_on_move_ = true;
  rest(phases);
}

void Component::rest(std::uint8_t phases) {
  if (destroyed_ || (phases & kListedPhases) == 0) return;
  // Bits add up over calls, and wake() clears them all together.
  resting_ |= phases & kListedPhases;
  world().relist(*this);
}

void Component::wake() {
  if (resting_ == 0) return;
  Lifecycle::end_rest(*this);
  world().relist(*this);
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  // Must be set before activate, which sends no on_enable while this is false. On an inactive
  // object only the flag changes, and the callbacks wait for the object's activation.
  enabled_ = enabled;
  if (!object_->active_in_hierarchy()) return;
  // The false leaves this component's sequences running; deactivating the object stops them.
  if (enabled) Lifecycle::activate(*this);
  else Lifecycle::deactivate(*this, false);
}

SequenceId Component::start_sequence(Sequence sequence, std::string name) {
  // Like an inactive object, a destroyed component has nothing to run a sequence on.
  if (destroyed_ || !object_->active_in_hierarchy()) return 0;
  World& w = world();
  return w.sequences().start(this, std::move(sequence), std::move(name), w.sequence_clock());
}

void Component::stop_sequence(SequenceId id) { world().sequences().stop(id); }
void Component::stop_sequence(std::string_view name) { world().sequences().stop_named(this, name); }
void Component::stop_all_sequences() { world().sequences().stop_owner(this); }
bool Component::sequence_running(SequenceId id) const { return world().sequences().running(id); }
bool Component::sequence_running(std::string_view name) const {
  return world().sequences().running_named(this, name);
}

}  // namespace dealership

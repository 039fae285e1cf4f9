#include "platform/scene/lifecycle.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/scene/world.h"

namespace dealership {

void Lifecycle::notify_activated(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // awake may have disabled or destroyed it.
  if (c.destroyed_ || !c.enabled_ || c.enable_notified_ || !c.object().active_in_hierarchy()) return;
  c.enable_notified_ = true;
  c.on_enable();
}

void Lifecycle::end_rest(Component& c) {
  c.resting_ = 0;
  if (!c.wakes_on_move_) return;
  c.wakes_on_move_ = false;
  std::erase(c.object().move_wakers_, &c);
}

void Lifecycle::activate(Component& c) {
  notify_activated(c);
  c.world().relist(c);
}

void Lifecycle::deactivate(Component& c, bool object_going_inactive) {
  if (object_going_inactive) c.world().sequences().stop_owner(&c);
  if (c.enable_notified_) {
    c.enable_notified_ = false;
    c.on_disable();
  }
  end_rest(c);
  c.world().relist(c);
}

void Lifecycle::start_if_due(Component& c) {
  if (c.started_ || c.destroyed_ || !c.awoken_ || !c.is_active_and_enabled()) return;
  c.started_ = true;
  c.world().relist(c);   // off the start list, onto its phases' lists
  c.start();
}

void Lifecycle::propagate_activation(GameObject& object, bool now_active) {
  // Only the components there now: one added by a callback is handled by attach(). A
  // component leaves the list only at the frame's end, so the indices hold.
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& c = *object.components_[i];
    if (now_active) activate(c);
    else deactivate(c, true);
  }
  // The children there now, though a callback may re-parent them: copied on the stack
  // when few (a panel's rows), so showing a panel allocates nothing.
  constexpr std::size_t kFewChildren = 32;
  const std::vector<ObjectId>& children = object.children_;
  std::array<ObjectId, kFewChildren> few;
  std::vector<ObjectId> many;
  std::span<const ObjectId> kids;
  if (children.size() <= kFewChildren) {
    std::copy(children.begin(), children.end(), few.begin());
    kids = std::span<const ObjectId>(few.data(), children.size());
  } else {
    many = children;
    kids = many;
  }
  for (ObjectId kid : kids) {
    GameObject* child = object.world().find(kid);
    if (child && child->active_self_ && !child->destroy_pending_) propagate_activation(*child, now_active);
  }
}

void Lifecycle::destroy(Component& c) {
  if (c.destroyed_) return;
  c.world().sequences().stop_owner(&c);
  if (c.enable_notified_) {
    c.enable_notified_ = false;
    c.on_disable();
  }
  c.destroyed_ = true;
  end_rest(c);
  if (c.phases_ & kTriggerStayPhase) --c.world().stay_listeners_;
  c.world().relist(c);
  if (c.awoken_) c.on_destroy();
  c.world().sequences().stop_owner(&c);   // on_destroy may not start new ones that outlive it
}

// A contact handler may add components or destroy things: walk a snapshot, on the
// stack for an object's usual handful of components.
template <class F>
void Lifecycle::each_active(GameObject& self, std::uint8_t only, F&& call) {
  constexpr std::size_t kOnStack = 16;
  const auto& all = self.components();
  Component* on_stack[kOnStack];
  std::vector<Component*> spilled;
  Component** snapshot = on_stack;
  if (all.size() > kOnStack) {
    spilled.resize(all.size());
    snapshot = spilled.data();
  }
  std::size_t count = 0;
  for (const auto& c : all) {
    if (only == 0 || (c->phases_ & only) != 0) snapshot[count++] = c.get();
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (snapshot[i]->is_active_and_enabled()) call(*snapshot[i]);
  }
}

void Lifecycle::trigger_enter(GameObject& self, GameObject& other) {
  each_active(self, 0, [&](Component& c) { c.on_trigger_enter(other); });
}
void Lifecycle::trigger_stay(GameObject& self, GameObject& other) {
  // Every step for each overlap, and most components ignore it (in the town, all do).
  if (self.world().stay_listeners_ == 0) return;
  each_active(self, kTriggerStayPhase, [&](Component& c) { c.on_trigger_stay(other); });
}
void Lifecycle::trigger_exit(GameObject& self, GameObject& other) {
  each_active(self, 0, [&](Component& c) { c.on_trigger_exit(other); });
}
void Lifecycle::collision_enter(GameObject& self, const Collision& collision) {
  each_active(self, 0, [&](Component& c) { c.on_collision_enter(collision); });
}
void Lifecycle::collision_exit(GameObject& self, const Collision& collision) {
  each_active(self, 0, [&](Component& c) { c.on_collision_exit(collision); });
}

void Lifecycle::update(Component& c) { c.update(); }
void Lifecycle::late_update(Component& c) { c.late_update(); }
void Lifecycle::fixed_update(Component& c) { c.fixed_update(); }

}  // namespace dealership

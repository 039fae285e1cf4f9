#include "platform/scene/lifecycle.h"

#include "platform/scene/world.h"

namespace dealership {

void Lifecycle::activate(Component& c) {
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

void Lifecycle::deactivate(Component& c, bool object_going_inactive) {
  if (object_going_inactive) c.world().sequences().stop_owner(&c);
  if (!c.enable_notified_) return;
  c.enable_notified_ = false;
  c.on_disable();
}

void Lifecycle::start_if_due(Component& c) {
  if (c.started_ || c.destroyed_ || !c.awoken_ || !c.is_active_and_enabled()) return;
  c.started_ = true;
  c.start();
}

void Lifecycle::propagate_activation(GameObject& object, bool now_active) {
  // Components added by a callback are already handled by attach(), so walk a copy.
  std::vector<Component*> comps;
  comps.reserve(object.components_.size());
  for (auto& c : object.components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (now_active) activate(*c);
    else deactivate(*c, true);
  }
  const std::vector<ObjectId> kids = object.children_;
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
  if (c.awoken_) c.on_destroy();
  c.world().sequences().stop_owner(&c);   // on_destroy may not start new ones that outlive it
}

namespace {
// A contact handler may add components or destroy things: walk a snapshot.
template <class F>
void each_active(GameObject& self, F&& call) {
  std::vector<Component*> comps;
  for (const auto& c : self.components()) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->is_active_and_enabled()) call(*c);
  }
}
}  // namespace

void Lifecycle::trigger_enter(GameObject& self, GameObject& other) {
  each_active(self, [&](Component& c) { c.on_trigger_enter(other); });
}
void Lifecycle::trigger_stay(GameObject& self, GameObject& other) {
  each_active(self, [&](Component& c) { c.on_trigger_stay(other); });
}
void Lifecycle::trigger_exit(GameObject& self, GameObject& other) {
  each_active(self, [&](Component& c) { c.on_trigger_exit(other); });
}
void Lifecycle::collision_enter(GameObject& self, const Collision& collision) {
  each_active(self, [&](Component& c) { c.on_collision_enter(collision); });
}
void Lifecycle::collision_exit(GameObject& self, const Collision& collision) {
  each_active(self, [&](Component& c) { c.on_collision_exit(collision); });
}

void Lifecycle::update(Component& c) { c.update(); }
void Lifecycle::late_update(Component& c) { c.late_update(); }
void Lifecycle::fixed_update(Component& c) { c.fixed_update(); }

}  // namespace dealership

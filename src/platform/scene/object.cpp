/*
 * Keeps an object's activity in the hierarchy and its world pose in step with its links and local
 * transform. Transform setters store local values and mark the subtree stale, and pose() rebuilds
 * on the next read, parent first. Activity is instead recomputed at once down the tree, and
 * Lifecycle hears of it only when the object's own result flips. Parents and children are ids
 * looked up in the World, so the walks skip ids that no longer resolve.
 */
#include "platform/scene/object.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/lifecycle.h"
#include "platform/scene/world.h"

namespace dealership {

GameObject::GameObject(World& world, ObjectId id, std::string object_name)
    : name(std::move(object_name)), world_(&world), id_(id) {}

GameObject::~GameObject() = default;

GameObject* GameObject::resolve(ObjectId id) const { return world_->find(id); }

void GameObject::refresh_activity() {
  const GameObject* p = parent_object();
  // Reads the parent's cached flag rather than climbing to the root, so a parent must be refreshed
  // before its children, which is the order of the recursion below.
  active_in_hierarchy_ = active_self_ && (p == nullptr || p->active_in_hierarchy_);
  for (ObjectId kid : children_) {
    if (GameObject* o = world_->find(kid)) o->refresh_activity();
  }
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  const bool was_active = active_in_hierarchy();
  active_self_ = active;
  refresh_activity();
  const bool now_active = active_in_hierarchy();
  // Under an inactive parent the object's own flag can flip while its activity stays false; then
  // no lifecycle call is due.
  if (was_active != now_active && !destroy_pending_) Lifecycle::propagate_activation(*this, now_active);
}

GameObject* GameObject::parent_object() const { return parent_ ? world_->find(parent_) : nullptr; }

GameObject* GameObject::child(std::size_t index) const {
  return index < children_.size() ? world_->find(children_[index]) : nullptr;
}

GameObject* GameObject::find_child(std::string_view child_name) const {
  for (ObjectId kid : children_) {
    GameObject* o = world_->find(kid);
    if (o && o->name == child_name) return o;
  }
  return nullptr;
}

void GameObject::set_parent(ObjectId new_parent, bool keep_world) {
  if (new_parent == parent_) return;
  GameObject* target = new_parent ? world_->find(new_parent) : nullptr;
  // An id that finds no object turns this object into a root.
  if (new_parent && !target) new_parent = {};
  // Refuse cycles: an object cannot move under its own descendant.
  for (GameObject* o = target; o != nullptr; o = o->parent_object()) {
    if (o == this) return;
  }
  const bool was_active = active_in_hierarchy();
  // These reads must come before the links change, since they go through the old parent. They also
  // leave the pose clean, without which transform_changed() below would return early and tell
  // neither watcher nor descendants.
  const Vec3 world_pos = position();
  const Quat world_rot = rotation();
  const Vec3 world_scale = lossy_scale();

  if (GameObject* old = parent_object()) {
    std::erase(old->children_, id_);
  } else {
    std::erase(world_->roots_, id_);
  }
  parent_ = new_parent;
  if (target) target->children_.push_back(id_);
  else world_->roots_.push_back(id_);

  refresh_activity();
  transform_changed();   // the same local values under another parent
  if (keep_world) {
    set_position(world_pos);
    set_rotation(world_rot);
    const Vec3 parent_scale = target ? target->lossy_scale() : kVecOne;
    // World scale is the product down the chain, so it is divided back out: world 2 under a parent
    // of 4 gives local 0.5. The floor avoids dividing by a zero parent scale.
    set_local_scale(world_scale / glm::max(parent_scale, Vec3(1e-6f)));
  }
  const bool now_active = active_in_hierarchy();
  if (was_active != now_active && !destroy_pending_) Lifecycle::propagate_activation(*this, now_active);
}

const GameObject::Pose& GameObject::pose() const {
  if (!pose_stale_) return pose_;
  const Mat4 local = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                     glm::scale(Mat4(1.0f), local_scale_);
  if (const GameObject* p = parent_object()) {
    const Pose& up = p->pose();
    pose_.matrix = up.matrix * local;
    // The parent's matrix applies its scale and rotation to the local offset: under an unrotated
    // parent at x = 1 with scale 2, local x = 3 lands at world x = 7.
    pose_.position = Vec3(up.matrix * Vec4(local_position_, 1.0f));
    pose_.rotation = glm::normalize(up.rotation * local_rotation_);
    pose_.scale = up.scale * local_scale_;
  } else {
    pose_.matrix = local;
    pose_.position = local_position_;
    pose_.rotation = local_rotation_;
    pose_.scale = local_scale_;
  }
  pose_stale_ = false;
  return pose_;
}

void GameObject::set_layer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  ++world_->layer_changes_;
}

void GameObject::transform_changed() {
  if (pose_stale_) return;   // so are the descendants, and the watcher has heard
  pose_stale_ = true;
  if (watcher_) watcher_->transform_changed(*this);
  if (!move_wakers_.empty()) wake_movers();
  for (ObjectId kid : children_) {
    if (GameObject* o = world_->find(kid)) o->transform_changed();
  }
}

void GameObject::wake_movers() {
  // Keeps the capacity: a car resting again allocates nothing.
  for (Component* c : move_wakers_) {
    // Both rest marks are cleared before the component is relisted, so it goes back as one that is
    // no longer resting.
    c->resting_ = 0;
    c->wakes_on_move_ = false;
    world_->relist(*c);
  }
  move_wakers_.clear();
}

void GameObject::set_local_position(Vec3 position) {
  local_position_ = position;
  transform_changed();
}

void GameObject::set_local_rotation(Quat rotation) {
  local_rotation_ = rotation;
  transform_changed();
}

void GameObject::set_local_scale(Vec3 scale) {
  local_scale_ = scale;
  transform_changed();
}

void GameObject::set_position(Vec3 world_position) {
  if (const GameObject* p = parent_object()) set_local_position(p->inverse_transform_point(world_position));
  else set_local_position(world_position);
}

void GameObject::set_rotation(Quat world_rotation) {
  if (const GameObject* p = parent_object()) {
    // World rotation is parent times local, so the parent's inverse goes on the left: world yaw
    // 120 under a parent at yaw 90 gives local yaw 30.
    set_local_rotation(glm::normalize(glm::inverse(p->rotation()) * world_rotation));
  } else {
    set_local_rotation(glm::normalize(world_rotation));
  }
}

Vec3 GameObject::forward() const { return rotation() * Vec3{0, 0, 1}; }
Vec3 GameObject::right() const { return rotation() * Vec3{1, 0, 0}; }
Vec3 GameObject::up() const { return rotation() * Vec3{0, 1, 0}; }

Vec3 GameObject::transform_point(Vec3 local) const { return Vec3(world_matrix() * Vec4(local, 1.0f)); }

Vec3 GameObject::inverse_transform_point(Vec3 world) const {
  return Vec3(glm::inverse(world_matrix()) * Vec4(world, 1.0f));
}

Component* GameObject::get_component(std::string_view type_name) const {
  for (const auto& c : components_) {
    if (!c->destroyed_ && c->type_name() == type_name) return c.get();
  }
  return nullptr;
}

void GameObject::remove_component(Component& component) {
  assert(component.object_ == this && "remove_component: the component belongs to another object");
  if (component.destroyed_) return;
  Lifecycle::destroy(component);
  // The component stays in components_ for now and is only queued, which is why the lookups test
  // destroyed_.
  world_->removed_components_.push_back({id_, &component});
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
  assert(!destroy_pending_ && "object busy: it is being destroyed, add components before destroy()");
  Component& ref = *component;
  ref.object_ = this;
  components_.push_back(std::move(component));
  world_->add_live(ref);
  // By now the component knows its object and is listed in the world. On an inactive object this
  // call is left out, and set_active() or set_parent() propagates the activation later.
  if (active_in_hierarchy()) Lifecycle::activate(ref);
  return ref;
}

}  // namespace dealership

// Scene objects: a name, a tag, a layer, an active flag, a place in the hierarchy,
// a transform, and the components attached to it.
//
// Objects live in a World and are referred to across layers by ObjectId. A pointer or
// reference to a GameObject stays valid until the end of the frame in which it is
// destroyed; keep ids, not pointers, across frames.
//
// Offers: hierarchy (parent, children, active in hierarchy), local and world
// position/rotation/scale, Euler read-back in degrees within [0, 360), components.
// The local transform is written only through its setters: each write marks the
// object and its descendants changed, so the world pose is recomputed only after a
// change and a watcher (the physics world) hears of the objects that moved.
// Does not offer: rendering data (the front end reads the scene's own components).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/scene/component.h"

namespace dealership {

class World;
class GameObject;

// Hears when a watched object's world pose may have changed: once per change after
// the watcher last read the pose (position(), rotation(), ...).
class TransformWatcher {
 public:
  virtual void transform_changed(GameObject& object) = 0;

 protected:
  ~TransformWatcher() = default;
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  ObjectId id() const { return id_; }
  World& world() const { return *world_; }

  std::string name;
  std::string tag = "Untagged";
  // The physics layer rays filter on (bit n of a ray's mask = layer n).
  int layer() const { return layer_; }
  void set_layer(int layer);

  // Active flags: an object updates only when it and every ancestor are active.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);
  bool destroy_pending() const { return destroy_pending_; }

  // Hierarchy. set_parent keeps the world pose unless keep_world is false.
  ObjectId parent() const { return parent_; }
  GameObject* parent_object() const;
  const std::vector<ObjectId>& children() const { return children_; }
  GameObject* child(std::size_t index) const;   // nullptr when out of range
  GameObject* find_child(std::string_view name) const;   // direct child by name
  void set_parent(ObjectId parent, bool keep_world = true);
  // Depth-first walk of this object and every descendant.
  template <class F> void for_each_in_tree(F&& visit);

  // Transform, local to the parent.
  const Vec3& local_position() const { return local_position_; }
  const Quat& local_rotation() const { return local_rotation_; }
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_position(Vec3 position);
  void set_local_rotation(Quat rotation);
  void set_local_scale(Vec3 scale);

  // World pose, cached until this object or an ancestor changes.
  Vec3 position() const { return pose().position; }
  Quat rotation() const { return pose().rotation; }
  Vec3 lossy_scale() const { return pose().scale; }
  const Mat4& world_matrix() const { return pose().matrix; }
  void set_position(Vec3 world_position);
  void set_rotation(Quat world_rotation);
  Vec3 euler_angles() const { return euler_degrees(rotation()); }
  Vec3 local_euler_angles() const { return euler_degrees(local_rotation_); }
  void set_euler_angles(Vec3 degrees) { set_rotation(quat_from_euler_degrees(degrees)); }
  void set_local_euler_angles(Vec3 degrees) { set_local_rotation(quat_from_euler_degrees(degrees)); }
  // The one watcher told of this object's pose changes (null: none).
  void watch_transform(TransformWatcher* watcher) { watcher_ = watcher; }
  Vec3 forward() const;                  // world +Z of this object
  Vec3 right() const;
  Vec3 up() const;
  Vec3 transform_point(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;

  // Components, in the order they were added.
  template <class T, class... Args> T& add_component(Args&&... args);
  template <class T> T* get_component() const;
  template <class T> std::vector<T*> get_components() const;
  template <class T> T* get_component_in_children() const;   // this object first, then descendants
  // Stops the component at once (disable, destroy calls) and frees it at the end of the frame.
  void remove_component(Component& component);
  template <class T> bool remove_component();   // the first T; false when there is none
  Component* get_component(std::string_view type_name) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Lifecycle;
  friend class Component;
  GameObject(World& world, ObjectId id, std::string name);
  Component& attach(std::unique_ptr<Component> component);
  GameObject* resolve(ObjectId id) const;
  template <class T> static T* as_type(Component& component);
  // Recomputes the cached hierarchy activity of this object and its descendants.
  void refresh_activity();
  struct Pose {
    Mat4 matrix{1.0f};
    Vec3 position{};
    Quat rotation = kQuatIdentity;
    Vec3 scale = kVecOne;
  };
  const Pose& pose() const;
  // The world pose of this object and its descendants is stale.
  void transform_changed();
  // Puts the components resting until this object moves back on their walks.
  void wake_movers();

  World* world_;
  ObjectId id_;
  ObjectId parent_;
  std::vector<ObjectId> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;   // active_self_ of this and every ancestor, kept current
  bool destroy_pending_ = false;
  bool keep_across_loads_ = false;
  Vec3 local_position_{};
  Quat local_rotation_ = kQuatIdentity;
  Vec3 local_scale_ = kVecOne;
  // A clean pose implies a clean parent pose, so a stale one implies stale descendants.
  mutable Pose pose_;
  mutable bool pose_stale_ = true;
  TransformWatcher* watcher_ = nullptr;
  int layer_ = 0;
  std::vector<Component*> move_wakers_;   // resting until this object moves (rest_until_moved)
};

template <class T, class... Args>
T& GameObject::add_component(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  std::unique_ptr<Component> component = std::make_unique<T>(std::forward<Args>(args)...);
  component->phases_ = PhaseProbe::of<T>();
  return static_cast<T&>(attach(std::move(component)));
}

// A final type has no subclasses, so its one TypeInfo tells it without a dynamic cast
// (which compares type names as strings on every miss).
template <class T>
T* GameObject::as_type(Component& component) {
  if constexpr (std::is_final_v<T>) {
    return &component.type() == &type_info_of<T>() ? static_cast<T*>(&component) : nullptr;
  } else {
    return dynamic_cast<T*>(&component);
  }
}

template <class T>
T* GameObject::get_component() const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (T* typed = as_type<T>(*c)) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (T* typed = as_type<T>(*c)) found.push_back(typed);
  }
  return found;
}

template <class T>
bool GameObject::remove_component() {
  T* found = get_component<T>();
  if (found) remove_component(*found);
  return found != nullptr;
}

template <class T>
T* GameObject::get_component_in_children() const {
  if (T* own = get_component<T>()) return own;
  for (ObjectId kid : children_) {
    if (GameObject* o = resolve(kid)) {
      if (T* found = o->get_component_in_children<T>()) return found;
    }
  }
  return nullptr;
}

template <class F>
void GameObject::for_each_in_tree(F&& visit) {
  visit(*this);
  // Copy: a visitor may re-parent children while we walk.
  const std::vector<ObjectId> kids = children_;
  for (ObjectId kid : kids) {
    if (GameObject* o = resolve(kid)) o->for_each_in_tree(visit);
  }
}

// The factory needs add_component, so the definition lives here rather than beside
// the declaration in type_info.h.
template <class T>
const TypeInfo& type_info_of() {
  static const TypeInfo info = [] {
    TypeInfo built;
    built.name = std::string(T::kTypeName);
    if constexpr (std::is_default_constructible_v<T>) {
      built.create = [](GameObject& object) -> Component& { return object.add_component<T>(); };
    }
    if constexpr (Describable<T>) {
      Describe<T> describe(built);
      T::describe(describe);
    }
    return built;
  }();
  return info;
}

}  // namespace dealership

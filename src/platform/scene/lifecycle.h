// The lifecycle calls, in one place so their order is written once (see component.h).
#pragma once

#include <cstdint>

namespace dealership {

class Component;
class GameObject;
struct Collision;

class Lifecycle {
 public:
  // The component now exists on an active object, or its object became active.
  static void activate(Component& component);
  // The component or its object stops being active.
  static void deactivate(Component& component, bool object_going_inactive);
  static void start_if_due(Component& component);
  // Walks the subtree whose activity changed; objects inactive by themselves are skipped.
  static void propagate_activation(GameObject& object, bool now_active);
  static void destroy(Component& component);

  // Contacts, delivered by the physics subsystem to every active component of the object.
  static void trigger_enter(GameObject& self, GameObject& other);
  static void trigger_stay(GameObject& self, GameObject& other);
  static void trigger_exit(GameObject& self, GameObject& other);
  static void collision_enter(GameObject& self, const Collision& collision);
  static void collision_exit(GameObject& self, const Collision& collision);

  static void update(Component& c);
  static void late_update(Component& c);
  static void fixed_update(Component& c);

 private:
  friend class Component;
  static void notify_activated(Component& c);
  // Ends a rest (rest, rest_until_moved): the component leaves its object's wakers.
  static void end_rest(Component& c);
  // Calls every active component of the object, or only those whose type has `only`
  // (FramePhase bits; 0: all).
  template <class F> static void each_active(GameObject& self, std::uint8_t only, F&& call);
};

}  // namespace dealership

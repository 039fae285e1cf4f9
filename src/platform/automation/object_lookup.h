// Finding the objects and components a script names.
//
// A PATH is one of:
//   Canvas/Shop/Buy        names from a root, '/'-separated ("/Canvas" starts at the roots
//                          only); "Row[2]" is the third sibling named "Row"
//   Buy                    the one object of that name anywhere (more than one: an error)
//   GameManager.negotiate  an object a component holds under that name (a ref), with
//   GameManager.cars.3     a 0-based index for lists, optionally followed by /child/path
// A component TARGET is a type name ("GameManager": the scene's single instance) or
// "PATH:TypeName". Lookups return the object or a reason a tester can act on.
// Does not offer: wildcards, or objects already queued for destruction.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/world.h"

namespace dealership::automation {

struct ObjectLookup {
  GameObject* object = nullptr;  // null when not found
  std::string error;             // why not, when null
};

struct ComponentLookup {
  Component* component = nullptr;
  std::string error;
};

// Every live object, depth-first from the roots in creation order; valid until objects
// are created or destroyed.
std::vector<GameObject*> objects_in_tree_order(const World& world);
// The object PATH names.
ObjectLookup find_object(const World& world, std::string_view path);
// A path find_object reads back to this very object.
std::string path_of(const World& world, const GameObject& object);
// The component TARGET names.
ComponentLookup find_component(const World& world, std::string_view target);

}  // namespace dealership::automation

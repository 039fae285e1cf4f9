// Object trees from JSON: how templates and scene data describe objects.
//
//   {"name": "Seller", "tag": "Character", "layer": 0, "active": true,
//    "position": [1, 0, 2], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Text", "text": "Hello"}],
//    "children": [ ... ]}
//
// Component types are looked up among the World's registered types
// (World::register_type<T>()); their fields are set by name from JSON scalars. Every
// fault is reported with its JSON path ("children[2].components[0].type: unknown
// component type 'Foo'") and nothing is built: a tree is checked before it is made.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/handle.h"

namespace dealership {

class World;

struct TreeBuild {
  ObjectId root;            // null when the tree was refused
  std::string error;        // "<path>: <reason>" when refused
};

// Checks the tree (types, fields, values) without building anything.
std::string check_object_tree(const World& world, const nlohmann::json& tree, const std::string& path = "");
// Checks, then builds the tree under parent.
TreeBuild build_object_tree(World& world, const nlohmann::json& tree, ObjectId parent = {});

}  // namespace dealership

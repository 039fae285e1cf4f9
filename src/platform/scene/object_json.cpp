/*
 * Turns a JSON description into live objects in two passes over the same tree. The first pass only
 * reads, and returns the first fault in shape, key, component type or field name with its path.
 * The second creates objects parent first and relies on those checks, so it looks things up
 * without testing again. Only a field's setter can judge its text, so a refusal there comes after
 * objects exist, and the new root is then destroyed.
 */
#include "platform/scene/object_json.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/scene/world.h"

namespace dealership {
namespace {

using nlohmann::json;

// Joins "children[2]" and "name" into "children[2].name"; a step that starts with a bracket is
// added without the dot.
std::string join(const std::string& path, const std::string& step) {
  if (path.empty()) return step;
  return step.front() == '[' ? path + step : path + "." + step;
}

// A JSON scalar as the text a field setter takes.
std::optional<std::string> scalar_text(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // Integers are tested first because is_number() also accepts them. Null, lists and nested
  // objects fall through to nullopt, which the check reports as a fault.
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number()) return format_number(value.get<double>());
  return std::nullopt;
}

std::string check_vec3(const json& tree, const char* key, const std::string& path) {
  if (!tree.contains(key)) return {};
  const json& v = tree.at(key);
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    return join(path, key) + ": needs three numbers";
  }
  return {};
}

Vec3 vec3_of(const json& v) { return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>()); }

// Any key outside this set is refused, so a new key has to be added here as well as read in
// build_checked.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position",
                                           "rotation", "scale", "components", "children"};

}  // namespace

std::string check_object_tree(const World& world, const json& tree, const std::string& path) {
  if (!tree.is_object()) return (path.empty() ? std::string("object") : path) + ": needs an object";
  for (const auto& [key, value] : tree.items()) {
    if (!kObjectKeys.count(key)) return join(path, key) + ": unknown key";
  }
  if (!tree.contains("name") || !tree.at("name").is_string()) return join(path, "name") + ": needs a string";
  if (tree.contains("tag") && !tree.at("tag").is_string()) return join(path, "tag") + ": needs a string";
  if (tree.contains("layer") && !tree.at("layer").is_number_integer()) return join(path, "layer") + ": needs an integer";
  if (tree.contains("active") && !tree.at("active").is_boolean()) return join(path, "active") + ": needs true or false";
  for (const char* key : {"position", "rotation", "scale"}) {
    if (auto e = check_vec3(tree, key, path); !e.empty()) return e;
  }
  if (tree.contains("components")) {
    const json& comps = tree.at("components");
    if (!comps.is_array()) return join(path, "components") + ": needs a list";
    for (std::size_t i = 0; i < comps.size(); ++i) {
      const std::string cpath = join(path, "components[" + std::to_string(i) + "]");
      const json& c = comps[i];
      if (!c.is_object() || !c.contains("type") || !c.at("type").is_string()) return join(cpath, "type") + ": needs a string";
      const std::string type_name = c.at("type").get<std::string>();
      const TypeInfo* type = world.find_type(type_name);
      // A type without a default constructor has no create function and is refused like an
      // unregistered one, so build_checked can call create directly.
      if (!type || !type->create) return join(cpath, "type") + ": unknown component type '" + type_name + "'";
      for (const auto& [key, value] : c.items()) {
        if (key == "type") continue;
        const FieldAccess* field = type->find_field(key);
        // Computed fields and list fields have no setter, so naming one here is a fault even
        // though it can be read.
        if (!field || !field->set) return join(cpath, key) + ": " + type_name + " has no settable field " + key;
        if (!scalar_text(value)) return join(cpath, key) + ": needs a number, string or true/false";
      }
    }
  }
  if (tree.contains("children")) {
    const json& kids = tree.at("children");
    if (!kids.is_array()) return join(path, "children") + ": needs a list";
    for (std::size_t i = 0; i < kids.size(); ++i) {
      // The path grows with each level, so a fault deep in the tree comes back up unchanged with
      // its full location.
      if (auto e = check_object_tree(world, kids[i], join(path, "children[" + std::to_string(i) + "]")); !e.empty()) {
        return e;
      }
    }
  }
  return {};
}

namespace {

// Builds a tree check_object_tree accepted; field values may still be refused by a
// setter (an out-of-range text), which is reported with the same path form.
ObjectId build_checked(World& world, const json& tree, ObjectId parent, const std::string& path,
                       std::string& error) {
  GameObject& object = world.create(tree.at("name").get<std::string>(), parent);
  // Inactive trees get their components before the flag so nothing wakes early.
  const bool active = tree.value("active", true);
  // Turned off before any component is attached, so attach() skips Lifecycle::activate for them.
  if (!active) object.set_active(false);
  object.tag = tree.value("tag", std::string("Untagged"));
  object.set_layer(tree.value("layer", 0));
  if (tree.contains("position")) object.set_local_position(vec3_of(tree.at("position")));
  if (tree.contains("rotation")) object.set_local_euler_angles(vec3_of(tree.at("rotation")));
  if (tree.contains("scale")) object.set_local_scale(vec3_of(tree.at("scale")));
  if (tree.contains("components")) {
    const json& comps = tree.at("components");
    for (std::size_t i = 0; i < comps.size(); ++i) {
      const json& c = comps[i];
      const TypeInfo* type = world.find_type(c.at("type").get<std::string>());
      // On an active object this already activates the component, before any of its fields below
      // are set.
      Component& component = type->create(object);
      // json keeps object keys sorted by default, so setters run in alphabetical order of field
      // name, not in the order of the source text.
      for (const auto& [key, value] : c.items()) {
        if (key == "type") continue;
        const std::string refused = type->find_field(key)->set(component, *scalar_text(value));
        // Only the first refusal is kept; the rest of the tree is still built, and the caller
        // discards it.
        if (!refused.empty() && error.empty()) {
          error = join(join(path, "components[" + std::to_string(i) + "]"), key) + ": " + refused;
        }
      }
    }
  }
  if (tree.contains("children")) {
    const json& kids = tree.at("children");
    for (std::size_t i = 0; i < kids.size(); ++i) {
      build_checked(world, kids[i], object.id(), join(path, "children[" + std::to_string(i) + "]"), error);
    }
  }
  return object.id();
}

}  // namespace

TreeBuild build_object_tree(World& world, const json& tree, ObjectId parent) {
  if (std::string error = check_object_tree(world, tree); !error.empty()) return TreeBuild{{}, error};
  std::string error;
  const ObjectId root = build_checked(world, tree, parent, "", error);
  // For example, "abc" for an int field price passes the check as a string, then gives
  // "components[0].price: 'abc' is not a valid value for price".
  if (!error.empty()) {
    world.destroy(root);
    return TreeBuild{{}, error};
  }
  return TreeBuild{root, {}};
}

}  // namespace dealership
